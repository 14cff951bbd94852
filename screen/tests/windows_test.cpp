/*
 * Checks display detection and the drawing primitives against the cells they leave in video
 * memory. Each test builds a HeadlessScreen for an adapter, draws through h.screen and reads
 * characters and attributes back from h.page(). No test calls DetectDisplay: a new HeadlessScreen
 * already carries its result, so the detection tests only look at the state after construction.
 * Coordinates are column first, then row, both counted from 1.
 */
#include "screen/windows.h"

#include <gtest/gtest.h>

#include "testing/headless_program.h"
#include "testing/page_probe.h"

namespace tessavar::screen {
namespace {

using testing::Attr;
using testing::AttrAt;
using enum testing::Colour;
using testing::Background;
using testing::CharAt;
using testing::Foreground;
using testing::HeadlessScreen;
using testing::RowText;

TEST(DetectDisplay, FindsTheColourPage) {
  HeadlessScreen h(platform::Adapter::Colour);
  EXPECT_TRUE(h.screen.colourDisplay);
  EXPECT_EQ(h.screen.scheme.MenuBackground, 1);
  // The marker stays on the page: its 12 characters fill columns 1 to 12, and the 15 blanks
  // written after it reach column 27.
  EXPECT_EQ(RowText(h.page(), 1, 1, 27), "CHKVIDEOMODE" + std::string(15, ' '));
}

TEST(DetectDisplay, FindsTheMonochromePage) {
  HeadlessScreen h(platform::Adapter::Monochrome);
  EXPECT_FALSE(h.screen.colourDisplay);
  EXPECT_EQ(h.screen.scheme.HighlightBackground, 15);
  EXPECT_EQ(h.screen.scheme.MenuBackground, 0);
}

TEST(DetectDisplay, ReportsAnUnknownAdapterAndKeepsTheInitialScheme) {
  HeadlessScreen h(platform::Adapter::None);
  EXPECT_FALSE(h.screen.colourDisplay);
  EXPECT_EQ(h.screen.scheme.HeaderFrameColour, 15);
  EXPECT_EQ(h.screen.scheme.MenuItemColour, 0);
  // With no adapter the text lands in the unattached page, which is neither of the two pages that
  // detection reads.
  const auto& written = h.platform.video.unattached;
  // The byte 0x09 takes a cell of its own instead of moving to a tab stop, so the 21 characters of
  // the message end in column 22.
  EXPECT_EQ(RowText(written, 2, 1, 22),
            "\x09"
            "Can't Find Video Mode");
}

TEST(DrawFrame, DrawsTheOutlineOnlyInBothStyles) {
  HeadlessScreen h;
  auto& s = h.screen;
  s.text().Window(1, 1, 80, 25);
  // Written before the frame, so the check of row 6 shows that DrawFrame leaves the interior
  // alone.
  s.WriteAt(11, 6, "inside");
  DrawFrame(s, {.left = 10, .top = 5, .right = 20, .bottom = 8}, FrameStyle::Single);
  // Columns 10 to 20 are 11 cells: two corners and 9 horizontal pieces.
  EXPECT_EQ(RowText(h.page(), 5, 10, 20), "\xDA" + std::string(9, '\xC4') + "\xBF");
  EXPECT_EQ(RowText(h.page(), 6, 10, 20),
            "\xB3"
            "inside   \xB3");
  EXPECT_EQ(RowText(h.page(), 8, 10, 20), "\xC0" + std::string(9, '\xC4') + "\xD9");
  DrawFrame(s, {.left = 30, .top = 5, .right = 31, .bottom = 6},
            FrameStyle::Double);  // corners side by side, nothing between
  EXPECT_EQ(RowText(h.page(), 5, 30, 31), "\xC9\xBB");
  EXPECT_EQ(RowText(h.page(), 6, 30, 31), "\xC8\xBC");
  // A copy of the whole page, so that a change in whichever cell would show.
  auto before = h.page();
  DrawFrame(s, {.left = 40, .top = 5, .right = 50, .bottom = 8},
            static_cast<FrameStyle>(2));  // unknown style: nothing
  EXPECT_EQ(h.page(), before);
}

// Left 0 and top 0 move to 1, so the corner appears at (1, 1), while the right and bottom edges,
// already on the screen, stay where they were asked for.
TEST(DrawFrame, ClampsToTheScreen) {
  HeadlessScreen h;
  DrawFrame(h.screen, {.left = 0, .top = 0, .right = 10, .bottom = 3}, FrameStyle::Double);
  EXPECT_EQ(CharAt(h.page(), 1, 1), 0xC9);
  EXPECT_EQ(CharAt(h.page(), 10, 3), 0xBC);
}

TEST(ClearBox, ClearsTheRectangleAndLeavesTheWholeScreenAsWindow) {
  HeadlessScreen h;
  auto& s = h.screen;
  s.text().Window(5, 5, 10, 10);
  // ClearBox sets only the background, so this foreground 14 must survive: with background 3 the
  // cleared cells get 3 * 16 + 14 = 0x3E.
  s.text().TextColor(14);
  ClearBox(s, {.left = 20, .top = 10, .right = 22, .bottom = 11}, 3);
  EXPECT_EQ(s.text().WindowLeft(), 1);
  EXPECT_EQ(s.text().WindowBottom(), 25);
  EXPECT_EQ(AttrAt(h.page(), 20, 10), 0x3E);
  EXPECT_EQ(AttrAt(h.page(), 22, 11), 0x3E);
  // Column 23 is the first one right of the box.
  EXPECT_NE(AttrAt(h.page(), 23, 11), 0x3E);
}

// One line of the table: adapter chooses the colour scheme, state and scheme choose a pair of
// colours from it, and foreground and background are what each painted cell must then show.
struct BarCase {
  platform::Adapter adapter;
  BarState state;
  BarScheme scheme;
  int foreground, background;
};

class PaintBarTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(PaintBarTest, RecoloursCellsInPlace) {
  const BarCase& c = GetParam();
  HeadlessScreen h(c.adapter);
  auto& s = h.screen;
  s.WriteAt(5, 10, "ITEM");
  s.text().GotoXY(1, 1);
  // Six cells from column 4 cover columns 4 to 9: the four letters of ITEM and one blank on either
  // side.
  PaintBar(s, 4, 10, 6, c.state, c.scheme);
  EXPECT_EQ(RowText(h.page(), 10, 5, 8), "ITEM");
  for (int column = 4; column <= 9; ++column) {
    EXPECT_EQ(Foreground(AttrAt(h.page(), column, 10)), c.foreground);
    EXPECT_EQ(Background(AttrAt(h.page(), column, 10)), c.background);
  }
  // Column 10 is the first cell past the bar and must keep its old colours.
  EXPECT_NE(AttrAt(h.page(), 10, 10), AttrAt(h.page(), 9, 10));
  EXPECT_EQ(s.text().WhereX(), 1);  // the cursor does not move
}

INSTANTIATE_TEST_SUITE_P(
    BothSchemes, PaintBarTest,
    ::testing::Values(
        BarCase{platform::Adapter::Colour, BarState::Highlighted, BarScheme::Menu, 15, 7},
        BarCase{platform::Adapter::Colour, BarState::Normal, BarScheme::Menu, 14, 1},
        BarCase{platform::Adapter::Colour, BarState::Normal, BarScheme::Panel, 1, 3},
        // Monochrome highlight: black on grey, the background 15 acting as 7.
        BarCase{platform::Adapter::Monochrome, BarState::Highlighted, BarScheme::Panel, 0, 7},
        BarCase{platform::Adapter::Monochrome, BarState::Normal, BarScheme::Menu, 15, 0}));

TEST(SaveBox, RestoreGivesBackTheRectangleAndTouchesNothingElse) {
  HeadlessScreen h;
  auto& s = h.screen;
  // Each row gets a letter of its own, from b in row 1 to z in row 25, so cells restored to the
  // wrong row would show.
  for (int row = 1; row <= 25; ++row)
    s.WriteAt(1, row, std::string(79, static_cast<char>('a' + row % 26)));
  ScreenImage image{};
  SaveBox(s, {.left = 10, .top = 5, .right = 30, .bottom = 12}, image);
  auto before = h.page();
  // Row 25 is left out of the clearing, which is why the blank check below stops at row 24.
  ClearBox(s, {.left = 1, .top = 1, .right = 80, .bottom = 24}, 4);
  RestoreBox(s, {.left = 10, .top = 5, .right = 30, .bottom = 12}, image);
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      // Both edges belong to the rectangle, so the comparisons include columns 10 and 30 and rows
      // 5 and 12.
      bool inside = column >= 10 && column <= 30 && row >= 5 && row <= 12;
      if (inside) {
        EXPECT_EQ(h.page().At(column, row), before.At(column, row));
      } else if (row <= 24) {
        EXPECT_EQ(h.page().At(column, row).glyph, ' ');
      }
    }
  // An empty rectangle copies nothing.
  ScreenImage untouched{};
  // The bottom row 5 lies above the top row 12, which makes the rectangle empty.
  SaveBox(s, {.left = 10, .top = 12, .right = 30, .bottom = 5}, untouched);
  EXPECT_EQ(untouched, ScreenImage{});
}

TEST(SaveScreen, RestoreGivesBackEveryCellOfTheDisplayedPage) {
  // The two adapters display different pages, so both are tried to show that saving and restoring
  // follow the displayed one.
  for (platform::Adapter adapter : {platform::Adapter::Colour, platform::Adapter::Monochrome}) {
    HeadlessScreen h(adapter);
    auto& s = h.screen;
    s.Colours(14, 1);
    for (int row = 1; row <= 25; ++row)
      s.WriteAt(1, row, std::string(79, static_cast<char>('A' + row % 26)));
    ScreenImage image{};
    SaveScreen(s, image);
    ScreenImage box{};
    SaveBox(s, kWholeScreen, box);
    EXPECT_EQ(image, box);  // the whole screen is one box
    auto before = h.page();
    // Clearing with background 4 changes the cells, which were written on background 1, so the
    // restore has something to undo.
    ClearBox(s, kWholeScreen, 4);
    RestoreScreen(s, image);
    EXPECT_EQ(h.page(), before);
  }
}

// Each region must start on the row after the one before it ends; a gap would leave a row that no
// region covers, and an overlap would let two regions draw over each other.
TEST(Rect, RegionsTileTheScreenAndInnerIsInsideTheFrame) {
  EXPECT_EQ(kHeaderRows.bottom + 1, kWorkArea.top);
  EXPECT_EQ(kWorkArea.bottom + 1, kStatusRow.top);
  EXPECT_EQ(kStatusRow.bottom + 1, kKeyBarRow.top);
  EXPECT_EQ(kKeyBarRow.bottom, kWholeScreen.bottom);
  EXPECT_EQ(kWholeScreen.Width(), 80);
  EXPECT_EQ(kWholeScreen.Height(), 25);
  constexpr Rect panel{.left = 42, .top = 10, .right = 76, .bottom = 18};
  // Inner drops one cell on each side: 42 to 76 is 35 columns and leaves 33, and 10 to 18 is 9
  // rows and leaves 7.
  EXPECT_EQ(panel.Inner(), (Rect{.left = 43, .top = 11, .right = 75, .bottom = 17}));
  EXPECT_EQ(panel.Inner().Width(), 33);
  EXPECT_EQ(panel.Inner().Height(), 7);
}

TEST(DrawHeader, ColoursOnAColourDisplay) {
  HeadlessScreen h;
  DrawHeader(h.screen);
  // Seven letters with two blanks between neighbours make 19 characters, columns 16 to 34.
  EXPECT_EQ(RowText(h.page(), 2, 16, 34), "H  A  L  V  O  R  N");
  EXPECT_EQ(AttrAt(h.page(), 16, 2), Attr(kLightBlue, kLightGrey));
  EXPECT_EQ(RowText(h.page(), 4, 2, 9), "Tessavar");
  EXPECT_EQ(RowText(h.page(), 4, 67, 78), "3Q92 Edition");
  EXPECT_EQ(AttrAt(h.page(), 67, 4), Attr(kMagenta, kLightGrey));
  EXPECT_EQ(CharAt(h.page(), 1, 1), 0xC9);
  EXPECT_EQ(CharAt(h.page(), 80, 5), 0xBC);
  EXPECT_EQ(AttrAt(h.page(), 1, 1), Attr(kBlue, kLightGrey));  // the frame
  // No text is written at this cell, so its background comes from filling the header rows before
  // the frame is drawn.
  EXPECT_EQ(Background(AttrAt(h.page(), 40, 3)), 7);
  EXPECT_EQ(CharAt(h.page(), 40, 6), ' ');  // line 6 untouched by the header
}

TEST(DrawHeader, WhiteOnBlackOnAMonochromeDisplay) {
  HeadlessScreen h(platform::Adapter::Monochrome);
  DrawHeader(h.screen);
  // 0x0F is foreground 15 on background 0; title, edition and frame all share it here.
  EXPECT_EQ(AttrAt(h.page(), 16, 2), 0x0F);
  EXPECT_EQ(AttrAt(h.page(), 67, 4), 0x0F);
  EXPECT_EQ(AttrAt(h.page(), 1, 1), 0x0F);
}

}  // namespace
}  // namespace tessavar::screen
