#include "platform/console/terminal_graphics.h"

#include <array>
#include <cstddef>

namespace tessavar::platform {
namespace {

// Each cell shows 2x2 sub-pixels with a quadrant glyph; bit 0 top left,
// bit 1 top right, bit 2 bottom left, bit 3 bottom right, set where the
// glyph shows its foreground colour.
constexpr std::array<char32_t, 16> kQuadrants{
    U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
    U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', U'\u2588',
};

// How much of a sub-pixel's block of picture pixels each text colour covers.
struct Coverage {
  std::array<int, 16> pixels{};
  int total = 0;
};

// The rows (or columns) of the picture that sub-pixel index i of count
// covers: [first, last). Shrinking, a sub-pixel covers a block; growing,
// each covers the one picture pixel it falls on.
void Span(int i, int count, int size, int& first, int& last) {
  first = i * size / count;
  last = (i + 1) * size / count;
  if (last <= first) last = first + 1;
}

Coverage Cover(const Framebuffer& picture, int sx, int sy, int subColumns, int subRows) {
  int x0, x1, y0, y1;
  Span(sx, subColumns, Framebuffer::kWidth, x0, x1);
  Span(sy, subRows, Framebuffer::kHeight, y0, y1);
  Coverage c;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) ++c.pixels[picture.palette[picture.At(x, y) & 3] & 0x0F];
  c.total = (x1 - x0) * (y1 - y0);
  return c;
}

// The colour a sub-pixel shows: thin lines and strokes must survive the
// shrinking, so a colour other than the background wins when it covers at
// least a quarter of the block.
uint8_t SubPixelColour(const Coverage& c, uint8_t background) {
  int best = -1;
  for (int colour = 0; colour < 16; ++colour) {
    if (colour == background || c.pixels[colour] == 0) continue;
    if (best < 0 || c.pixels[colour] > c.pixels[best]) best = colour;
  }
  if (best >= 0 && c.pixels[best] * 4 >= c.total) return static_cast<uint8_t>(best);
  return background;
}

// The cell's colour when every picture pixel its four sub-pixels cover has
// the same colour number, as most of a picture's cells do; -1 otherwise.
int UniformColour(const Framebuffer& picture, int column, int row, int subColumns, int subRows) {
  int x0, x1, y0, y1, unused;
  Span(column * 2, subColumns, Framebuffer::kWidth, x0, unused);
  Span(column * 2 + 1, subColumns, Framebuffer::kWidth, unused, x1);
  Span(row * 2, subRows, Framebuffer::kHeight, y0, unused);
  Span(row * 2 + 1, subRows, Framebuffer::kHeight, unused, y1);
  const uint8_t first = picture.At(x0, y0);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (picture.At(x, y) != first) return -1;
  return picture.palette[first & 3] & 0x0F;
}

GraphicsCell MakeCell(const std::array<Coverage, 4>& cover, uint8_t background) {
  std::array<uint8_t, 4> shown{};
  std::array<int, 16> count{};
  std::array<int, 16> pixels{};
  for (int q = 0; q < 4; ++q) {
    shown[q] = SubPixelColour(cover[q], background);
    ++count[shown[q]];
    for (int colour = 0; colour < 16; ++colour) pixels[colour] += cover[q].pixels[colour];
  }
  // The two colours shown by most sub-pixels, then covering most pixels.
  auto better = [&](int a, int b) {
    return count[a] != count[b] ? count[a] > count[b] : pixels[a] > pixels[b];
  };
  int first = -1, second = -1;
  for (int colour = 0; colour < 16; ++colour) {
    if (count[colour] == 0) continue;
    if (first < 0 || better(colour, first)) {
      second = first;
      first = colour;
    } else if (second < 0 || better(colour, second)) {
      second = colour;
    }
  }
  if (second < 0) {
    auto c = static_cast<uint8_t>(first);
    return GraphicsCell{.glyph = U' ', .foreground = c, .background = c};
  }
  // The picture's background stays the cell's background where it is one
  // of the two; else the more common colour is.
  int back = second == background ? second : first;
  int fore = back == first ? second : first;
  unsigned pattern = 0;
  for (int q = 0; q < 4; ++q) {
    int colour = shown[q];
    if (colour != fore && colour != back) {
      // A third colour: whichever of the two covers more of this block.
      colour = cover[q].pixels[fore] >= cover[q].pixels[back] ? fore : back;
    }
    if (colour == fore) pattern |= 1u << q;
  }
  return GraphicsCell{.glyph = kQuadrants[pattern],
                      .foreground = static_cast<uint8_t>(fore),
                      .background = static_cast<uint8_t>(back)};
}

}  // namespace

std::vector<GraphicsCell> RenderFramebuffer(const Framebuffer& picture, int columns, int rows) {
  if (columns <= 0 || rows <= 0) return {};
  std::vector<GraphicsCell> cells(static_cast<size_t>(columns) * rows);
  const int subColumns = columns * 2, subRows = rows * 2;
  const auto background = static_cast<uint8_t>(picture.palette[0] & 0x0F);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // One colour throughout: a blank in that colour, as MakeCell would find.
      if (int colour = UniformColour(picture, column, row, subColumns, subRows); colour >= 0) {
        auto c = static_cast<uint8_t>(colour);
        cells[static_cast<size_t>(row) * columns + column] = GraphicsCell{U' ', c, c};
        continue;
      }
      std::array<Coverage, 4> cover;
      for (int q = 0; q < 4; ++q)
        cover[q] = Cover(picture, column * 2 + (q & 1), row * 2 + (q >> 1), subColumns, subRows);
      cells[static_cast<size_t>(row) * columns + column] = MakeCell(cover, background);
    }
  }
  return cells;
}

}  // namespace tessavar::platform
