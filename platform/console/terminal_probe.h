#pragma once
// What the terminal's description says, read before the full screen starts:
// the adapter to fit and whether pictures can be shown depend on it.
#include <optional>
#include <string>

namespace tessavar::platform {

struct TerminalTraits {
  int colours = 0;  // 0 when the terminal cannot set colours
};

// nullopt and error when TERM is unset or not in the terminfo database.
std::optional<TerminalTraits> ProbeTerminal(std::string& error);

}  // namespace tessavar::platform
