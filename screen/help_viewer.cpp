#include "screen/help.h"

#include "platform/keys.h"
#include "screen/windows.h"

namespace tessavar::screen {

// Placeholder until the help viewer lands: saves the area, waits for Esc and
// restores it.
const HelpPage& HelpPageText(uint8_t) {
  static const HelpPage empty{};
  return empty;
}

void ShowHelp(Screen& s, uint8_t) {
  ScreenImage image{};
  SaveBox(s, 15, 4, 65, 25, image);
  while (s.keyboard().ReadKey() != platform::key::kEsc) {
  }
  s.FullWindow();
  RestoreBox(s, 15, 4, 65, 25, image);
}

}  // namespace tessavar::screen
