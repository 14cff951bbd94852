#pragma once
// A screen on the headless console, for tests of screens and the toolkit.
#include "platform/console/headless_console.h"
#include "platform/pc/platform.h"
#include "screen/screen.h"
#include "screen/windows.h"

namespace tessavar::testing {

struct HeadlessScreen {
  explicit HeadlessScreen(platform::Adapter adapter = platform::Adapter::Colour)
      : console(adapter), platform(console, platform::FileSystem(".")), screen(platform) {
    screen::DetectDisplay(screen);
  }
  platform::HeadlessConsole console;
  platform::Platform platform;
  screen::Screen screen;
  const platform::Page& page() { return screen.page(); }
};

}  // namespace tessavar::testing
