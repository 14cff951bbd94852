#include "platform/terminal_console.h"

namespace tessavar::platform {

// Placeholder until the ncursesw backend lands.
std::unique_ptr<Console> CreateTerminalConsole(std::string& error) {
  error = "the terminal backend is not built yet";
  return nullptr;
}

}  // namespace tessavar::platform
