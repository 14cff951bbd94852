/*
 * Drives Graphics on a headless console and judges it by the pixels and palette left in the
 * framebuffer and by GraphResult. A test builds its own Rig, calls Start when it needs a picture,
 * draws, and compares the result with coordinates worked out by hand or by formula. GraphResult
 * goes back to Ok once read, so the place of each read among the drawing calls matters.
 */
#include "platform/pc/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "platform/console/headless_console.h"
#include "platform/pc/graphics_font.h"

namespace tessavar::platform {
namespace {

// Each member is built from the one declared before it, so console, platform and g must keep this
// order.
struct Rig {
  explicit Rig(Adapter adapter = Adapter::Colour, bool graphics = true)
      : console(adapter, graphics), platform(console, FileSystem(".")), g(platform) {}
  HeadlessConsole console;
  Platform platform;
  Graphics g;

  // A failed ASSERT_EQ returns from Start alone; the test that called it runs on.
  void Start() {
    g.InitGraph(kCga, kCgaC1, "");
    ASSERT_EQ(g.GraphResult(), GraphicsResult::Ok);
  }
  // Collects the points whose pixel is not 0, so anything drawn in colour 0 does not appear here.
  std::set<std::pair<int, int>> Set() const {
    std::set<std::pair<int, int>> points;
    for (int y = 0; y < Framebuffer::kHeight; ++y)
      for (int x = 0; x < Framebuffer::kWidth; ++x)
        if (platform.framebuffer.At(x, y) != 0) points.insert({x, y});
    return points;
  }
};

struct DetectCase {
  Adapter adapter;
  bool canShow;
  int driver;
};

TEST(Graphics, DetectsByTheAdapterAndTheConsole) {
  // A colour adapter is detected as kVga, although InitGraph refuses that driver with kVgaHi and
  // Start uses kCga. Without a console that can show graphics, the adapter makes no difference.
  for (DetectCase c : {DetectCase{Adapter::Colour, true, kVga},
                       DetectCase{Adapter::Colour, false, kDriverNotDetected},
                       DetectCase{Adapter::Monochrome, true, kHercMono},
                       DetectCase{Adapter::Monochrome, false, kDriverNotDetected},
                       DetectCase{Adapter::None, true, kDriverNotDetected}}) {
    Rig r(c.adapter, c.canShow);
    int driver = 99, mode = 99;
    r.g.DetectGraph(driver, mode);
    EXPECT_EQ(driver, c.driver) << int(c.adapter) << c.canShow;
    EXPECT_EQ(r.g.GraphResult(),
              c.driver == kDriverNotDetected ? GraphicsResult::NotDetected : GraphicsResult::Ok);
  }
}

TEST(Graphics, InitStartsAFreshPicture) {
  Rig r;
  // Old pixels and an old palette are put in first, so the checks below fail if InitGraph keeps
  // either.
  r.platform.framebuffer.pixels.fill(2);
  r.platform.framebuffer.palette = {4, 4, 4, 4};
  r.Start();
  EXPECT_TRUE(r.platform.display.graphicsMode);
  EXPECT_TRUE(r.Set().empty());
  EXPECT_EQ(r.platform.framebuffer.palette, (std::array<uint8_t, 4>{0, 11, 13, 15}));
  EXPECT_EQ(r.g.GetColor(), 3);
  EXPECT_EQ(r.g.GetBkColor(), 0);
  EXPECT_EQ(r.g.GetMaxX(), 319);
  EXPECT_EQ(r.g.GetMaxY(), 199);
  EXPECT_EQ(r.g.TextHeight(), 8);
}

struct InitCase {
  Adapter adapter;
  bool canShow;
  int driver, mode;
  GraphicsResult result;
};

TEST(Graphics, InitReportsWhatFails) {
  // The driver and mode are wrong in the first two cases; in the last two they are the pair Start
  // uses, and the console or the adapter is what fails.
  for (InitCase c :
       {InitCase{Adapter::Colour, true, kVga, kVgaHi, GraphicsResult::InvalidDriver},
        InitCase{Adapter::Colour, true, kCga, 0, GraphicsResult::InvalidMode},
        InitCase{Adapter::Colour, false, kCga, kCgaC1, GraphicsResult::NotDetected},
        InitCase{Adapter::Monochrome, true, kCga, kCgaC1, GraphicsResult::NotDetected}}) {
    Rig r(c.adapter, c.canShow);
    r.g.InitGraph(c.driver, c.mode, "");
    EXPECT_EQ(r.g.GraphResult(), c.result) << c.driver << "/" << c.mode;
    EXPECT_EQ(r.g.GraphResult(), GraphicsResult::Ok) << "the result is read once";
    EXPECT_FALSE(r.platform.display.graphicsMode);
  }
}

TEST(Graphics, NothingIsDrawnBeforeInit) {
  Rig r;
  r.g.PutPixel(5, 5, 2);
  EXPECT_EQ(r.g.GraphResult(), GraphicsResult::NoInitGraph);
  r.g.Line(0, 0, 10, 10);
  r.g.OutTextXY(0, 0, "A");
  EXPECT_TRUE(r.Set().empty());
  r.g.CloseGraph();
  EXPECT_EQ(r.g.GraphResult(), GraphicsResult::NoInitGraph);
}

TEST(Graphics, OnlyTheBackgroundEntryOfThePaletteChanges) {
  Rig r;
  r.Start();
  // Colour 0 is in range, so the error comes from entry 3; the same call on entry 0 is accepted
  // with colour 4.
  r.g.SetPalette(3, 0);
  EXPECT_EQ(r.g.GraphResult(), GraphicsResult::Error);
  r.g.SetPalette(0, 4);
  EXPECT_EQ(r.g.GraphResult(), GraphicsResult::Ok);
  EXPECT_EQ(r.platform.framebuffer.palette, (std::array<uint8_t, 4>{4, 11, 13, 15}));
  r.g.SetBkColor(1);
  EXPECT_EQ(r.g.GetBkColor(), 1);
  r.g.SetBkColor(16);  // not a colour: ignored
  r.g.SetPalette(0, -1);
  EXPECT_EQ(r.g.GraphResult(), GraphicsResult::Error);
  // Still 1 from SetBkColor(1): neither 16 nor -1 reached the entry.
  EXPECT_EQ(r.platform.framebuffer.palette[0], 1);
}

TEST(Graphics, PixelsOutsideThePictureOrItsColoursAreNotDrawn) {
  Rig r;
  r.Start();
  r.g.PutPixel(0, 0, 1);
  r.g.PutPixel(319, 199, 3);
  // The first four points lie one step past each edge of the 320x200 picture; the last is far
  // outside on both axes.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {320, 0}, {0, 200}, {100000, -100000}})
    r.g.PutPixel(x, y, 2);
  // Pixel colours run from 0 to 3, so 4 and -1 are one step out at either end. Cut to two bits, -1
  // would become 3 and show up in Set.
  r.g.PutPixel(10, 10, 4);
  r.g.PutPixel(10, 11, -1);
  EXPECT_EQ(r.Set(), (std::set<std::pair<int, int>>{{0, 0}, {319, 199}}));
  EXPECT_EQ(r.g.GetPixel(0, 0), 1);
  EXPECT_EQ(r.g.GetPixel(319, 199), 3);
  EXPECT_EQ(r.g.GetPixel(-5, 3), 0);
}

TEST(Graphics, ClearViewPortBlanksThePicture) {
  Rig r;
  r.Start();
  r.g.Line(0, 0, 319, 199);
  r.g.ClearViewPort();
  EXPECT_TRUE(r.Set().empty());
}

struct LineCase {
  int x1, y1, x2, y2;
};

// A line is one pixel per step along its longer axis, both ends included,
// each within half a pixel of the exact line.
TEST(Graphics, LinesAreUnbrokenAndStraight) {
  // The cases cover the four sides of a rectangle, a single point, one shallow line in both
  // directions, steep and leftward lines, and an exact diagonal.
  for (LineCase c : {LineCase{0, 0, 313, 0},
                     {313, 0, 313, 199},
                     {313, 199, 0, 199},
                     {0, 199, 0, 0},
                     {10, 10, 10, 10},
                     {0, 0, 7, 3},
                     {7, 3, 0, 0},
                     {5, 40, 8, 2},
                     {100, 50, 30, 71},
                     {20, 20, 60, 60}}) {
    Rig r;
    r.Start();
    r.g.SetColor(1);
    r.g.Line(c.x1, c.y1, c.x2, c.y2);
    auto set = r.Set();
    int dx = std::abs(c.x2 - c.x1), dy = std::abs(c.y2 - c.y1);
    std::string name = std::to_string(c.x1) + "," + std::to_string(c.y1) + "-" +
                       std::to_string(c.x2) + "," + std::to_string(c.y2);
    // From 5,40 to 8,2 dx is 3 and dy is 38, so 39 different pixels are expected.
    EXPECT_EQ(set.size(), static_cast<size_t>(std::max(dx, dy) + 1)) << name;
    EXPECT_TRUE(set.count({c.x1, c.y1})) << name;
    EXPECT_TRUE(set.count({c.x2, c.y2})) << name;
    for (auto [x, y] : set) {
      EXPECT_EQ(r.platform.framebuffer.At(x, y), 1);
      // The distance is measured across the longer axis. For 0,0 to 7,3 at x = 3 the exact y is
      // about 1.29, so only y = 1 passes. A single point has dx and dy 0 and skips both branches,
      // which would otherwise divide by zero.
      if (dx >= dy && dx > 0) {
        double exact = c.y1 + double(c.y2 - c.y1) * (x - c.x1) / (c.x2 - c.x1);
        EXPECT_LE(std::abs(y - exact), 0.5) << name << " at " << x;
      } else if (dy > 0) {
        double exact = c.x1 + double(c.x2 - c.x1) * (y - c.y1) / (c.y2 - c.y1);
        EXPECT_LE(std::abs(x - exact), 0.5) << name << " at " << y;
      }
    }
  }
}

TEST(Graphics, LinesAreCutAtTheEdges) {
  Rig r;
  r.Start();
  // Of columns -10 to 10 only 0 to 10 remain, and of 315 to 330 only 315 to 319; the visible part
  // must not shift.
  r.g.Line(-10, 5, 10, 5);
  r.g.Line(315, 198, 330, 198);
  std::set<std::pair<int, int>> expected;
  for (int x = 0; x <= 10; ++x) expected.insert({x, 5});
  for (int x = 315; x <= 319; ++x) expected.insert({x, 198});
  EXPECT_EQ(r.Set(), expected);
}

TEST(Graphics, FontHasLettersDigitsAndTheBlank) {
  std::string wanted = " ";
  for (char c = 'A'; c <= 'Z'; ++c) wanted += c;
  for (char c = 'a'; c <= 'z'; ++c) wanted += c;
  for (char c = '0'; c <= '9'; ++c) wanted += c;
  std::set<Glyph> seen;
  for (char c : wanted) {
    auto glyph = FontGlyph(static_cast<uint8_t>(c));
    ASSERT_TRUE(glyph) << c;
    if (c == ' ') {
      // The blank has a glyph with no pixel set, which differs from the nullopt of a character the
      // font lacks.
      EXPECT_EQ(*glyph, Glyph{});
      continue;
    }
    EXPECT_NE(*glyph, Glyph{}) << c;
    // Columns 0, 6 and 7 keep neighbouring characters apart.
    for (uint8_t row : *glyph) EXPECT_EQ(row & 0x83, 0) << c;
    // insert reports false when an equal glyph is already in the set, so two characters with the
    // same picture fail here.
    EXPECT_TRUE(seen.insert(*glyph).second) << c << " looks like another character";
  }
  EXPECT_FALSE(FontGlyph(0x01));
  EXPECT_FALSE(FontGlyph(0xDB));
}

TEST(Graphics, TextIsDrawnMagnifiedFromItsTopLeftCorner) {
  Rig r;
  r.Start();
  r.g.SetColor(2);
  // Magnification 2 makes each 8x8 cell 16x16, so two characters are 32 wide.
  r.g.SetTextStyle(kDefaultFont, kHorizDir, 2);
  r.g.OutTextXY(20, 20, "HI");
  EXPECT_EQ(r.g.TextWidth("HI"), 32);
  EXPECT_EQ(r.g.TextHeight(), 16);
  // Every set font pixel of H and I is a 2x2 square at its place; nothing
  // else is drawn.
  std::set<std::pair<int, int>> expected;
  for (int k = 0; k < 2; ++k) {
    Glyph glyph = *FontGlyph(k == 0 ? 'H' : 'I');
    for (int row = 0; row < 8; ++row)
      for (int column = 0; column < 8; ++column)
        if (glyph[row] & (0x80 >> column))
          for (int d = 0; d < 4; ++d)
            expected.insert({20 + 16 * k + 2 * column + d % 2, 20 + 2 * row + d / 2});
  }
  EXPECT_EQ(r.Set(), expected);
  // The H: two stems, rows 1-6 of the font, joined in the middle.
  for (int y = 22; y <= 33; ++y) {
    // x = 22 is the left half of font column 1 and x = 31 the right half of column 5; y runs from
    // the top of row 1 to the bottom of row 6. The bar at y = 26 is the top of row 3.
    EXPECT_EQ(r.platform.framebuffer.At(22, y), 2) << y;
    EXPECT_EQ(r.platform.framebuffer.At(31, y), 2) << y;
  }
  for (int x = 22; x <= 31; ++x) EXPECT_EQ(r.platform.framebuffer.At(x, 26), 2) << x;
  EXPECT_EQ(r.platform.framebuffer.At(20, 20), 0);
}

TEST(Graphics, CharactersTheFontLacksLeaveTheirCellEmpty) {
  Rig r;
  r.Start();
  r.g.OutTextXY(0, 0, "\x01I");
  auto set = r.Set();
  ASSERT_FALSE(set.empty());
  for (auto [x, y] : set) EXPECT_GE(x, 8);
}

TEST(Graphics, TextStyleRefusesWhatItCannotDraw) {
  Rig r;
  r.Start();
  // Size 3 gives a height of 24. The two refused calls ask for size 5, so a height of 40 would
  // show that one of them took effect.
  r.g.SetTextStyle(kDefaultFont, kHorizDir, 3);
  r.g.SetTextStyle(1, kHorizDir, 5);
  EXPECT_EQ(r.g.GraphResult(), GraphicsResult::InvalidFont);
  r.g.SetTextStyle(kDefaultFont, 1, 5);
  EXPECT_EQ(r.g.GraphResult(), GraphicsResult::Error);
  EXPECT_EQ(r.g.TextHeight(), 24);
  // Sizes out of range are brought to the nearest limit: 0 acts as 1 and 99 as 10.
  r.g.SetTextStyle(kDefaultFont, kHorizDir, 0);
  EXPECT_EQ(r.g.TextHeight(), 8);
  r.g.SetTextStyle(kDefaultFont, kHorizDir, 99);
  EXPECT_EQ(r.g.TextHeight(), 80);
}

TEST(Graphics, TextIsCutAtTheEdges) {
  Rig r;
  r.Start();
  r.g.SetTextStyle(kDefaultFont, kHorizDir, 4);
  r.g.OutTextXY(300, 190, "W");
  r.g.OutTextXY(-20, -20, "W");
  // At size 4 the cell is 32 pixels square, so one starting at -20 reaches only to 11.
  for (auto [x, y] : r.Set()) EXPECT_TRUE((x >= 300 && y >= 190) || (x < 12 && y < 12));
}

TEST(Graphics, CloseShowsTheTextPageAgain) {
  Rig r;
  r.platform.text.Write("text under the picture");
  // A copy, not a reference, so a change made to the page while the picture is up would be
  // noticed.
  Page before = r.platform.video.Active();
  r.Start();
  r.g.Line(0, 0, 50, 50);
  r.g.CloseGraph();
  EXPECT_EQ(r.g.GraphResult(), GraphicsResult::Ok);
  EXPECT_FALSE(r.platform.display.graphicsMode);
  EXPECT_TRUE(r.platform.video.Active() == before);
}

}  // namespace
}  // namespace tessavar::platform
