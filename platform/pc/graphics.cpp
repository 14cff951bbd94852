/*
 * Draws pixels, lines and bitmap text into the platform's framebuffer as colour numbers, which the
 * palette beside it turns into shown colours. InitGraph raises display.graphicsMode; without it
 * the drawing calls change nothing and leave NoInitGraph in result_. Lines, text and single pixels
 * all end in Plot, which does the clipping. A failure stays in result_ through later successful
 * drawing, until GraphResult takes it or InitGraph or another failure overwrites it.
 */
#include "platform/pc/graphics.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/pc/graphics_font.h"

namespace tessavar::platform {
namespace {

// What the CGA shows in mode CGAC1: the background, then palette 1.
constexpr std::array<uint8_t, 4> kCgaPalette1{0, 11, 13, 15};
constexpr int kMaxCharSize = 10;

}  // namespace

void Graphics::DetectGraph(int& driver, int& mode) {
  driver = kDriverNotDetected;
  mode = 0;
  if (p_.console.CanShowGraphics()) {
    switch (p_.video.adapter) {
      case Adapter::Colour:
        driver = kVga;
        mode = kVgaHi;
        break;
      case Adapter::Monochrome:
        driver = kHercMono;
        mode = kHercMonoHi;
        break;
      case Adapter::None:
        break;
    }
  }
  // Success writes nothing here, so an earlier failure is still there for GraphResult.
  if (driver == kDriverNotDetected) result_ = GraphicsResult::NotDetected;
}

void Graphics::InitGraph(int driver, int mode, std::string_view) {
  // Each check returns before the picture is touched, so a refused call leaves a picture that is
  // already up as it was.
  if (driver != kCga) {
    result_ = GraphicsResult::InvalidDriver;
    return;
  }
  if (p_.video.adapter != Adapter::Colour || !p_.console.CanShowGraphics()) {
    result_ = GraphicsResult::NotDetected;
    return;
  }
  if (mode != kCgaC1) {
    result_ = GraphicsResult::InvalidMode;
    return;
  }
  p_.framebuffer.pixels.fill(0);
  p_.framebuffer.palette = kCgaPalette1;
  p_.display.graphicsMode = true;
  colour_ = GetMaxColor();
  charSize_ = 1;
  result_ = GraphicsResult::Ok;
}

GraphicsResult Graphics::GraphResult() {
  GraphicsResult result = result_;
  result_ = GraphicsResult::Ok;
  return result;
}

void Graphics::CloseGraph() {
  if (!Up()) {
    result_ = GraphicsResult::NoInitGraph;
    return;
  }
  p_.display.graphicsMode = false;
}

void Graphics::ClearViewPort() {
  if (!Up()) {
    result_ = GraphicsResult::NoInitGraph;
    return;
  }
  p_.framebuffer.pixels.fill(0);
}

void Graphics::SetPalette(int entry, int colour) {
  if (!Up()) {
    result_ = GraphicsResult::NoInitGraph;
    return;
  }
  if (entry != 0 || colour < 0 || colour > 15) {
    result_ = GraphicsResult::Error;
    return;
  }
  // Pixels keep their number 0; only the colour it shows as changes, so nothing is redrawn.
  p_.framebuffer.palette[0] = static_cast<uint8_t>(colour);
}

void Graphics::SetBkColor(int colour) {
  if (!Up()) {
    result_ = GraphicsResult::NoInitGraph;
    return;
  }
  // Unlike SetPalette, a colour out of range is ignored without setting a result.
  if (colour >= 0 && colour <= 15) p_.framebuffer.palette[0] = static_cast<uint8_t>(colour);
}

int Graphics::GetBkColor() const {
  return p_.framebuffer.palette[0];
}

void Graphics::SetColor(int colour) {
  if (colour >= 0 && colour <= GetMaxColor()) colour_ = colour;
}

void Graphics::Plot(int x, int y, int colour) {
  // Without the test on x, a point at x = 320 in row 0 would land on the first pixel of row 1.
  if (x < 0 || y < 0 || x > GetMaxX() || y > GetMaxY()) return;
  p_.framebuffer.pixels[y * Framebuffer::kWidth + x] = static_cast<uint8_t>(colour);
}

void Graphics::PutPixel(int x, int y, int colour) {
  if (!Up()) {
    result_ = GraphicsResult::NoInitGraph;
    return;
  }
  if (colour >= 0 && colour <= GetMaxColor()) Plot(x, y, colour);
}

int Graphics::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x > GetMaxX() || y > GetMaxY()) return 0;
  return p_.framebuffer.At(x, y);
}

void Graphics::Line(int x1, int y1, int x2, int y2) {
  if (!Up()) {
    result_ = GraphicsResult::NoInitGraph;
    return;
  }
  // Bresenham: every point of the line, both ends included, one pixel a
  // step along the longer axis.
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  // From (0,0) to (3,1), dx is 3, dy is -1 and error starts at 2; the points are (0,0), (1,0),
  // (2,1), (3,1).
  int error = dx + dy;
  for (;;) {
    Plot(x1, y1, colour_);
    if (x1 == x2 && y1 == y2) break;
    // Taken before either step, so both tests judge the same error and both may pass, which gives
    // a diagonal move.
    int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

void Graphics::SetTextStyle(int font, int direction, int charSize) {
  if (font != kDefaultFont) {
    result_ = GraphicsResult::InvalidFont;
    return;
  }
  if (direction != kHorizDir) {
    result_ = GraphicsResult::Error;
    return;
  }
  charSize_ = std::clamp(charSize, 1, kMaxCharSize);
}

void Graphics::OutTextXY(int x, int y, std::string_view text) {
  if (!Up()) {
    result_ = GraphicsResult::NoInitGraph;
    return;
  }
  const int cell = kGlyphSize * charSize_;
  for (size_t i = 0; i < text.size(); ++i) {
    auto glyph = FontGlyph(static_cast<uint8_t>(text[i]));
    if (!glyph) continue;
    // Counted from the index, so a character without a glyph still takes up its cell.
    int left = x + static_cast<int>(i) * cell;
    for (int row = 0; row < kGlyphSize; ++row) {
      for (int column = 0; column < kGlyphSize; ++column) {
        // The highest bit of a row is its leftmost pixel.
        if (!((*glyph)[row] & (0x80 >> column))) continue;
        // At size 2, font column 3 fills x offsets 6 and 7 of the cell.
        for (int dy = 0; dy < charSize_; ++dy)
          for (int dx = 0; dx < charSize_; ++dx)
            Plot(left + column * charSize_ + dx, y + row * charSize_ + dy, colour_);
      }
    }
  }
}

int Graphics::TextWidth(std::string_view text) const {
  return static_cast<int>(text.size()) * kGlyphSize * charSize_;
}

int Graphics::TextHeight() const {
  return kGlyphSize * charSize_;
}

}  // namespace tessavar::platform
