/*
 * Checks how terminal input becomes PC keys, stage by stage: raw bytes to a curses key code
 * through KeyCodeOfSequence, that code to a TerminalInput through InputOfKeyCode, and typed
 * characters through InputOfCharacter. The expected results are built with Plain, Ext and kIgnored
 * and sit in tables that the tests loop over. Two more tests look at the sequence table as a
 * whole, once for conflicts within itself and once against the terminfo entries installed on the
 * machine. The parsing of the escape delay is tested on its own.
 */
#include "platform/console/terminal_keys.h"

#include <gtest/gtest.h>

#include <curses.h>
#include <term.h>

#include <set>
#include <string>

namespace tessavar::platform {
namespace {

using Kind = TerminalInput::Kind;

constexpr TerminalInput Plain(uint8_t code) {
  return {Kind::Key, KeyPress::Plain(code)};
}
constexpr TerminalInput Ext(uint8_t scan) {
  return {Kind::Key, KeyPress::Extended(scan)};
}
// A value-initialised TerminalInput is the expected answer for codes and characters that give no
// PC key.
constexpr TerminalInput kIgnored{};

struct SequenceCase {
  const char* bytes;
  TerminalInput expected;
};

// What the common terminals send, and the PC key each must give.
const SequenceCase kSequenceCases[] = {
    {"\x1bOP", Ext(key::kF1)},
    {"\x1bOQ", Ext(key::kF2)},
    {"\x1bOR", Ext(key::kF3)},
    {"\x1bOS", Ext(key::kF4)},
    {"\x1b[15~", Ext(key::kF5)},
    {"\x1b[17~", Ext(key::kF6)},
    {"\x1b[18~", Ext(key::kF7)},
    {"\x1b[19~", Ext(key::kF8)},
    {"\x1b[20~", Ext(key::kF9)},
    {"\x1b[21~", Ext(key::kF10)},
    {"\x1b[23~", Ext(key::kF11)},
    {"\x1b[24~", Ext(key::kF12)},
    {"\x1b[11~", Ext(key::kF1)},
    {"\x1b[14~", Ext(key::kF4)},
    {"\x1b[[A", Ext(key::kF1)},
    {"\x1b[[B", Ext(key::kF2)},
    {"\x1b[[C", Ext(key::kF3)},
    {"\x1b[[D", Ext(key::kF4)},
    {"\x1b[[E", Ext(key::kF5)},
    {"\x1b[A", Ext(key::kUp)},
    {"\x1b[B", Ext(key::kDown)},
    {"\x1b[C", Ext(key::kRight)},
    {"\x1b[D", Ext(key::kLeft)},
    {"\x1bOA", Ext(key::kUp)},
    {"\x1bOB", Ext(key::kDown)},
    {"\x1bOC", Ext(key::kRight)},
    {"\x1bOD", Ext(key::kLeft)},
    {"\x1b[1~", Ext(key::kHome)},
    {"\x1b[7~", Ext(key::kHome)},
    {"\x1b[H", Ext(key::kHome)},
    {"\x1bOH", Ext(key::kHome)},
    {"\x1b[4~", Ext(key::kEnd)},
    {"\x1b[8~", Ext(key::kEnd)},
    {"\x1b[F", Ext(key::kEnd)},
    {"\x1bOF", Ext(key::kEnd)},
    {"\x1b[2~", Ext(key::kInsert)},
    {"\x1b[3~", Ext(key::kDelete)},
    {"\x1b[5~", Ext(key::kPgUp)},
    {"\x1b[6~", Ext(key::kPgDn)},
    {"\x1b[Z", Ext(key::kShiftTab)},
    {"\x1bOM", Plain(key::kEnter)},
    // Esc, or Alt, with a digit: F1-F10, 0 for F10.
    {"\x1b"
     "1",
     Ext(key::kF1)},
    {"\x1b"
     "2",
     Ext(key::kF2)},
    {"\x1b"
     "3",
     Ext(key::kF3)},
    {"\x1b"
     "4",
     Ext(key::kF4)},
    {"\x1b"
     "5",
     Ext(key::kF5)},
    {"\x1b"
     "6",
     Ext(key::kF6)},
    {"\x1b"
     "7",
     Ext(key::kF7)},
    {"\x1b"
     "8",
     Ext(key::kF8)},
    {"\x1b"
     "9",
     Ext(key::kF9)},
    {"\x1b"
     "0",
     Ext(key::kF10)},
};

TEST(TerminalKeys, RawSequencesOfCommonTerminalsGiveTheirPcKeys) {
  for (const SequenceCase& c : kSequenceCases) {
    // Skips the escape byte so that the trace is printable: a failure on F5 shows "[15~".
    SCOPED_TRACE(std::string(c.bytes + 1));
    std::optional<int> code = KeyCodeOfSequence(c.bytes);
    // Must be an ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(InputOfKeyCode(*code), c.expected);
  }
}

TEST(TerminalKeys, UnknownSequencesAreNotInTheTable) {
  // The last case begins with the listed Esc 1 and still must miss, so the lookup matches whole
  // sequences, not prefixes. The literals are split after \x1b because a hex escape swallows
  // following hex digits, and "a" or "11" would become part of it. The message skips the first
  // byte except for the empty string, where that would step past the terminator.
  for (const char* bytes : {"\x1b[99~", "\x1bOZ", "\x1b", "", "\x1b[1;5A",
                            "\x1b"
                            "a",
                            "\x1b"
                            "11"})
    EXPECT_FALSE(KeyCodeOfSequence(bytes).has_value()) << (bytes + (*bytes ? 1 : 0));
}

// ncurses matches the sequences as a tree: one that starts another would
// hide it.
TEST(TerminalKeys, EverySequenceIsAnEscapeSequenceListedOnceAndStartsNoOther) {
  std::set<std::string_view> seen;
  for (const KeySequence& s : ExtraKeySequences()) {
    // A lone escape byte would be the start of all the other sequences and hide them.
    EXPECT_GE(s.bytes.size(), 2u);
    // Compares each pair in both directions. Esc [ 1 would fail here, for example, because it
    // starts Esc [ 1 5 ~. Equal sequences are passed over by the first condition, so duplicates
    // are left to the set below.
    for (const KeySequence& other : ExtraKeySequences())
      EXPECT_FALSE(other.bytes != s.bytes && other.bytes.starts_with(s.bytes))
          << s.bytes.substr(1) << " starts " << other.bytes.substr(1);
    EXPECT_EQ(s.bytes.front(), '\x1b');
    EXPECT_TRUE(seen.insert(s.bytes).second) << "twice: " << s.bytes.substr(1);
    // A sequence whose code InputOfKeyCode does not know would be recognised and then dropped.
    EXPECT_NE(InputOfKeyCode(s.code).kind, Kind::Ignored) << s.bytes.substr(1);
  }
}

struct CodeCase {
  int code;
  TerminalInput expected;
};

// The scan codes are written as numbers rather than key:: constants, so a wrong constant cannot
// agree with itself. F11 and F12 do not follow on from F10: 0x44 is followed by 0x85. F0 and F13
// test both ends of the function key range, and the keypad corners A1, A3, C1 and C3 give the same
// codes as Home, PgUp, End and PgDn.
TEST(TerminalKeys, CursesKeyCodesGiveScanCodes) {
  const CodeCase cases[] = {
      {KEY_F(1), Ext(0x3B)},     {KEY_F(2), Ext(0x3C)},  {KEY_F(3), Ext(0x3D)},
      {KEY_F(4), Ext(0x3E)},     {KEY_F(5), Ext(0x3F)},  {KEY_F(6), Ext(0x40)},
      {KEY_F(7), Ext(0x41)},     {KEY_F(8), Ext(0x42)},  {KEY_F(9), Ext(0x43)},
      {KEY_F(10), Ext(0x44)},    {KEY_F(11), Ext(0x85)}, {KEY_F(12), Ext(0x86)},
      {KEY_UP, Ext(0x48)},       {KEY_PPAGE, Ext(0x49)}, {KEY_LEFT, Ext(0x4B)},
      {KEY_RIGHT, Ext(0x4D)},    {KEY_DOWN, Ext(0x50)},  {KEY_NPAGE, Ext(0x51)},
      {KEY_HOME, Ext(0x47)},     {KEY_END, Ext(0x4F)},   {KEY_IC, Ext(0x52)},
      {KEY_DC, Ext(0x53)},       {KEY_BTAB, Ext(0x0F)},  {KEY_A1, Ext(0x47)},
      {KEY_A3, Ext(0x49)},       {KEY_C1, Ext(0x4F)},    {KEY_C3, Ext(0x51)},
      {KEY_BACKSPACE, Plain(8)}, {KEY_ENTER, Plain(13)}, {KEY_F(13), kIgnored},
      {KEY_F(0), kIgnored},      {KEY_MOUSE, kIgnored},  {KEY_RESIZE, kIgnored},
      {KEY_B2, kIgnored},
  };
  for (const CodeCase& c : cases) EXPECT_EQ(InputOfKeyCode(c.code), c.expected) << c.code;
}

struct CharacterCase {
  char32_t character;
  TerminalInput expected;
};

// Several characters may share one code: 8 and 127 are both Backspace, line feed and carriage
// return are both Enter. Control characters without a special meaning, such as 1, pass through
// unchanged.
TEST(TerminalKeys, TypedCharactersGivePlainCodesOfCodePage437) {
  const CharacterCase cases[] = {
      {U'a', Plain('a')},
      {U'Z', Plain('Z')},
      {U' ', Plain(' ')},
      {U'~', Plain('~')},
      {3, {Kind::Break, {}}},
      {0, kIgnored},  // would pose as an extended key's first code
      {8, Plain(8)},
      {127, Plain(8)},
      {U'\n', Plain(13)},
      {U'\r', Plain(13)},
      {U'\t', Plain(9)},
      {27, Plain(27)},
      {1, Plain(1)},
      {12, {Kind::Repaint, {}}},  // Ctrl-L
      {26, {Kind::Suspend, {}}},  // Ctrl-Z
      {U'\u00E9', Plain(0x82)},   // é
      {U'\u00B5', Plain(0xE6)},   // micro sign
      {U'\u03BC', Plain(0xE6)},   // Greek mu reads as the micro sign
      {U'\u2126', Plain(0xEA)},   // ohm sign reads as omega
      {U'\u00B0', Plain(0xF8)},   // degree
      {U'\u2502', Plain(0xB3)},   // box drawing vertical
      {U'\u263A', Plain(1)},
      {U'\u20AC', kIgnored},  // euro: not in the code page
      {U'\u4E2D', kIgnored},
  };
  // The cast prints the code point as a number; C++20 streams refuse a char32_t.
  for (const CharacterCase& c : cases)
    EXPECT_EQ(InputOfCharacter(c.character), c.expected) << static_cast<uint32_t>(c.character);
}

// Anything but plain digits from 0 to 10000 gives the default of 25. The limit is inclusive, so
// 10000 is kept while 10001 falls back to 25 instead of being clamped, as does a number too large
// for an int. A sign, a leading space or a trailing unit also rejects the whole value, and 0 is a
// real setting, not a missing one.
TEST(TerminalKeys, EscapeDelayComesFromEscdelayWhenItIsAWholeNumber) {
  const std::pair<const char*, int> cases[] = {
      {nullptr, 25},  {"", 25},         {"0", 0},      {"10", 10},          {"250", 250},
      {"1000", 1000}, {"10000", 10000}, {"10001", 25}, {"99999999999", 25}, {"-5", 25},
      {"12ms", 25},   {" 12", 25},      {"1.5", 25},
  };
  for (auto [variable, expected] : cases)
    EXPECT_EQ(EscapeDelayOf(variable), expected) << (variable ? variable : "(unset)");
}

// For each terminal the program is used in, a sequence that its terminfo
// entry already names must mean the same key in our table (ncurses keeps the
// terminfo meaning, so a disagreement would be a wrong table entry).
TEST(TerminalKeys, TheTableAgreesWithTheTerminfoOfCommonTerminals) {
  struct Capability {
    const char* name;
    int code;
  };
  const Capability capabilities[] = {
      {"kf1", KEY_F(1)},   {"kf2", KEY_F(2)},   {"kf3", KEY_F(3)},   {"kf4", KEY_F(4)},
      {"kf5", KEY_F(5)},   {"kf6", KEY_F(6)},   {"kf7", KEY_F(7)},   {"kf8", KEY_F(8)},
      {"kf9", KEY_F(9)},   {"kf10", KEY_F(10)}, {"kf11", KEY_F(11)}, {"kf12", KEY_F(12)},
      {"kcuu1", KEY_UP},   {"kcud1", KEY_DOWN}, {"kcub1", KEY_LEFT}, {"kcuf1", KEY_RIGHT},
      {"khome", KEY_HOME}, {"kend", KEY_END},   {"kpp", KEY_PPAGE},  {"knp", KEY_NPAGE},
      {"kich1", KEY_IC},   {"kdch1", KEY_DC},   {"kcbt", KEY_BTAB},  {"kent", KEY_ENTER},
      {"ka1", KEY_A1},     {"ka3", KEY_A3},     {"kc1", KEY_C1},     {"kc3", KEY_C3},
  };
  // Counts the comparisons really made, so that a machine without terminfo entries reports a skip
  // rather than an empty success.
  int checked = 0;
  for (const char* term :
       {"xterm", "xterm-256color", "screen", "tmux-256color", "linux", "vt100"}) {
    // With a status pointer setupterm returns an error for an unknown terminal; with a null one it
    // would print a message and exit the test program.
    int status = 0;
    if (setupterm(term, STDOUT_FILENO, &status) != OK) continue;
    for (const Capability& capability : capabilities) {
      // tigetstr returns null for a capability the terminal lacks and -1 for a name that is not a
      // string capability.
      const char* value = tigetstr(capability.name);
      if (value == nullptr || value == reinterpret_cast<const char*>(-1)) continue;
      // A sequence missing from our table is no disagreement, as ncurses already knows it from
      // terminfo.
      std::optional<int> ours = KeyCodeOfSequence(value);
      if (!ours) continue;
      ++checked;
      // Compares the resulting inputs, not the curses codes, because different codes may rightly
      // mean one key: KEY_A1 and KEY_HOME both give scan code 0x47.
      EXPECT_EQ(InputOfKeyCode(*ours), InputOfKeyCode(capability.code))
          << term << " " << capability.name;
    }
    // Frees the entry that setupterm loaded, after the last use of the strings read from it.
    del_curterm(cur_term);
  }
  if (checked == 0) GTEST_SKIP() << "no terminfo entries here";
}

}  // namespace
}  // namespace tessavar::platform
