/*
 * Checks how ComposeFrame lays out the program's display on a terminal of a given size. Display
 * holds the video memory, state and picture, and hands out a DisplaySource that points at them.
 * Depending on size and state the frame is the centred page, the page without one row, the
 * picture, blanks, or a message asking for a larger terminal; RowToLeaveOut and SizeMessageLines
 * are also tested directly. Page positions count from 1 and frame positions from 0, so expected
 * values are often one less than what was put.
 */
#include "platform/console/terminal_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cwchar>

#include "platform/console/terminal_graphics.h"
#include "platform/text/cp437.h"

namespace tessavar::platform {
namespace {

struct Display {
  VideoMemory video;
  DisplayState state;
  Framebuffer picture;

  // The result points into this Display, which must outlive it. Changes made to video, state or
  // picture afterwards are seen by a frame composed later from the same source.
  DisplaySource Source(int column = 1, int row = 1) const {
    return DisplaySource{&video, &state, &picture, column, row};
  }
  // Writes to the page that is active at the time of the call, so an adapter has to be chosen
  // before the text is put.
  void Put(int column, int row, uint8_t character, uint8_t attribute) {
    Page& page = video.Active();
    page.At(column, row) = Cell{character, attribute};
  }
};

// row counts from 0 over the whole terminal, margins included. The text is UTF-8, so its size in
// bytes equals the column count only for ASCII rows.
std::string RowOf(const Frame& frame, int row) {
  std::string text;
  for (int column = 0; column < frame.columns; ++column)
    AppendUtf8(text, frame.At(column, row).glyph);
  return text;
}

TEST(TerminalFrame, TextPageCellsKeepGlyphsAndColours) {
  Display d;
  d.Put(1, 1, 'A', 0x1E);
  d.Put(80, 25, 0xBA, 0x8F);  // double vertical, blinking white on black
  d.Put(2, 1, 9, 0x07);       // the control range shows its glyphs
  d.Put(3, 1, 0, 0x70);       // 0 shows as a blank
  d.Put(4, 1, 0xFF, 0x07);
  Frame f = ComposeFrame(d.Source(), 80, 25);
  ASSERT_FALSE(f.tooSmall);
  EXPECT_EQ(f.At(0, 0), (FrameCell{U'A', 14, 1, false}));
  // Attribute 0x8F splits into foreground 15, background 0 and the blink bit. Bit 7 must not turn
  // up as a bright background 8.
  EXPECT_EQ(f.At(79, 24), (FrameCell{U'\u2551', 15, 0, true}));
  EXPECT_EQ(f.At(1, 0).glyph, U'\u25CB');
  EXPECT_EQ(f.At(2, 0), (FrameCell{U' ', 0, 7, false}));
  EXPECT_EQ(f.At(3, 0).glyph, U'\u00A0');
}

TEST(TerminalFrame, AllGlyphsOfTheCodePageComeThrough) {
  Display d;
  // Lays the bytes out 80 to a row: byte 255 goes to column 16 of row 4 and is read back from
  // frame cell (15, 3).
  for (int b = 0; b < 256; ++b) d.Put(1 + b % 80, 1 + b / 80, static_cast<uint8_t>(b), 0x07);
  Frame f = ComposeFrame(d.Source(), 80, 25);
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(f.At(b % 80, b / 80).glyph, Cp437ToUnicode(static_cast<uint8_t>(b))) << b;
}

TEST(TerminalFrame, TheAdaptersPageIsShown) {
  Display d;
  d.video.adapter = Adapter::Monochrome;
  // The two pages hold different letters in the same cell, so taking the wrong one would show C.
  d.video.colourPage.At(1, 1).glyph = 'C';
  d.video.monochromePage.At(1, 1).glyph = 'M';
  EXPECT_EQ(ComposeFrame(d.Source(), 80, 25).At(0, 0).glyph, U'M');
}

TEST(TerminalFrame, ALargerTerminalShowsThePageCentredAndBlanksTheRest) {
  Display d;
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) d.Put(column, row, 'x', 0x4F);
  d.Put(1, 1, 'A', 0x4F);
  d.Put(80, 25, 'Z', 0x4F);
  struct Case {
    int columns, rows, left, top;
  };
  // The margins are half of the spare space, rounded down: at 121x40 the 41 spare columns give 20
  // and the 15 spare rows give 7. One spare row, as in 80x26, leaves the page at the top.
  for (Case c : {Case{80, 25, 0, 0}, Case{100, 30, 10, 2}, Case{121, 40, 20, 7}, Case{80, 26, 0, 0},
                 Case{3000, 3000, 1460, 1487}}) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    Frame f = ComposeFrame(d.Source(), c.columns, c.rows);
    ASSERT_FALSE(f.tooSmall);
    EXPECT_EQ(f.leftOutRow, 0);
    // Only the page's cells are held, whatever the terminal's size.
    EXPECT_EQ(f.cells.size(), 2000u);
    EXPECT_EQ(f.At(c.left, c.top), (FrameCell{U'A', 15, 4, false}));
    EXPECT_EQ(f.At(c.left + 79, c.top + 24), (FrameCell{U'Z', 15, 4, false}));
    // Around the page, blanks.
    EXPECT_EQ(f.At(std::max(c.left - 1, 0), c.top), c.left > 0 ? kBlankCell : f.At(0, c.top));
    // Where there is no margin, the clamp makes this compare a cell with itself.
    EXPECT_EQ(f.At(c.left, std::max(c.top - 1, 0)), c.top > 0 ? kBlankCell : f.At(c.left, 0));
    // At 80x25 this cell and the next one checked lie outside the terminal, and At must still
    // answer with a blank.
    EXPECT_EQ(f.At(c.left + 80, c.top + 24), kBlankCell);
    EXPECT_EQ(f.At(c.left + 79, c.top + 25), kBlankCell);
    // The terminal's last cell belongs to the page only when the sizes are equal.
    EXPECT_EQ(f.At(c.columns - 1, c.rows - 1),
              c.columns == 80 && c.rows == 25 ? (FrameCell{U'Z', 15, 4, false}) : kBlankCell);
  }
}

// A page whose every row has text but for the rows given, which hold frame
// lines and blanks.
Display PageWithRowsOfFrameLines(std::initializer_list<int> rows) {
  Display d;
  // Each row gets a letter of its own, from b in row 1 to z in row 25, so a test can tell from one
  // cell which row is shown.
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      d.Put(column, row, static_cast<uint8_t>('a' + row % 26), 0x1E);
  for (int row : rows) {
    d.Put(1, row, 0xBA, 0x1F);
    for (int column = 2; column < 80; ++column) d.Put(column, row, ' ', 0x1F);
    d.Put(80, row, 0xBA, 0x1F);
  }
  return d;
}

TEST(TerminalFrame, TheRowLeftOutIsTheHeadersEmptyRowOrTheFirstOfFrameLinesAndBlanks) {
  struct Case {
    std::initializer_list<int> rows;
    // Rows count from 1, which leaves 0 free to mean that no row can go.
    int expected;
  };
  const Case cases[] = {
      {{3}, 3},         // the header's empty row
      {{1, 3, 24}, 3},  // row 3 wins over an earlier one
      {{24}, 24},       // a frame's bottom edge, say
      {{2, 24}, 2},     // else the first
      {{}, 0},          // none: the page cannot be shown one row short
  };
  for (const Case& c : cases) {
    Display d = PageWithRowsOfFrameLines(c.rows);
    EXPECT_EQ(RowToLeaveOut(d.video.Active()), c.expected) << c.expected;
  }
}

TEST(TerminalFrame, ARowIsLeftOutForItsGlyphsOnly) {
  struct Case {
    uint8_t glyph;
    bool leftOut;
  };
  const Case cases[] = {
      {' ', true},   {0x00, true},  {0xFF, true},   // the blanks
      {0xC4, true},  {0xCD, true},  {0xB3, true},   // single and double lines
      {0xC9, true},  {0xBC, true},  {0xC5, true},   // corners and crossings
      {0xB2, false}, {0xDB, false}, {0xDC, false},  // shades and blocks are pictures
      {'-', false},  {'.', false},  {9, false},     // text
  };
  for (const Case& c : cases) {
    Display d = PageWithRowsOfFrameLines({});
    // Row 7 is the only candidate, so the one glyph in column 40 decides between 7 and 0. Its
    // attribute differs from the rows around it, which must not matter.
    for (int column = 1; column <= 80; ++column) d.Put(column, 7, ' ', 0x70);
    d.Put(40, 7, c.glyph, 0x70);
    EXPECT_EQ(RowToLeaveOut(d.video.Active()), c.leftOut ? 7 : 0) << int(c.glyph);
  }
}

TEST(TerminalFrame, OneRowShortThePageLeavesItsRowOutAndTheCursorFollows) {
  Display d = PageWithRowsOfFrameLines({3});
  for (int columns : {80, 120}) {
    SCOPED_TRACE(columns);
    int left = (columns - 80) / 2;
    Frame f = ComposeFrame(d.Source(), columns, 24);
    ASSERT_FALSE(f.tooSmall);
    EXPECT_EQ(f.leftOutRow, 3);
    EXPECT_EQ(f.cells.size(), 80u * 24);
    EXPECT_EQ((std::pair{f.left, f.top}), (std::pair{left, 0}));
    for (int row = 1; row <= 25; ++row) {
      if (row == 3) continue;
      // Rows above the missing one move up by 1 for the count from 0, those below by 2: row 2 is
      // shown at 1, row 4 at 2 and row 25 at 23.
      int shown = row < 3 ? row - 1 : row - 2;
      EXPECT_EQ(f.At(left + 5, shown).glyph, static_cast<char32_t>('a' + row % 26)) << row;
    }
    struct CursorCase {
      int row;
      bool visible;
      int shownRow;
    };
    // A cursor on the row left out has no place to go and is hidden; the 0 given for row 3 is not
    // compared.
    for (CursorCase c : {CursorCase{1, true, 0}, CursorCase{2, true, 1}, CursorCase{3, false, 0},
                         CursorCase{4, true, 2}, CursorCase{25, true, 23}}) {
      Frame withCursor = ComposeFrame(d.Source(7, c.row), columns, 24);
      EXPECT_EQ(withCursor.cursorVisible, c.visible) << c.row;
      if (!c.visible) continue;
      EXPECT_EQ(withCursor.cursorColumn, left + 6) << c.row;
      EXPECT_EQ(withCursor.cursorRow, c.shownRow) << c.row;
    }
  }
  // Without such a row the page needs its 25 rows.
  Display full = PageWithRowsOfFrameLines({});
  EXPECT_TRUE(ComposeFrame(full.Source(), 80, 24).tooSmall);
  EXPECT_FALSE(ComposeFrame(full.Source(), 80, 25).tooSmall);
  // Two rows short, never.
  EXPECT_TRUE(ComposeFrame(d.Source(), 80, 23).tooSmall);
}

TEST(TerminalFrame, TheCursorShowsWhereTheProgramHasItWhenVisible) {
  Display d;
  Frame f = ComposeFrame(d.Source(12, 7), 80, 25);
  EXPECT_TRUE(f.cursorVisible);
  EXPECT_EQ(f.cursorColumn, 11);
  EXPECT_EQ(f.cursorRow, 6);

  d.state.cursorVisible = false;
  EXPECT_FALSE(ComposeFrame(d.Source(12, 7), 80, 25).cursorVisible);
  // Visible again, so that in the next two checks only the position off the page can hide the
  // cursor.
  d.state.cursorVisible = true;
  EXPECT_FALSE(ComposeFrame(d.Source(81, 7), 80, 25).cursorVisible);
  EXPECT_FALSE(ComposeFrame(d.Source(1, 26), 80, 25).cursorVisible);
  EXPECT_TRUE(ComposeFrame(d.Source(80, 25), 80, 25).cursorVisible);
}

TEST(TerminalFrame, WithThePictureOffTheScreenIsBlankAndHasNoCursor) {
  Display d;
  d.Put(5, 5, 'Q', 0x1F);
  d.state.pictureEnabled = false;
  Frame f = ComposeFrame(d.Source(5, 5), 80, 25);
  EXPECT_FALSE(f.cursorVisible);
  // The Q must not show through: every cell held by the frame is a default one.
  for (const FrameCell& cell : f.cells) ASSERT_EQ(cell, FrameCell{});
}

TEST(TerminalFrame, GraphicsShowThePictureInThePagesPlace) {
  Display d;
  d.state.graphicsMode = true;
  d.picture.palette = {1, 11, 13, 15};
  for (int x = 0; x < Framebuffer::kWidth; ++x) d.picture.pixels[100 * Framebuffer::kWidth + x] = 3;
  d.Put(1, 1, 'T', 0x07);  // the text page is not shown meanwhile
  struct Case {
    int columns, rows, left, top, height;
  };
  // The picture is scaled rather than losing a row: at 80x24 it is drawn 24 rows high, and at
  // 120x40 it keeps the page's 25 rows, centred.
  for (Case c : {Case{120, 40, 20, 7, 25}, Case{80, 24, 0, 0, 24}, Case{80, 25, 0, 0, 25}}) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    Frame f = ComposeFrame(d.Source(), c.columns, c.rows);
    EXPECT_FALSE(f.tooSmall);
    EXPECT_FALSE(f.cursorVisible);
    EXPECT_EQ((std::array{f.left, f.top, f.width, f.height}),
              (std::array{c.left, c.top, 80, c.height}));
    std::vector<GraphicsCell> expected = RenderFramebuffer(d.picture, 80, c.height);
    // The sizes must agree before the loop uses one index for both.
    ASSERT_EQ(expected.size(), f.cells.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(f.cells[i].glyph, expected[i].glyph) << i;
      ASSERT_EQ(f.cells[i].foreground, expected[i].foreground) << i;
      ASSERT_EQ(f.cells[i].background, expected[i].background) << i;
    }
  }
}

TEST(TerminalFrame, ASmallTerminalShowsTheSizeItNeedsAndHowToLeaveCentred) {
  Display d;
  // Text on every row: no row can be left out.
  for (int column = 1; column <= 80; ++column)
    for (int row = 1; row <= 25; ++row) d.Put(column, row, 'x', 0x07);
  // Each size fails for its own reason: 80x24 is one row short with no row to spare, 79x25 is one
  // column short, and the wide ones lack rows.
  for (auto [columns, rows] :
       {std::pair{80, 24}, std::pair{79, 25}, std::pair{132, 20}, std::pair{200, 23}}) {
    SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
    Frame f = ComposeFrame(d.Source(), columns, rows);
    EXPECT_TRUE(f.tooSmall);
    EXPECT_FALSE(f.cursorVisible);
    std::string message = "Tessavar needs a terminal of 80x25; this one is " +
                          std::to_string(columns) + "x" + std::to_string(rows) +
                          ". Please enlarge it, or press F3 or q to leave.";
    std::vector<std::string> lines = SizeMessageLines(columns, rows);
    std::string joined;
    size_t widest = 0;
    for (const std::string& line : lines) {
      joined += (joined.empty() ? "" : " ") + line;
      widest = std::max(widest, line.size());
    }
    EXPECT_EQ(joined, message);
    // The message has 100 characters at 80x24 and 101 at 132x20, so it takes two lines at 79 or 80
    // columns and one line at 132 or 200.
    EXPECT_EQ(lines.size(), columns >= 132 ? 1u : 2u);
    int top = (rows - static_cast<int>(lines.size())) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
      // The block is centred by its widest line, then each line within the block, and both halves
      // round down. Adding before halving could be one off: spaces of 5 and 3 give 2 + 1 = 3, not
      // 4.
      int left = (columns - static_cast<int>(widest)) / 2 +
                 (static_cast<int>(widest) - static_cast<int>(lines[i].size())) / 2;
      std::string expected = std::string(left, ' ') + lines[i];
      expected += std::string(columns - expected.size(), ' ');
      EXPECT_EQ(RowOf(f, top + static_cast<int>(i)), expected);
    }
    // The message starts at row 9 or lower in all these sizes, so the first row stays blank.
    EXPECT_EQ(RowOf(f, 0), std::string(columns, ' '));
  }
}

TEST(TerminalFrame, TheSizeMessageWrapsOnANarrowTerminal) {
  std::vector<std::string> lines = SizeMessageLines(30, 10);
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 30u) << line;
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined,
            "Tessavar needs a terminal of 80x25; this one is 30x10. Please enlarge it, or press "
            "F3 or q to leave.");
  // Too narrow even for a word: words are cut, no character is lost.
  std::string cut;
  // The 79 characters other than blanks need at least 20 lines of 4, so the list is not limited to
  // the 3 rows. Blanks are skipped because a cut inside a word cannot be told from a break between
  // words.
  for (const std::string& line : SizeMessageLines(4, 3)) {
    EXPECT_LE(line.size(), 4u);
    for (char c : line)
      if (c != ' ') cut += c;
  }
  EXPECT_EQ(cut, "Tessavarneedsaterminalof80x25;thisoneis4x3.Pleaseenlargeit,orpressF3orqtoleave.");
  // With no columns there is nowhere to put a character, and the result is an empty list.
  EXPECT_TRUE(SizeMessageLines(0, 0).empty());
  // The frame, unlike the list of lines, is clipped to the terminal: one cell here.
  Frame tiny = ComposeFrame(DisplaySource{}, 1, 1);
  EXPECT_TRUE(tiny.tooSmall);
  EXPECT_EQ(tiny.cells.size(), 1u);
  // A tall narrow terminal holds the message's lines only.
  Frame tall = ComposeFrame(DisplaySource{}, 79, 3000);
  // Too narrow by one column, however tall. Holding the whole terminal would take 79 x 3000 =
  // 237000 cells.
  EXPECT_TRUE(tall.tooSmall);
  EXPECT_LE(tall.cells.size(), 79u * 3);
}

// The terminal draws one glyph per cell: every glyph of the code page must be
// one column wide, or the rows would shift.
TEST(TerminalFrame, EveryCodePageGlyphIsOneColumnWideInAUtf8Locale) {
  const char* previous = std::setlocale(LC_CTYPE, nullptr);
  // Copied because a later setlocale call may overwrite the string that previous points to.
  std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
  // wcwidth gives 0 for a NUL and -1 for control characters, so byte 0 and the control range pass
  // only through the glyphs they are mapped to.
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(Cp437ToUnicode(static_cast<uint8_t>(b)))), 1) << b;
  // The locale belongs to the whole process, so it is put back for the tests that run later.
  std::setlocale(LC_CTYPE, saved.c_str());
}

}  // namespace
}  // namespace tessavar::platform
