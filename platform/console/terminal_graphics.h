#pragma once
// How the graphics picture shows on a terminal: the framebuffer scaled to a
// grid of terminal cells, each a glyph with two text colours.
#include <cstdint>
#include <vector>

#include "platform/pc/framebuffer.h"

namespace tessavar::platform {

struct GraphicsCell {
  char32_t glyph = U' ';
  uint8_t foreground = 0;  // text colour numbers 0-15
  uint8_t background = 0;
};

// columns x rows cells, row by row, that show the whole picture.
std::vector<GraphicsCell> RenderFramebuffer(const Framebuffer& picture, int columns, int rows);

}  // namespace tessavar::platform
