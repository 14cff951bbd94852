#include "shell/title_screen.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include <unistd.h>

#include "platform/console/headless_console.h"
#include "platform/pc/keys.h"
#include "testing/page_probe.h"

namespace tessavar::shell {
namespace {

using Cell = std::pair<int, int>;  // (column, row) of the logo
using Point = std::pair<int, int>;

constexpr int kX0 = 77, kY0 = 79;

// A folder holding a GHV.BIN written byte by byte: the byte of cell (c, r)
// at offset 2 + 46c + r.
class TitleFolder {
 public:
  TitleFolder() : dir_(tessavar::testing::MakeTempFolder("title")) {
    std::filesystem::create_directories(dir_);
  }
  ~TitleFolder() { std::filesystem::remove_all(dir_); }

  void WriteLogo(const std::map<Cell, uint8_t>& cells, size_t size = 3360) {
    std::vector<uint8_t> bytes(size, 0);
    for (auto [cell, value] : cells) {
      size_t at = 2 + 46 * cell.first + cell.second;
      if (at < size) bytes[at] = value;
    }
    std::ofstream out(dir_ / "GHV.BIN", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

struct Title {
  explicit Title(const TitleFolder& folder, platform::Adapter adapter = platform::Adapter::Colour,
                 bool graphics = true)
      : console(adapter, graphics),
        program(std::make_unique<Program>(console, platform::FileSystem(folder.dir()))) {}
  platform::HeadlessConsole console;
  std::unique_ptr<Program> program;

  const platform::Framebuffer& picture() const { return program->platform.framebuffer; }
  // The pixels of one colour inside the logo's reach (a corner pixel can
  // lie one pixel left of or above its cell).
  std::set<Point> LogoPixels(uint8_t colour) const {
    std::set<Point> points;
    for (int y = kY0 - 1; y <= kY0 + 2 * 45; ++y)
      for (int x = kX0 - 1; x <= kX0 + 2 * 65; ++x)
        if (picture().At(x, y) == colour) points.insert({x, y});
    return points;
  }
};

std::set<Point> Block(Cell cell) {
  int x = kX0 + 2 * cell.first, y = kY0 + 2 * cell.second;
  return {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
}

std::set<Point> Blocks(std::initializer_list<Cell> cells) {
  std::set<Point> points;
  for (Cell c : cells) points.merge(Block(c));
  return points;
}

TEST(TitleScreen, AnEmptyLogoLeavesOnlyTheNameAndTheBorder) {
  TitleFolder folder;
  folder.WriteLogo({});
  Title t(folder);
  ShowTitleScreen(*t.program);
  EXPECT_TRUE(t.program->graphicsTitle);
  EXPECT_TRUE(t.program->platform.display.graphicsMode);
  // Entry 3 stays white: only the background can change on this adapter.
  EXPECT_EQ(t.picture().palette, (std::array<uint8_t, 4>{1, 11, 13, 15}));
  EXPECT_EQ(t.console.pausedMilliseconds, 1000);

  const auto& f = t.picture();
  std::set<Point> border;
  for (int x = 0; x <= 313; ++x) border.insert({x, 0}), border.insert({x, 199});
  for (int y = 0; y <= 199; ++y) border.insert({0, y}), border.insert({313, y});
  int name = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      uint8_t colour = f.At(x, y);
      if (border.count({x, y})) {
        EXPECT_EQ(colour, 3) << x << "," << y;
      } else if (colour != 0) {
        // Everything else drawn is the name, 7 characters of 16x16 from (20, 20).
        EXPECT_EQ(colour, 3);
        EXPECT_TRUE(x >= 20 && x < 20 + 7 * 16 && y >= 20 && y < 36) << x << "," << y;
        ++name;
      }
    }
  EXPECT_GT(name, 0);
  // The stem of the H: font column 1, rows 1-6, magnified twice.
  for (int y = 22; y <= 33; ++y) EXPECT_EQ(f.At(22, y), 3) << y;
  EXPECT_TRUE(t.LogoPixels(2).empty());
}

TEST(TitleScreen, ASingleInkCellIsOneBlock) {
  TitleFolder folder;
  folder.WriteLogo({{{10, 5}, 1}});
  Title t(folder);
  ShowTitleScreen(*t.program);
  EXPECT_EQ(t.LogoPixels(2), Block({10, 5}));
  EXPECT_EQ(t.LogoPixels(2), (std::set<Point>{{97, 89}, {98, 89}, {97, 90}, {98, 90}}));
}

TEST(TitleScreen, TheFirstAndLastCellsLieAtTheCorners) {
  TitleFolder folder;
  folder.WriteLogo({{{0, 0}, 1}, {{64, 44}, 1}});
  Title t(folder);
  ShowTitleScreen(*t.program);
  EXPECT_EQ(t.LogoPixels(2), Blocks({{0, 0}, {64, 44}}));
  EXPECT_EQ(t.picture().At(77, 79), 2);
  EXPECT_EQ(t.picture().At(206, 168), 2);
}

// Three ink cells of a 2x2 square around a blank one: the blank cell gets
// the pixel of its corner inside the square. Only bytes of 1 count as
// neighbours; the cell that draws the corner may be any ink.
struct CornerCase {
  Cell blank;
  Cell two;     // the cell holding 2 instead of 1; {-1, -1} for none
  bool corner;  // whether the inner corner is drawn
};

void PrintTo(const CornerCase& c, std::ostream* out) {
  *out << "blank (" << c.blank.first << ", " << c.blank.second << "), 2 at (" << c.two.first << ", "
       << c.two.second << ")";
}

class InnerCorner : public ::testing::TestWithParam<CornerCase> {};

TEST_P(InnerCorner, FillsTheStep) {
  const CornerCase& c = GetParam();
  std::map<Cell, uint8_t> cells;
  std::vector<Cell> ink;
  for (Cell cell : {Cell{20, 20}, Cell{21, 20}, Cell{20, 21}, Cell{21, 21}})
    if (cell != c.blank) {
      cells[cell] = cell == c.two ? 2 : 1;
      ink.push_back(cell);
    }
  TitleFolder folder;
  folder.WriteLogo(cells);
  Title t(folder);
  ShowTitleScreen(*t.program);

  std::set<Point> expected;
  for (Cell cell : ink) expected.merge(Block(cell));
  // The blank cell's pixel nearest the square's centre.
  int x = kX0 + 2 * c.blank.first + (c.blank.first == 20 ? 1 : 0);
  int y = kY0 + 2 * c.blank.second + (c.blank.second == 20 ? 1 : 0);
  if (c.corner) expected.insert({x, y});
  EXPECT_EQ(t.LogoPixels(2), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, InnerCorner,
    ::testing::Values(
        // blank top left (drawn from the top right cell)
        CornerCase{{20, 20}, {-1, -1}, true}, CornerCase{{20, 20}, {21, 20}, true},
        CornerCase{{20, 20}, {20, 21}, false}, CornerCase{{20, 20}, {21, 21}, false},
        // blank top right (drawn from the bottom right cell)
        CornerCase{{21, 20}, {-1, -1}, true}, CornerCase{{21, 20}, {21, 21}, true},
        CornerCase{{21, 20}, {20, 20}, false}, CornerCase{{21, 20}, {20, 21}, false},
        // blank bottom left (drawn from the bottom right cell)
        CornerCase{{20, 21}, {-1, -1}, true}, CornerCase{{20, 21}, {21, 21}, true},
        CornerCase{{20, 21}, {20, 20}, false}, CornerCase{{20, 21}, {21, 20}, false},
        // blank bottom right (drawn from the top right cell)
        CornerCase{{21, 21}, {-1, -1}, true}, CornerCase{{21, 21}, {21, 20}, true},
        CornerCase{{21, 21}, {20, 20}, false}, CornerCase{{21, 21}, {20, 21}, false}));

TEST(TitleScreen, AByteOfTwoIsInkButNoNeighbour) {
  TitleFolder folder;
  folder.WriteLogo({{{30, 30}, 2}, {{31, 30}, 7}, {{30, 31}, 255}});
  Title t(folder);
  ShowTitleScreen(*t.program);
  EXPECT_EQ(t.LogoPixels(2), Blocks({{30, 30}, {31, 30}, {30, 31}}));
}

// A row of ink from the very first cell keeps "first" set: the first blank
// cell then paints its top-left pixel and wipes a corner set there from the
// row above; once a blank cell was met, or a corner was filled below-left,
// later blank cells leave it.
TEST(TitleScreen, OnlyTheFirstBlankCellPaintsItsTopLeftPixel) {
  std::map<Cell, uint8_t> row;
  for (int c = 0; c < 65; ++c) row[{c, 0}] = 1;
  row[{0, 1}] = 1;
  const Point corner{kX0 + 2, kY0 + 2};  // top left of cell (1, 1)
  struct Variant {
    std::map<Cell, uint8_t> changes;
    Point pixel;
    uint8_t colour;
  };
  const Variant variants[] = {
      {{}, corner, 0},
      {{{{64, 0}, 0}}, corner, 2},  // a blank cell before (1, 1)
      // cell (1, 0) fills a corner below-left; (2, 1) is blank
      {{{{1, 1}, 1}}, {kX0 + 4, kY0 + 2}, 2},
  };
  for (const Variant& v : variants) {
    auto cells = row;
    for (auto [cell, ink] : v.changes) cells[cell] = ink;
    TitleFolder folder;
    folder.WriteLogo(cells);
    Title t(folder);
    ShowTitleScreen(*t.program);
    EXPECT_EQ(t.picture().At(v.pixel.first, v.pixel.second), v.colour)
        << v.pixel.first << ", " << v.pixel.second;
  }
}

TEST(TitleScreen, TheLastRowReadsTheRowBelowAsNeighbour) {
  // Cells (4, 44) and (5, 44) ink, and row 45 of column 4, which is never
  // drawn: cell (5, 44) fills the corner below it.
  TitleFolder folder;
  folder.WriteLogo({{{4, 44}, 1}, {{5, 44}, 1}, {{4, 45}, 1}});
  Title t(folder);
  ShowTitleScreen(*t.program);
  std::set<Point> expected = Blocks({{4, 44}, {5, 44}});
  expected.insert({kX0 + 10, kY0 + 90});
  EXPECT_EQ(t.LogoPixels(2), expected);
}

TEST(TitleScreen, AShortLogoFileReadsItsMissingBytesAsBlank) {
  for (size_t size : {size_t{0}, size_t{1}, size_t{60}, size_t{3359}}) {
    TitleFolder folder;
    // Cell (1, 5) lies at offset 53, cell (64, 40) at 2988.
    folder.WriteLogo({{{1, 5}, 1}, {{64, 40}, 1}}, size);
    Title t(folder);
    ShowTitleScreen(*t.program);
    std::set<Point> expected;
    if (size > 53) expected.merge(Block({1, 5}));
    if (size > 2988) expected.merge(Block({64, 40}));
    EXPECT_EQ(t.LogoPixels(2), expected) << size;
    EXPECT_TRUE(t.program->graphicsTitle);
  }
}

TEST(TitleScreen, ClearsTheTextScreenFirst) {
  TitleFolder folder;
  folder.WriteLogo({});
  Title t(folder);
  t.program->platform.text.Write("left over");
  ShowTitleScreen(*t.program);
  EXPECT_EQ(testing::RowText(t.program->platform.video.Active(), 1), std::string(80, ' '));
}

TEST(TitleScreen, NoKeyIsRead) {
  TitleFolder folder;
  folder.WriteLogo({});
  Title t(folder);
  t.console.Press('x');
  ShowTitleScreen(*t.program);
  CloseTitleScreen(*t.program);
  EXPECT_EQ(t.console.KeysLeft(), 1u);
}

TEST(TitleScreen, CloseGoesBackToTheTextPage) {
  TitleFolder folder;
  folder.WriteLogo({{{3, 3}, 1}});
  Title t(folder);
  ShowTitleScreen(*t.program);
  platform::Page text = t.program->platform.video.Active();
  CloseTitleScreen(*t.program);
  const auto& p = t.program->platform;
  EXPECT_FALSE(p.display.graphicsMode);
  EXPECT_TRUE(p.display.pictureEnabled);
  for (uint8_t pixel : p.framebuffer.pixels) ASSERT_EQ(pixel, 0);
  EXPECT_TRUE(p.video.Active() == text);
}

void ExpectTextTitle(Title& t) {
  const auto& p = t.program->platform;
  const platform::Page& page = p.video.Active();
  EXPECT_FALSE(t.program->graphicsTitle);
  EXPECT_FALSE(p.display.graphicsMode);
  EXPECT_FALSE(p.display.cursorVisible);
  EXPECT_EQ(t.console.pausedMilliseconds, 1000);
  EXPECT_EQ(testing::RowText(page, 11, 20, 60), "\xC9" + std::string(39, '\xCD') + "\xBB");
  EXPECT_EQ(testing::RowText(page, 15, 20, 60), "\xC8" + std::string(39, '\xCD') + "\xBC");
  for (int row = 12; row <= 14; ++row) {
    EXPECT_EQ(testing::CharAt(page, 20, row), 0xBA);
    EXPECT_EQ(testing::CharAt(page, 60, row), 0xBA);
  }
  EXPECT_EQ(testing::RowText(page, 13, 21, 59), "   H a l v o r n" + std::string(23, ' '));
  EXPECT_EQ(testing::RowText(page, 12, 21, 59), std::string(39, ' '));
  for (int column : {20, 24, 36, 60})
    EXPECT_EQ(testing::Foreground(testing::AttrAt(page, column, 13)), 15);
  EXPECT_EQ(testing::Foreground(testing::AttrAt(page, 40, 11)), 15);
}

TEST(TitleScreen, ATerminalWithoutGraphicsShowsTheTextForm) {
  TitleFolder folder;
  folder.WriteLogo({{{1, 1}, 1}});
  Title t(folder, platform::Adapter::Colour, false);
  ShowTitleScreen(*t.program);
  ExpectTextTitle(t);
  for (uint8_t pixel : t.picture().pixels) ASSERT_EQ(pixel, 0);
}

TEST(TitleScreen, AMonochromeDisplayShowsTheTextForm) {
  TitleFolder folder;
  folder.WriteLogo({{{1, 1}, 1}});
  Title t(folder, platform::Adapter::Monochrome, true);
  ShowTitleScreen(*t.program);
  ExpectTextTitle(t);
  EXPECT_EQ(testing::RowText(t.program->platform.video.monochromePage, 13, 24, 36),
            "H a l v o r n");
}

}  // namespace
}  // namespace tessavar::shell
