// Cells of one colour throughout are blanks in that colour; ink on the last
// row or column of a cell's block still shows.
#include <gtest/gtest.h>

#include "platform/console/terminal_graphics.h"

namespace tessavar::platform {
namespace {

Framebuffer Picture() {
  Framebuffer f;
  f.palette = {1, 11, 13, 15};
  return f;
}

void Fill(Framebuffer& f, int x0, int y0, int x1, int y1, uint8_t colour) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) f.pixels[y * Framebuffer::kWidth + x] = colour;
}

// At 80x25 the cell (column 2, row 3) covers pixels x 8..11, y 24..31.
TEST(TerminalGraphicsCells, ACellOfOneInkColourIsABlankInIt) {
  Framebuffer f = Picture();
  Fill(f, 8, 24, 11, 31, 2);
  auto cells = RenderFramebuffer(f, 80, 25);
  const GraphicsCell& cell = cells[3 * 80 + 2];
  EXPECT_EQ(cell.glyph, U' ');
  EXPECT_EQ(cell.background, 13);
  EXPECT_EQ(cell.foreground, 13);
  EXPECT_EQ(cells[3 * 80 + 3].background, 1);  // its neighbours stay background
  EXPECT_EQ(cells[4 * 80 + 2].background, 1);
}

TEST(TerminalGraphicsCells, InkOnTheLastRowOrColumnOfACellShows) {
  struct Case {
    int x0, y0, x1, y1;
    char32_t glyph;
  };
  for (Case c : {Case{8, 31, 11, 31, U'\u2584'}, Case{11, 24, 11, 31, U'\u2590'},
                 Case{8, 24, 11, 24, U'\u2580'}, Case{8, 24, 8, 31, U'\u258C'}}) {
    Framebuffer f = Picture();
    Fill(f, c.x0, c.y0, c.x1, c.y1, 3);
    const GraphicsCell cell = RenderFramebuffer(f, 80, 25)[3 * 80 + 2];
    EXPECT_EQ(cell.glyph, c.glyph) << c.x0 << "," << c.y0;
    EXPECT_EQ(cell.foreground, 15);
    EXPECT_EQ(cell.background, 1);
  }
}

}  // namespace
}  // namespace tessavar::platform
