#pragma once
// The terminal window's title while the program runs: set where the
// terminal type keeps a stack of titles (xterm and its kin, tmux), so that
// the user's own title comes back at the end.
#include <string>
#include <string_view>

namespace tessavar::platform {

inline constexpr std::string_view kWindowTitle = "Tessavar";

// Whether a terminal of this type (TERM) takes a title and gives the
// previous one back. A TERM of screen is tmux's when insideTmux.
bool TerminalKeepsTitles(std::string_view term, bool insideTmux);

// Saves the user's title on the terminal's stack, then sets title.
std::string TitleSetSequence(std::string_view title);
// Takes the saved title back off the stack.
std::string TitleRestoreSequence();

}  // namespace tessavar::platform
