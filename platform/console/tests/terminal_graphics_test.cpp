#include "platform/console/terminal_graphics.h"

#include <gtest/gtest.h>

#include <array>

namespace tessavar::platform {
namespace {

// The CGA title colours: background blue, then light cyan, light magenta,
// white.
Framebuffer Picture() {
  Framebuffer f;
  f.palette = {1, 11, 13, 15};
  return f;
}

void Set(Framebuffer& f, int x, int y, uint8_t colour) {
  f.pixels[y * Framebuffer::kWidth + x] = colour;
}

const GraphicsCell& CellAt(const std::vector<GraphicsCell>& cells, int columns, int column,
                           int row) {
  return cells.at(static_cast<size_t>(row) * columns + column);
}

TEST(TerminalGraphics, AnEmptyPictureIsBlankCellsInTheBackground) {
  Framebuffer f = Picture();
  auto cells = RenderFramebuffer(f, 80, 25);
  ASSERT_EQ(cells.size(), 2000u);
  for (const auto& cell : cells) {
    EXPECT_EQ(cell.glyph, U' ');
    EXPECT_EQ(cell.background, 1);
  }
  EXPECT_TRUE(RenderFramebuffer(f, 0, 25).empty());
  EXPECT_TRUE(RenderFramebuffer(f, 80, -1).empty());
}

// 160x100 cells give one picture pixel per quadrant.
TEST(TerminalGraphics, QuadrantsShowTheirPixels) {
  const std::array<char32_t, 16> glyphs{
      U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
      U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', U'\u2588'};
  for (unsigned pattern = 1; pattern < 15; ++pattern) {
    Framebuffer f = Picture();
    for (int q = 0; q < 4; ++q)
      if (pattern & (1u << q)) Set(f, 2 + (q & 1), 4 + (q >> 1), 2);
    auto cells = RenderFramebuffer(f, 160, 100);
    const GraphicsCell& cell = CellAt(cells, 160, 1, 2);
    EXPECT_EQ(cell.glyph, glyphs[pattern]) << pattern;
    EXPECT_EQ(cell.foreground, 13) << pattern;
    EXPECT_EQ(cell.background, 1) << pattern;
  }
  // All four: a blank in the ink's colour.
  Framebuffer f = Picture();
  for (int q = 0; q < 4; ++q) Set(f, 2 + (q & 1), 4 + (q >> 1), 3);
  const GraphicsCell cell = CellAt(RenderFramebuffer(f, 160, 100), 160, 1, 2);
  EXPECT_EQ(cell.glyph, U' ');
  EXPECT_EQ(cell.background, 15);
}

// At 80x25 a quadrant covers 2x4 pixels: a line one pixel thin still shows,
// a lone pixel does not.
TEST(TerminalGraphics, ThinLinesSurviveTheShrinking) {
  Framebuffer f = Picture();
  for (int x = 0; x <= 313; ++x) {
    Set(f, x, 0, 3);
    Set(f, x, 199, 3);
  }
  for (int y = 0; y <= 199; ++y) {
    Set(f, 0, y, 3);
    Set(f, 313, y, 3);
  }
  Set(f, 150, 100, 2);  // alone
  auto cells = RenderFramebuffer(f, 80, 25);
  EXPECT_EQ(CellAt(cells, 80, 40, 0).glyph, U'\u2580');  // top half
  EXPECT_EQ(CellAt(cells, 80, 40, 0).foreground, 15);
  EXPECT_EQ(CellAt(cells, 80, 40, 24).glyph, U'\u2584');  // bottom half
  EXPECT_EQ(CellAt(cells, 80, 0, 12).glyph, U'\u258C');   // left half
  EXPECT_EQ(CellAt(cells, 80, 78, 12).glyph, U'\u258C');  // x 313 in cell 78's left half
  EXPECT_EQ(CellAt(cells, 80, 79, 12).glyph, U' ');
  EXPECT_EQ(CellAt(cells, 80, 0, 0).glyph, U'\u259B');
  EXPECT_EQ(CellAt(cells, 80, 37, 12).glyph, U' ');
  EXPECT_EQ(CellAt(cells, 80, 37, 12).background, 1);
}

TEST(TerminalGraphics, CellsShowTextColoursThroughThePalette) {
  Framebuffer f = Picture();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) Set(f, x, y, 1);
  f.palette = {0, 12, 13, 15};
  auto cells = RenderFramebuffer(f, 80, 25);
  EXPECT_EQ(CellAt(cells, 80, 0, 0).background, 12);
  EXPECT_EQ(CellAt(cells, 80, 1, 0).background, 0);
  // Ink in the background's own colour cannot be told from it.
  f.palette = {7, 7, 13, 15};
  cells = RenderFramebuffer(f, 80, 25);
  EXPECT_EQ(CellAt(cells, 80, 0, 0).glyph, U' ');
  EXPECT_EQ(CellAt(cells, 80, 0, 0).background, 7);
}

TEST(TerminalGraphics, ACellOfThreeColoursKeepsTheTwoThatCoverMost) {
  Framebuffer f = Picture();
  // Top row cyan, bottom left magenta, bottom right background.
  Set(f, 0, 0, 1);
  Set(f, 1, 0, 1);
  Set(f, 0, 1, 2);
  auto cells = RenderFramebuffer(f, 160, 100);
  const GraphicsCell& cell = CellAt(cells, 160, 0, 0);
  EXPECT_EQ(cell.foreground, 11);
  EXPECT_EQ(cell.background, 1);
  EXPECT_EQ(cell.glyph, U'\u259B');  // the magenta quadrant goes with the ink
  // Two ink colours and no background: the commoner one is the background.
  Set(f, 1, 1, 1);
  const GraphicsCell ink = CellAt(RenderFramebuffer(f, 160, 100), 160, 0, 0);
  EXPECT_EQ(ink.background, 11);
  EXPECT_EQ(ink.foreground, 13);
  EXPECT_EQ(ink.glyph, U'\u2596');
}

TEST(TerminalGraphics, LargerGridsMagnifyThePicture) {
  Framebuffer f = Picture();
  Set(f, 5, 7, 2);
  // 640x400 quadrants: each pixel is one whole cell.
  auto cells = RenderFramebuffer(f, 320, 200);
  ASSERT_EQ(cells.size(), 64000u);
  for (int row = 6; row <= 8; ++row)
    for (int column = 4; column <= 6; ++column) {
      const GraphicsCell& cell = CellAt(cells, 320, column, row);
      bool ink = column == 5 && row == 7;
      EXPECT_EQ(cell.glyph, U' ');
      EXPECT_EQ(cell.background, ink ? 13 : 1) << column << "," << row;
    }
}

TEST(TerminalGraphics, OddSizesCoverThePictureToItsEdges) {
  Framebuffer f = Picture();
  Set(f, 319, 199, 3);
  Set(f, 318, 199, 3);
  Set(f, 319, 198, 3);
  Set(f, 318, 198, 3);
  for (auto [columns, rows] : {std::pair{81, 26}, {97, 31}, {123, 47}, {200, 61}}) {
    auto cells = RenderFramebuffer(f, columns, rows);
    ASSERT_EQ(cells.size(), static_cast<size_t>(columns) * rows);
    const GraphicsCell& corner = CellAt(cells, columns, columns - 1, rows - 1);
    EXPECT_TRUE(corner.glyph != U' ' || corner.background == 15) << columns << "x" << rows;
    EXPECT_EQ(CellAt(cells, columns, 0, 0).glyph, U' ');
  }
}

}  // namespace
}  // namespace tessavar::platform
