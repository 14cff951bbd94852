#pragma once
// The MAIN MENU.
#include <cstdint>

#include "screen/screen.h"

namespace tessavar::shell {

enum class MainMenuChoice : uint8_t { Standard = 0, Customer = 1, DataBook = 2, Leave = 4 };

// Returns the user's choice: one of the three items, or Leave after F3.
MainMenuChoice RunMainMenu(screen::Screen& s);

}  // namespace tessavar::shell
