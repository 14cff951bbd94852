#pragma once
// Terminal input to PC key codes: one table from the ncurses key codes to
// scan codes, the raw sequences that terminals send but terminfo may not list
// (taught to ncurses with define_key), and the characters typed.
#include <optional>
#include <span>
#include <string_view>

#include "platform/keys.h"

namespace tessavar::platform {

// What one piece of terminal input means to the program.
struct TerminalInput {
  enum class Kind { Ignored, Key, Break, Suspend };
  Kind kind = Kind::Ignored;
  KeyPress key;

  bool operator==(const TerminalInput&) const = default;
};

// A typed character (as get_wch gives it): control codes, ASCII, and other
// characters through code page 437; characters the code page lacks are
// ignored. Ctrl-C (3) is the break key, Ctrl-Z (26) the suspend key.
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
// program uses, to be defined where the terminal's own description lacks them.
std::span<const KeySequence> ExtraKeySequences();

// The ncurses key code of a raw sequence from ExtraKeySequences.
std::optional<int> KeyCodeOfSequence(std::string_view bytes);

}  // namespace tessavar::platform
