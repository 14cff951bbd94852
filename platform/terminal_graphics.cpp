#include "platform/terminal_graphics.h"

#include <cstddef>

namespace tessavar::platform {

// Placeholder until the picture renderer lands: blank cells.
std::vector<GraphicsCell> RenderFramebuffer(const Framebuffer&, int columns, int rows) {
  return std::vector<GraphicsCell>(static_cast<size_t>(columns) * rows);
}

}  // namespace tessavar::platform
