#pragma once
// The escape string that takes a terminal out of the full screen without
// ncurses (for a crash): attributes off, cursor normal, keypad back to normal
// mode, the main screen back. Built from the terminal's own capabilities.
#include <string>
#include <string_view>

namespace tessavar::platform {

// A terminfo string without its padding delays ("$<2>", "$<5*/>").
std::string WithoutPadding(std::string_view capability);

// The capabilities in the order they are to be sent; absent ones are empty.
std::string RestoreString(std::string_view exitAttributes, std::string_view normalCursor,
                          std::string_view keypadOff, std::string_view exitFullScreen);

}  // namespace tessavar::platform
