#pragma once
// The MAIN MENU.
#include <cstdint>

#include "screen/screen.h"

namespace tessavar::shell {

inline constexpr uint8_t kChoiceStandard = 0;
inline constexpr uint8_t kChoiceCustomer = 1;
inline constexpr uint8_t kChoiceDataBook = 2;
inline constexpr uint8_t kChoiceLeave = 4;

// Returns the user's choice; with goToCustomer set it is cleared and the
// customer choice returned at once, drawing nothing.
uint8_t RunMainMenu(screen::Screen& s, bool& goToCustomer);

}  // namespace tessavar::shell
