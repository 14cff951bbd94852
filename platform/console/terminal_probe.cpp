/*
 * Loads the terminfo description just long enough to learn whether the cursor can be moved and how
 * many colours can be set. Once setupterm has succeeded, each way out frees the description again.
 */
#include "platform/console/terminal_probe.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace tessavar::platform {
namespace {

bool HasString(const char* name) {
  const char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

}  // namespace

std::optional<TerminalTraits> ProbeTerminal(std::string& error) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    error = "the terminal type is not set (TERM)";
    return std::nullopt;
  }
  int status = 0;
  // Given a status pointer, setupterm returns its failure; with null it would print a message and
  // end the program.
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
    error = std::string("the terminal type '") + term + "' is not known to terminfo";
    return std::nullopt;
  }
  // Without cursor addressing (a "dumb" terminal) the page cannot be drawn.
  if (!HasString("cup")) {
    del_curterm(cur_term);
    error = std::string("the terminal type '") + term + "' cannot move the cursor";
    return std::nullopt;
  }
  TerminalTraits traits;
  int colours = tigetnum("colors");
  // tigetnum is negative when there is no count, and colours then stays 0.
  if (colours > 0 && (HasString("setaf") || HasString("setf"))) traits.colours = colours;
  del_curterm(cur_term);
  return traits;
}

}  // namespace tessavar::platform
