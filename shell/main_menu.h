#pragma once
// The MAIN MENU.
#include <cstdint>

#include "screen/screen.h"

namespace tessavar::shell {

// The three items, and leaving the program (F3).
enum class MainMenuChoice : uint8_t { Standard, Customer, DataBook, Leave };

// Returns the user's choice; with goToCustomer set it is cleared and the
// customer choice returned at once, drawing nothing.
MainMenuChoice RunMainMenu(screen::Screen& s, bool& goToCustomer);

}  // namespace tessavar::shell
