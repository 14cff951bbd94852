#pragma once
// How a modal screen ended: what its caller does next.
#include <cstdint>

namespace tessavar::screen {

enum class Outcome : uint8_t {
  Back,      // Esc, F4 or the screen's own end: the caller carries on
  MainMenu,  // F2: every screen up to the MAIN MENU ends
  Exit,      // F3: every screen ends and the program leaves
  Customer,  // C on the STANDARD SELECTION: on to the CUSTOMER SELECTION
};

// Whether the caller of a screen that ended so must end too.
constexpr bool EndsCaller(Outcome o) {
  return o == Outcome::MainMenu || o == Outcome::Exit;
}

}  // namespace tessavar::screen
