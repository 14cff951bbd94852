#pragma once
// The help viewer: F1 on any screen opens one of seven fixed pages in a
// window over the middle of the screen; Esc gives back the screen under it.
#include <array>
#include <cstdint>
#include <string_view>

#include "screen/screen.h"

namespace tessavar::screen {

inline constexpr int kHelpPageCount = 7;
inline constexpr int kHelpLines = 19;
using HelpPage = std::array<std::string_view, kHelpLines>;

// Page 0 MAIN MENU, 1 standard selection, 2 customer selection, 3 DATA BOOK
// MENU, 4 device name entry, 5 data book pages, 6 data sheets.
const HelpPage& HelpPageText(uint8_t page);

// Returns when Esc is pressed, with the screen as it was before the call.
void ShowHelp(Screen& s, uint8_t page);

}  // namespace tessavar::screen
