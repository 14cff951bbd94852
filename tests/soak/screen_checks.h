#pragma once
// What every screen of the program must look like whatever keys led to it,
// and which screen it is. Read from the video memory of a program on the
// headless console while it waits for a key.
#include <optional>
#include <string>

#include "platform/pc/video_memory.h"

namespace tessavar::soak {

// The screens a soak tells apart, for counting which were reached.
std::string ScreenName(const platform::Page& page);

class ScreenChecks {
 public:
  // The header of the first MAIN MENU becomes the header every later full
  // screen must show.
  // Empty when the memory is well formed; else what is wrong.
  std::string Check(const platform::VideoMemory& video, platform::Adapter adapter);

 private:
  std::string CheckPage(const platform::Page& page, bool colour);

  std::optional<platform::Page> header_;  // rows 1-5 of the first MAIN MENU
  // The last page found well formed: the same page again needs no checks.
  std::optional<platform::Page> lastGood_;
};

}  // namespace tessavar::soak
