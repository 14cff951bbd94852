#pragma once
// The bottom-line message, the wait for a key, and the direct display
// control: the text cursor and the picture on or off.
#include <cstdint>
#include <string_view>

#include "screen/screen.h"

namespace tessavar::screen {

// Centred on line 25; the current window and cursor are kept.
void ShowBottomMessage(Screen& s, std::string_view text);
// Reads one key code and discards it (an extended key leaves its scan code).
void WaitForKey(Screen& s);
void HideCursor(Screen& s);
// 'C' for the colour display's shape, 'M' for the monochrome one.
void SetCursorShape(Screen& s, char kind);
// 1 turns the picture on, any other value off.
void SetDisplayEnabled(Screen& s, uint8_t on);

}  // namespace tessavar::screen
