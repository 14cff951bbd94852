#pragma once
// What the display shows besides the text page: the hardware cursor, the
// picture on or off, and whether the graphics picture is up.
#include <cstdint>

namespace tessavar::platform {

struct DisplayState {
  bool cursorVisible = true;
  uint8_t cursorStart = 6;  // scan lines of the cursor shape
  uint8_t cursorEnd = 7;
  bool pictureEnabled = true;
  bool graphicsMode = false;
};

}  // namespace tessavar::platform
