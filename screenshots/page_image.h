#pragma once
// Pictures of what the display shows: the 80x25 text page in the VGA colours
// and a console font's glyphs, or the 320x200 graphics picture doubled, both
// 640 pixels wide.
#include <cstdint>
#include <vector>

#include "platform/pc/framebuffer.h"
#include "platform/pc/video_memory.h"
#include "screenshots/psf_font.h"

namespace tessavar::screenshots {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // row by row, three bytes a pixel

  bool operator==(const Image&) const = default;
  // The colour at (x, y) as 0xRRGGBB.
  uint32_t At(int x, int y) const;
};

inline constexpr int kCellWidth = 8;

// Blinking cells are drawn as they look when shown.
Image DrawTextPage(const platform::Page& page, const FontChain& font);
Image DrawFramebuffer(const platform::Framebuffer& framebuffer);

}  // namespace tessavar::screenshots
