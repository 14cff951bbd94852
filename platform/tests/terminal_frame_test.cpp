/*
 * Fills a small display in memory, has ComposeFrame turn it into a grid of terminal cells, and
 * compares cells, cursor and size with what the display holds. The cases go from the text page
 * through the cursor, a disabled picture and graphics mode to terminals smaller than 80x25, where
 * a message replaces the page. Positions on the display side, the cursor's included, count from 1,
 * while Frame::At and the frame's cursor count from 0.
 */
#include "platform/terminal_frame.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>

#include "platform/cp437.h"
#include "platform/terminal_graphics.h"

namespace tessavar::platform {
namespace {

// Owns all that a DisplaySource points to, so it must outlive every source taken from it.
struct Display {
  VideoMemory video;
  DisplayState state;
  Framebuffer picture;

  DisplaySource Source(int column = 1, int row = 1) const {
    return DisplaySource{&video, &state, &picture, column, row};
  }
  // A cell is two adjacent bytes, the character and then its attribute. The write goes to the
  // active page only, so the adapter must be chosen before the call.
  void Put(int column, int row, uint8_t character, uint8_t attribute) {
    Page& page = video.Active();
    page[CellOffset(column, row)] = character;
    page[CellOffset(column, row) + 1] = attribute;
  }
};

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
  // The attribute's low four bits are the foreground, the next three the background and the top
  // bit blinking. 0x1E gives 14 on 1 without blinking; 0x8F below gives 15 on 0 with it.
  EXPECT_EQ(f.At(0, 0), (FrameCell{U'A', 14, 1, false}));
  EXPECT_EQ(f.At(79, 24), (FrameCell{U'\u2551', 15, 0, true}));
  EXPECT_EQ(f.At(1, 0).glyph, U'\u25CB');
  EXPECT_EQ(f.At(2, 0), (FrameCell{U' ', 0, 7, false}));
  EXPECT_EQ(f.At(3, 0).glyph, U'\u00A0');
}

TEST(TerminalFrame, AllGlyphsOfTheCodePageComeThrough) {
  Display d;
  // The 256 bytes run on over rows of 80: byte 255 is put at column 16, row 4, and read back below
  // at (15, 3).
  for (int b = 0; b < 256; ++b) d.Put(1 + b % 80, 1 + b / 80, static_cast<uint8_t>(b), 0x07);
  Frame f = ComposeFrame(d.Source(), 80, 25);
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(f.At(b % 80, b / 80).glyph, Cp437ToUnicode(static_cast<uint8_t>(b))) << b;
}

TEST(TerminalFrame, TheAdaptersPageIsShown) {
  Display d;
  d.video.adapter = Adapter::Monochrome;
  // Both pages are written directly, since Put would reach only the active one and could not show
  // which page was chosen.
  d.video.colourPage[0] = 'C';
  d.video.monochromePage[0] = 'M';
  EXPECT_EQ(ComposeFrame(d.Source(), 80, 25).At(0, 0).glyph, U'M');
}

TEST(TerminalFrame, ALargerTerminalShowsThePageAtTheTopLeftAndBlanksTheRest) {
  Display d;
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) d.Put(column, row, 'x', 0x4F);
  Frame f = ComposeFrame(d.Source(), 100, 30);
  ASSERT_EQ(f.cells.size(), 3000u);
  EXPECT_EQ(f.At(79, 24), (FrameCell{U'x', 15, 4, false}));
  // The first cell right of the page, the first below it and the last of the terminal must all be
  // default cells.
  EXPECT_EQ(f.At(80, 0), FrameCell{});
  EXPECT_EQ(f.At(0, 25), FrameCell{});
  EXPECT_EQ(f.At(99, 29), FrameCell{});
}

TEST(TerminalFrame, TheCursorShowsWhereTheProgramHasItWhenVisible) {
  Display d;
  Frame f = ComposeFrame(d.Source(12, 7), 80, 25);
  EXPECT_TRUE(f.cursorVisible);
  EXPECT_EQ(f.cursorColumn, 11);
  EXPECT_EQ(f.cursorRow, 6);

  d.state.cursorVisible = false;
  EXPECT_FALSE(ComposeFrame(d.Source(12, 7), 80, 25).cursorVisible);
  d.state.cursorVisible = true;
  // One past either edge of the page hides the cursor; the last cell, 80 by 25, still shows it.
  EXPECT_FALSE(ComposeFrame(d.Source(81, 7), 80, 25).cursorVisible);
  EXPECT_FALSE(ComposeFrame(d.Source(1, 26), 80, 25).cursorVisible);
  EXPECT_TRUE(ComposeFrame(d.Source(80, 25), 80, 25).cursorVisible);
}

TEST(TerminalFrame, WithThePictureOffTheScreenIsBlankAndHasNoCursor) {
  Display d;
  d.Put(5, 5, 'Q', 0x1F);
  d.state.pictureEnabled = false;
  // The cursor is placed on the written cell, inside the page, so only pictureEnabled can account
  // for the blank result.
  Frame f = ComposeFrame(d.Source(5, 5), 80, 25);
  EXPECT_FALSE(f.cursorVisible);
  for (const FrameCell& cell : f.cells) ASSERT_EQ(cell, FrameCell{});
}

TEST(TerminalFrame, GraphicsFillTheWholeTerminalWithThePicture) {
  Display d;
  d.state.graphicsMode = true;
  d.picture.palette = {1, 11, 13, 15};
  for (int x = 0; x < Framebuffer::kWidth; ++x) d.picture.pixels[100 * Framebuffer::kWidth + x] = 3;
  d.Put(1, 1, 'T', 0x07);  // the text page is not shown meanwhile
  Frame f = ComposeFrame(d.Source(), 120, 40);
  EXPECT_FALSE(f.cursorVisible);
  // The expected cells come from the renderer itself: this test covers how ComposeFrame hands them
  // on, not whether the rendering is right.
  std::vector<GraphicsCell> expected = RenderFramebuffer(d.picture, 120, 40);
  // Equal sizes must be asserted first, because the loop indexes both vectors with one counter.
  ASSERT_EQ(expected.size(), f.cells.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(f.cells[i].glyph, expected[i].glyph) << i;
    ASSERT_EQ(f.cells[i].foreground, expected[i].foreground) << i;
    ASSERT_EQ(f.cells[i].background, expected[i].background) << i;
  }
}

TEST(TerminalFrame, ASmallTerminalShowsTheSizeItNeedsCentred) {
  Display d;
  d.Put(1, 1, 'A', 0x07);
  // One row short, one column short, and wide enough but five rows short: either dimension alone
  // makes the terminal too small.
  for (auto [columns, rows] : {std::pair{80, 24}, std::pair{79, 25}, std::pair{132, 20}}) {
    Frame f = ComposeFrame(d.Source(), columns, rows);
    EXPECT_TRUE(f.tooSmall);
    EXPECT_FALSE(f.cursorVisible);
    std::string message = "Tessavar needs a terminal of 80x25; this one is " +
                          std::to_string(columns) + "x" + std::to_string(rows) +
                          ". Please enlarge it.";
    // Both divisions round down, so an odd blank goes to the right. At 80x24 the message has 73
    // characters: it stands in row 11 with 3 blanks before it and 4 after.
    int row = (rows - 1) / 2;
    int left = (columns - static_cast<int>(message.size())) / 2;
    std::string expected = std::string(left, ' ') + message;
    expected += std::string(columns - expected.size(), ' ');
    EXPECT_EQ(RowOf(f, row), expected) << columns << "x" << rows;
    // The top row is blank although 'A' was put there, so nothing of the page shows behind the
    // message.
    EXPECT_EQ(RowOf(f, 0), std::string(columns, ' '));
  }
}

TEST(TerminalFrame, TheSizeMessageWrapsOnANarrowTerminal) {
  std::vector<std::string> lines = SizeMessageLines(30, 10);
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 30u) << line;
    // Joining with single blanks must give back the exact message, so a line may not keep the
    // blank at which it was broken.
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, "Tessavar needs a terminal of 80x25; this one is 30x10. Please enlarge it.");
  // Too narrow even for a word: words are cut, no character is lost.
  std::string cut;
  for (const std::string& line : SizeMessageLines(4, 3)) {
    EXPECT_LE(line.size(), 4u);
    // Blanks are left out of the comparison, as some vanish at line breaks; every other character
    // must survive in order.
    for (char c : line)
      if (c != ' ') cut += c;
  }
  EXPECT_EQ(cut, "Tessavarneedsaterminalof80x25;thisoneis4x3.Pleaseenlargeit.");
  EXPECT_TRUE(SizeMessageLines(0, 0).empty());
  // Even a single cell gives a frame of the requested size, here from a source with no Display
  // behind it.
  Frame tiny = ComposeFrame(DisplaySource{}, 1, 1);
  EXPECT_TRUE(tiny.tooSmall);
  EXPECT_EQ(tiny.cells.size(), 1u);
}

// The terminal draws one glyph per cell: every glyph of the code page must be
// one column wide, or the rows would shift.
TEST(TerminalFrame, EveryCodePageGlyphIsOneColumnWideInAUtf8Locale) {
  const char* previous = std::setlocale(LC_CTYPE, nullptr);
  // A later setlocale call may overwrite the string behind the returned pointer, so the name is
  // copied before the locale changes.
  std::string saved = previous ? previous : "C";
  // A failed setlocale leaves the locale as it was, so skipping here needs no restoring.
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(Cp437ToUnicode(static_cast<uint8_t>(b)))), 1) << b;
  std::setlocale(LC_CTYPE, saved.c_str());
}

}  // namespace
}  // namespace tessavar::platform
