#pragma once
// The bottom-line message, the wait for a key, and the direct display
// control: the text cursor and the picture on or off.
#include <cstdint>
#include <string_view>

#include "platform/pc/keys.h"
#include "screen/screen.h"

namespace tessavar::screen {

// Centred on line 25; the current window and cursor are kept.
void ShowBottomMessage(Screen& s, std::string_view text);
// Reads one whole key: a plain key's code, or an extended key's scan code,
// so that no half of a key is left for the next read.
platform::KeyPress ReadWholeKey(Screen& s);
// The same for a screen that takes digits as text: a digit typed soon after
// Esc stays a digit instead of becoming a function key.
platform::KeyPress ReadTextKey(Screen& s);
// Waits for any key and discards all of it.
void WaitForKey(Screen& s);
void HideCursor(Screen& s);
// The cursor shape of that adapter's display: the colour one for
// Adapter::Colour, the monochrome one otherwise.
void SetCursorShape(Screen& s, platform::Adapter adapter);
// Turns the picture on or off.
void SetDisplayEnabled(Screen& s, bool on);

}  // namespace tessavar::screen
