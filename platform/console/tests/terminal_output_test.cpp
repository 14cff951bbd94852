#include "platform/console/terminal_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/console/terminal_frame.h"
#include "platform/console/terminal_title.h"

namespace tessavar::platform {
namespace {

// An xterm-like terminal of 8 colours, in terminfo form; padding in clear.
TerminalStrings Xterm() {
  TerminalStrings s;
  s.cursorAddress = "\x1b[%i%p1%d;%p2%dH";
  s.exitAttributes = "\x1b[m";
  s.originalPair = "\x1b[39;49m";
  s.bold = "\x1b[1m";
  s.reverse = "\x1b[7m";
  s.blink = "\x1b[5m";
  s.foreground = "\x1b[3%p1%dm";
  s.background = "\x1b[4%p1%dm";
  s.hideCursor = "\x1b[?25l";
  s.showCursor = "\x1b[?25h";
  s.clearScreen = "\x1b[H\x1b[2J$<50>";
  s.clearTakesColour = true;
  s.lastColumnWaits = true;
  return s;
}

constexpr std::string_view kReset = "\x1b[m\x1b[39;49m";

CellLook Colours(int foreground, int background, bool bold = false) {
  return CellLook{foreground, background, bold, false, false, false};
}

TEST(TerminalOutput, ARunOfCellsMovesOnceAndSetsItsColoursOnce) {
  TerminalOutput out(Xterm());
  out.SetSize(80, 25);
  for (int column = 10; column < 13; ++column) out.Put(column, 4, Colours(3, 4), U'A', true);
  EXPECT_EQ(out.Take(), std::string("\x1b[5;11H") + std::string(kReset) + "\x1b[33m\x1b[44mAAA");
  // The next cell on: no move, and only the colour that changes.
  out.Put(13, 4, Colours(3, 1), U'\u2550', true);
  EXPECT_EQ(out.Take(), "\x1b[41m\xE2\x95\x90");
  // Elsewhere: a move.
  out.Put(0, 0, Colours(3, 1), U'B', true);
  EXPECT_EQ(out.Take(), "\x1b[1;1HB");
}

TEST(TerminalOutput, AttributesAreSwitchedOffByAResetAndOnOneByOne) {
  TerminalOutput out(Xterm());
  out.SetSize(80, 25);
  out.Put(0, 0, Colours(7, 0), U'a', true);
  out.Take();
  out.Put(1, 0, Colours(7, 0, true), U'b', true);
  EXPECT_EQ(out.Take(), "\x1b[1mb");
  CellLook inverse = Colours(7, 0, true);
  inverse.reverse = true;
  out.Put(2, 0, inverse, U'c', true);
  EXPECT_EQ(out.Take(), "\x1b[7mc");
  // Bold off: everything off, then what stays on, then the colours again.
  CellLook reverseOnly = inverse;
  reverseOnly.bold = false;
  out.Put(3, 0, reverseOnly, U'd', true);
  EXPECT_EQ(out.Take(), std::string(kReset) + "\x1b[7m\x1b[37m\x1b[40md");
  // No colours at all (a terminal without them): the terminal's own.
  out.Put(4, 0, CellLook{}, U'e', true);
  EXPECT_EQ(out.Take(), std::string(kReset) + "e");
}

TEST(TerminalOutput, AfterTheLastColumnTheCursorsPlaceIsNotTrusted) {
  TerminalOutput out(Xterm());
  out.SetSize(80, 25);
  out.Put(79, 0, Colours(7, 0), U'x', true);
  out.Take();
  out.Put(0, 1, Colours(7, 0), U'y', true);
  EXPECT_EQ(out.Take(), "\x1b[2;1Hy");
}

TEST(TerminalOutput, GlyphsAreUtf8OrSingleBytes) {
  TerminalOutput out(Xterm());
  out.SetSize(80, 25);
  out.Put(0, 0, CellLook{}, U'\u263A', true);
  out.Put(1, 0, CellLook{}, U'?', false);
  EXPECT_EQ(out.Take(), std::string("\x1b[1;1H") + std::string(kReset) + "\xE2\x98\xBA?");
}

TEST(TerminalOutput, AClearFillsWithTheBackgroundOrLeavesTheTerminalsOwnColours) {
  // With bce the clear itself takes the colour; padding is left out.
  TerminalOutput bce(Xterm());
  bce.SetSize(4, 3);
  EXPECT_TRUE(bce.ClearScreen(Colours(7, 0)));
  EXPECT_EQ(bce.Take(), std::string(kReset) + "\x1b[37m\x1b[40m\x1b[H\x1b[2J");

  // Without it the clear leaves the terminal's own colours and says so,
  // whatever the window's size: no blanks are written over it.
  for (int side : {3, 3000}) {
    TerminalStrings strings = Xterm();
    strings.clearTakesColour = false;
    TerminalOutput out(strings);
    out.SetSize(side, side);
    out.Put(0, 0, Colours(7, 0), U'A', false);
    out.Take();
    EXPECT_FALSE(out.ClearScreen(Colours(7, 0)));
    EXPECT_EQ(out.Take(), std::string(kReset) + "\x1b[H\x1b[2J");
    // The terminal's own colours are what such a clear gives.
    EXPECT_TRUE(out.ClearScreen(CellLook{}));
    EXPECT_EQ(out.Take(), "\x1b[H\x1b[2J");
  }
}

// The very last cell of a terminal that wraps at once would scroll it: it
// is left as the clear made it; one that waits at the last column takes it.
TEST(TerminalOutput, TheLastCellIsWrittenOnlyWhereTheTerminalWaitsToWrap) {
  for (bool waits : {true, false}) {
    TerminalStrings strings = Xterm();
    strings.lastColumnWaits = waits;
    TerminalOutput out(strings);
    out.SetSize(4, 3);
    out.Put(3, 2, CellLook{}, U'Z', false);
    out.Put(2, 2, CellLook{}, U'Y', false);
    std::string bytes = out.Take();
    EXPECT_EQ(bytes.find('Z') != std::string::npos, waits) << bytes;
    EXPECT_NE(bytes.find('Y'), std::string::npos);
  }
}

// The bytes of a full redraw of a page on a terminal of columns x rows, the
// way the terminal console sends one: the clear, then the page's cells over
// what it left.
std::string FullRedraw(const DisplaySource& source, int columns, int rows, bool bce) {
  TerminalStrings strings = Xterm();
  strings.clearTakesColour = bce;
  TerminalOutput out(strings);
  out.SetSize(columns, rows);
  constexpr ColourDepth kDepth = ColourDepth::Sixteen;
  bool blank = out.ClearScreen(LookOf(kBlankCell.foreground, kBlankCell.background, false, kDepth));
  Frame frame = ComposeFrame(source, columns, rows);
  ForEachCellToSend(frame, Frame{}, blank ? FrameBase::ClearedToBlank : FrameBase::ClearedPlain,
                    [&](int column, int row, const FrameCell& cell) {
                      out.Put(column, row,
                              LookOf(cell.foreground, cell.background, cell.blink, kDepth),
                              cell.glyph, true);
                    });
  return out.Take();
}

// Without bce a full redraw sends every cell of the page, blanks too, and
// nothing of the margins: a window of 3000x3000 costs what 80x25 costs but
// for the longer cursor addresses, never the nine million blanks of the
// window. With bce the blanks are the clear's and the rest is moved to.
TEST(TerminalOutput, AFullRedrawCostsBytesInProportionToThePageNotTheWindow) {
  VideoMemory video;
  DisplayState display;
  Page& page = video.Active();
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column)
      page.At(column, row) = Cell{static_cast<uint8_t>(column % 3 == 0 ? 'x' : ' '),
                                  static_cast<uint8_t>(row < 4 ? 0x1F : 0x07)};
  DisplaySource source{&video, &display, nullptr, 1, 1};

  for (bool bce : {false, true}) {
    SCOPED_TRACE(bce ? "bce" : "no bce");
    std::string small = FullRedraw(source, kColumns, kRows, bce);
    std::string large = FullRedraw(source, 3000, 3000, bce);
    // Cursor addresses are a few digits longer in the large window.
    EXPECT_LT(large.size(), small.size() * 3 / 2);
    EXPECT_LT(large.size(), 8u * kColumns * kRows);
    // The page's blanks with their colours are all written after a clear
    // that cannot set them.
    if (!bce) {
      size_t blanks = std::count(large.begin(), large.end(), ' ');
      EXPECT_GE(blanks, static_cast<size_t>(kColumns * kRows * 2 / 3));
    }
  }
}

TEST(TerminalOutput, SetfNumbersColoursInThePcsOrder) {
  TerminalStrings strings = Xterm();
  strings.foreground = "\x1b[3%p1%dm";
  strings.background = "\x1b[4%p1%dm";
  strings.foregroundIsDosOrder = true;
  TerminalOutput out(strings);
  out.SetSize(80, 25);
  // ANSI red (1) on ANSI yellow (3) is the PC's 4 on 6.
  out.Put(0, 0, Colours(1, 3), U'r', true);
  EXPECT_EQ(out.Take(), std::string("\x1b[1;1H") + std::string(kReset) + "\x1b[34m\x1b[46mr");
}

TEST(TerminalOutput, TheCursorIsShownAndHiddenOnlyWhenThatChanges) {
  TerminalOutput out(Xterm());
  out.SetSize(80, 25);
  out.PlaceCursor(false, 5, 5);
  EXPECT_EQ(out.Take(), "\x1b[?25l");
  out.PlaceCursor(false, 6, 6);
  EXPECT_EQ(out.Take(), "");
  out.PlaceCursor(true, 6, 6);
  EXPECT_EQ(out.Take(), "\x1b[?25h\x1b[7;7H");
  out.PlaceCursor(false, 0, 0);
  out.Take();
  // Leaving: attributes off and the cursor shown.
  out.Reset();
  EXPECT_EQ(out.Take(), std::string(kReset) + "\x1b[?25h");
  // After another writer, everything is set again.
  out.Forget();
  out.Put(6, 6, CellLook{}, U'z', true);
  EXPECT_EQ(out.Take(), std::string("\x1b[7;7H") + std::string(kReset) + "z");
}

TEST(TerminalTitle, TitlesAreSetWhereTheTerminalTypeKeepsThem) {
  const std::pair<const char*, bool> cases[] = {
      {"xterm", true},         {"xterm-256color", true},
      {"tmux-256color", true}, {"rxvt-unicode", true},
      {"alacritty", true},     {"linux", false},
      {"vt100", false},        {"ansi", false},
      {"screen", false},       {"screen-256color", false},
      {"dumb", false},         {"", false},
  };
  for (auto [term, expected] : cases) EXPECT_EQ(TerminalKeepsTitles(term, false), expected) << term;
  // tmux, when it calls itself screen.
  EXPECT_TRUE(TerminalKeepsTitles("screen", true));
  EXPECT_TRUE(TerminalKeepsTitles("screen-256color", true));
  EXPECT_FALSE(TerminalKeepsTitles("linux", true));
}

TEST(TerminalTitle, TheUsersTitleIsSavedBeforeAndTakenBackAfter) {
  EXPECT_EQ(TitleSetSequence("Tessavar"), "\x1b[22;2t\x1b]2;Tessavar\x07");
  EXPECT_EQ(TitleRestoreSequence(), "\x1b[23;2t");
  // A title cannot end the sequence early.
  EXPECT_EQ(TitleSetSequence("a\x07"
                             "b\x1b"
                             "c\x7f"),
            "\x1b[22;2t\x1b]2;abc\x07");
}

}  // namespace
}  // namespace tessavar::platform
