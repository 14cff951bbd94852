/*
 * Builds the platform's parts around one console and collects what that console is to show.
 */
#include "platform/pc/platform.h"

#include <utility>

namespace tessavar::platform {

// text reads video.adapter while it is built, so video must stay declared before it.
Platform::Platform(Console& c, FileSystem f)
    : console(c),
      video{.adapter = c.FittedAdapter()},
      text(video),
      keyboard(c, [this] { return Source(); }),
      files(std::move(f)) {}

DisplaySource Platform::Source() const {
  return DisplaySource{.video = &video,
                       .display = &display,
                       .framebuffer = &framebuffer,
                       .cursorColumn = text.CursorColumn(),
                       .cursorRow = text.CursorRow()};
}

}  // namespace tessavar::platform
