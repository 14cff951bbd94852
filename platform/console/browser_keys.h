#pragma once
// Keys from a web page to PC key codes: a KeyboardEvent's key name with its
// modifiers, and clicks on the function-key bar of line 25.
#include <optional>
#include <string_view>

#include "platform/pc/keys.h"
#include "platform/pc/video_memory.h"

namespace tessavar::platform {

struct BrowserModifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
  bool meta = false;
};

// The PC key of a KeyboardEvent.key ("F1", "ArrowUp", "Enter", "a", "µ" as
// UTF-8, ...); nullopt for a key the program does not use, which the page
// leaves to the browser (Ctrl-C copies, F11 and F12 stay the browser's).
std::optional<KeyPress> KeyOfBrowserKey(std::string_view key, BrowserModifiers modifiers);

// The key of the function-key bar entry ("F1-HELP", "<esc>Previous Screen")
// under a column (1-80) of line 25 of the page; nullopt between entries.
std::optional<KeyPress> KeyOfKeyBarClick(const Page& page, int column);

}  // namespace tessavar::platform
