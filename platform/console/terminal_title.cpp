/*
 * Judges by the terminal's type whether its title can be borrowed, and builds the escape strings
 * that save, set and restore it; callers do the writing.
 */
#include "platform/console/terminal_title.h"

namespace tessavar::platform {

bool TerminalKeepsTitles(std::string_view term, bool insideTmux) {
  // Emulators that answer to xterm's title stack, by their TERM names.
  constexpr std::string_view kFamilies[] = {"xterm", "rxvt",    "tmux",    "alacritty",
                                            "kitty", "foot",    "wezterm", "vte",
                                            "gnome", "konsole", "putty",   "contour"};
  for (std::string_view family : kFamilies)
    if (term.starts_with(family)) return true;
  return insideTmux && term.starts_with("screen");
}

std::string TitleSetSequence(std::string_view title) {
  std::string out = "\x1b[22;2t\x1b]2;";
  // Control bytes are dropped, as a BEL or ESC in title would end the sequence early; the cast
  // keeps UTF-8 bytes.
  for (char c : title)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
  out += '\x07';
  return out;
}

std::string TitleRestoreSequence() {
  return "\x1b[23;2t";
}

}  // namespace tessavar::platform
