#pragma once
// Terminal input to PC key codes: one table from the ncurses key codes to
// scan codes, the raw sequences that terminals send but terminfo may not list
// (taught to ncurses with define_key), and the characters typed.
#include <optional>
#include <span>
#include <string_view>

#include "platform/pc/keys.h"

namespace tessavar::platform {

// What one piece of terminal input means to the program.
struct TerminalInput {
  enum class Kind { Ignored, Key, Break, Repaint, Suspend };
  Kind kind = Kind::Ignored;
  KeyPress key;

  bool operator==(const TerminalInput&) const = default;
};

// A typed character (as get_wch gives it): control codes, ASCII, and other
// characters through code page 437; characters the code page lacks are
// ignored. Ctrl-C (3) is the break key, Ctrl-L (12) asks for the screen to
// be drawn anew, Ctrl-Z (26) is the suspend key.
TerminalInput InputOfCharacter(char32_t character);

// An ncurses key code (KEY_F(1), KEY_UP, ...); codes without a PC key are
// ignored.
TerminalInput InputOfKeyCode(int code);

// A raw byte sequence and the ncurses key code it stands for.
struct KeySequence {
  std::string_view bytes;
  int code;
};

// The sequences of xterm, the Linux console, rxvt and tmux for the keys the
// program uses, to be defined where the terminal's own description lacks them;
// and Esc with a digit (as Alt with a digit sends it) for F1-F10, 0 for F10,
// on keyboards without function keys.
std::span<const KeySequence> ExtraKeySequences();

// The ncurses key code of a raw sequence from ExtraKeySequences.
std::optional<int> KeyCodeOfSequence(std::string_view bytes);

// How long to wait after Esc for the rest of a key's sequence, in
// milliseconds: the ESCDELAY variable's whole number when it is one (up to
// 10 seconds), else 25.
inline constexpr int kDefaultEscapeDelayMs = 25;
int EscapeDelayOf(const char* variable);

}  // namespace tessavar::platform
