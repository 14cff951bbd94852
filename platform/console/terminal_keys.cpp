#include "platform/console/terminal_keys.h"

#include <curses.h>

#include "platform/text/cp437.h"

namespace tessavar::platform {
namespace {

struct CodeKey {
  int code;
  KeyPress key;
};

constexpr KeyPress Ext(uint8_t scan) {
  return KeyPress::Extended(scan);
}

const CodeKey kCodeKeys[] = {
    {KEY_F(1), Ext(key::kF1)},
    {KEY_F(2), Ext(key::kF2)},
    {KEY_F(3), Ext(key::kF3)},
    {KEY_F(4), Ext(key::kF4)},
    {KEY_F(5), Ext(key::kF5)},
    {KEY_F(6), Ext(key::kF6)},
    {KEY_F(7), Ext(key::kF7)},
    {KEY_F(8), Ext(key::kF8)},
    {KEY_F(9), Ext(key::kF9)},
    {KEY_F(10), Ext(key::kF10)},
    {KEY_F(11), Ext(key::kF11)},
    {KEY_F(12), Ext(key::kF12)},
    {KEY_UP, Ext(key::kUp)},
    {KEY_DOWN, Ext(key::kDown)},
    {KEY_LEFT, Ext(key::kLeft)},
    {KEY_RIGHT, Ext(key::kRight)},
    {KEY_PPAGE, Ext(key::kPgUp)},
    {KEY_NPAGE, Ext(key::kPgDn)},
    {KEY_HOME, Ext(key::kHome)},
    {KEY_END, Ext(key::kEnd)},
    {KEY_IC, Ext(key::kInsert)},
    {KEY_DC, Ext(key::kDelete)},
    {KEY_BTAB, Ext(key::kShiftTab)},
    // The keypad's corners, as some terminals name them.
    {KEY_A1, Ext(key::kHome)},
    {KEY_A3, Ext(key::kPgUp)},
    {KEY_C1, Ext(key::kEnd)},
    {KEY_C3, Ext(key::kPgDn)},
    {KEY_BACKSPACE, KeyPress::Plain(key::kBackspace)},
    {KEY_ENTER, KeyPress::Plain(key::kEnter)},
};

// Most terminals send these; each maps to the ncurses code of its key.
const KeySequence kSequences[] = {
    // xterm and tmux: F1-F4 as SS3, F5-F12 as CSI n ~.
    {"\x1bOP", KEY_F(1)},
    {"\x1bOQ", KEY_F(2)},
    {"\x1bOR", KEY_F(3)},
    {"\x1bOS", KEY_F(4)},
    {"\x1b[15~", KEY_F(5)},
    {"\x1b[17~", KEY_F(6)},
    {"\x1b[18~", KEY_F(7)},
    {"\x1b[19~", KEY_F(8)},
    {"\x1b[20~", KEY_F(9)},
    {"\x1b[21~", KEY_F(10)},
    {"\x1b[23~", KEY_F(11)},
    {"\x1b[24~", KEY_F(12)},
    // Older xterm and rxvt F1-F4.
    {"\x1b[11~", KEY_F(1)},
    {"\x1b[12~", KEY_F(2)},
    {"\x1b[13~", KEY_F(3)},
    {"\x1b[14~", KEY_F(4)},
    // The Linux console's F1-F5.
    {"\x1b[[A", KEY_F(1)},
    {"\x1b[[B", KEY_F(2)},
    {"\x1b[[C", KEY_F(3)},
    {"\x1b[[D", KEY_F(4)},
    {"\x1b[[E", KEY_F(5)},
    // Cursor keys in normal and application mode.
    {"\x1b[A", KEY_UP},
    {"\x1b[B", KEY_DOWN},
    {"\x1b[C", KEY_RIGHT},
    {"\x1b[D", KEY_LEFT},
    {"\x1bOA", KEY_UP},
    {"\x1bOB", KEY_DOWN},
    {"\x1bOC", KEY_RIGHT},
    {"\x1bOD", KEY_LEFT},
    // Home and End in their VT220, rxvt and xterm forms.
    {"\x1b[1~", KEY_HOME},
    {"\x1b[7~", KEY_HOME},
    {"\x1b[H", KEY_HOME},
    {"\x1bOH", KEY_HOME},
    {"\x1b[4~", KEY_END},
    {"\x1b[8~", KEY_END},
    {"\x1b[F", KEY_END},
    {"\x1bOF", KEY_END},
    // The editing block.
    {"\x1b[2~", KEY_IC},
    {"\x1b[3~", KEY_DC},
    {"\x1b[5~", KEY_PPAGE},
    {"\x1b[6~", KEY_NPAGE},
    {"\x1b[Z", KEY_BTAB},
    // The keypad's Enter in application mode.
    {"\x1bOM", KEY_ENTER},
    // Esc, or Alt, with a digit.
    {"\x1b"
     "1",
     KEY_F(1)},
    {"\x1b"
     "2",
     KEY_F(2)},
    {"\x1b"
     "3",
     KEY_F(3)},
    {"\x1b"
     "4",
     KEY_F(4)},
    {"\x1b"
     "5",
     KEY_F(5)},
    {"\x1b"
     "6",
     KEY_F(6)},
    {"\x1b"
     "7",
     KEY_F(7)},
    {"\x1b"
     "8",
     KEY_F(8)},
    {"\x1b"
     "9",
     KEY_F(9)},
    {"\x1b"
     "0",
     KEY_F(10)},
};

constexpr char kRepaintKey = 12;  // Ctrl-L
// Ctrl-Z, which the raw terminal gives as a character.
constexpr char32_t kSuspendCharacter = 0x1A;

TerminalInput Key(KeyPress key) {
  return {TerminalInput::Kind::Key, key};
}

}  // namespace

TerminalInput InputOfCharacter(char32_t c) {
  switch (c) {
    case key::kBreak:
      return {TerminalInput::Kind::Break, {}};
    case kRepaintKey:
      return {TerminalInput::Kind::Repaint, {}};
    case kSuspendCharacter:
      return {TerminalInput::Kind::Suspend, {}};
    case 0:
      return {};  // NUL would pose as the first code of an extended key
    case 8:
    case 127:
      return Key(KeyPress::Plain(key::kBackspace));
    case '\n':
    case '\r':
      return Key(KeyPress::Plain(key::kEnter));
    default:
      break;
  }
  if (c < 0x80) return Key(KeyPress::Plain(static_cast<uint8_t>(c)));
  if (auto byte = UnicodeToCp437(c); byte && *byte != 0) return Key(KeyPress::Plain(*byte));
  return {};
}

TerminalInput InputOfKeyCode(int code) {
  for (const CodeKey& entry : kCodeKeys)
    if (entry.code == code) return Key(entry.key);
  return {};
}

std::span<const KeySequence> ExtraKeySequences() {
  return kSequences;
}

int EscapeDelayOf(const char* variable) {
  constexpr int kLongest = 10000;
  if (variable == nullptr || *variable == '\0') return kDefaultEscapeDelayMs;
  int delay = 0;
  for (const char* c = variable; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return kDefaultEscapeDelayMs;
    delay = delay * 10 + (*c - '0');
    if (delay > kLongest) return kDefaultEscapeDelayMs;
  }
  return delay;
}

std::optional<int> KeyCodeOfSequence(std::string_view bytes) {
  for (const KeySequence& entry : kSequences)
    if (entry.bytes == bytes) return entry.code;
  return std::nullopt;
}

}  // namespace tessavar::platform
