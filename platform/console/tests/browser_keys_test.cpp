/*
 * Checks how browser input becomes the program's keys: key names with their modifiers go through
 * KeyOfBrowserKey, clicks on the page's last row through KeyOfKeyBarClick. Both give nullopt where
 * no key results, so the tables pair an input with either a KeyPress or nullopt. PageWithLastLine
 * builds the row that the click tests read.
 */
#include "platform/console/browser_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace tessavar::platform {
namespace {

struct KeyCase {
  std::string key;
  BrowserModifiers modifiers;
  std::optional<KeyPress> expected;
};

constexpr BrowserModifiers kNone{};
constexpr BrowserModifiers kShift{.shift = true};
constexpr BrowserModifiers kControl{.control = true};
constexpr BrowserModifiers kAlt{.alt = true};
constexpr BrowserModifiers kMeta{.meta = true};

// In these rows Shift changes the key of Tab alone: ArrowDown with Shift is still kDown, and "A"
// already arrives as a capital, so its character is taken as it is.
TEST(BrowserKeys, KeyNamesBecomePcKeys) {
  const KeyCase cases[] = {
      {"F1", kNone, KeyPress::Extended(key::kF1)},
      {"F3", kNone, KeyPress::Extended(key::kF3)},
      {"F10", kNone, KeyPress::Extended(key::kF10)},
      {"ArrowUp", kNone, KeyPress::Extended(key::kUp)},
      {"ArrowDown", kShift, KeyPress::Extended(key::kDown)},
      {"ArrowLeft", kNone, KeyPress::Extended(key::kLeft)},
      {"ArrowRight", kNone, KeyPress::Extended(key::kRight)},
      {"PageUp", kNone, KeyPress::Extended(key::kPgUp)},
      {"PageDown", kNone, KeyPress::Extended(key::kPgDn)},
      {"Home", kNone, KeyPress::Extended(key::kHome)},
      {"End", kNone, KeyPress::Extended(key::kEnd)},
      {"Tab", kNone, KeyPress::Plain(key::kTab)},
      {"Tab", kShift, KeyPress::Extended(key::kShiftTab)},
      {"Backspace", kNone, KeyPress::Plain(key::kBackspace)},
      {"Enter", kNone, KeyPress::Plain(key::kEnter)},
      {"Escape", kNone, KeyPress::Plain(key::kEsc)},
      {"a", kNone, KeyPress::Plain('a')},
      {"A", kShift, KeyPress::Plain('A')},
      {"7", kNone, KeyPress::Plain('7')},
      {" ", kNone, KeyPress::Plain(' ')},
      {".", kNone, KeyPress::Plain('.')},
      {"\xC2\xB5", kNone, KeyPress::Plain(0xE6)},  // µ, through code page 437
      // Left to the browser: copying, the browser's own keys, modifiers alone,
      // characters outside the code page.
      {"c", kControl, std::nullopt},
      {"1", kAlt, std::nullopt},
      {"F1", kMeta, std::nullopt},
      {"F11", kNone, std::nullopt},
      {"F12", kNone, std::nullopt},
      {"Shift", kShift, std::nullopt},
      {"Control", kControl, std::nullopt},
      {"Dead", kNone, std::nullopt},
      {"Unidentified", kNone, std::nullopt},
      {"\xE2\x82\xAC", kNone, std::nullopt},  // the euro sign
      {"", kNone, std::nullopt},
  };
  // The key is quoted in the message so that a failure on " " or on the empty name can be read.
  for (const KeyCase& c : cases)
    EXPECT_EQ(KeyOfBrowserKey(c.key, c.modifiers), c.expected) << "\"" << c.key << "\"";
}

// Columns count from 1 and line from 0, hence column - 1. A short line is padded with blanks to
// the page's width, and a line longer than kColumns is cut.
Page PageWithLastLine(std::string_view line) {
  Page page{};
  for (int column = 1; column <= kColumns; ++column)
    page.At(column, kRows).glyph =
        column <= static_cast<int>(line.size()) ? static_cast<uint8_t>(line[column - 1]) : ' ';
  return page;
}

// An entry runs from its key name to the next one, and a blank hits nothing even inside it.
// F2-MAIN covers columns 9 to 15, the blank is 16 and MENU starts at 17, still F2. The <esc> entry
// starts at 48 and its last letter is at 67. Columns 0 and 81 lie off the page.
TEST(BrowserKeys, AClickOnAKeyBarEntrySendsItsKey) {
  Page page =
      PageWithLastLine("F1-HELP F2-MAIN MENU  F3-EXIT F4-DATABOOK MENU <esc>Previous Screen");
  struct ClickCase {
    int column;
    std::optional<KeyPress> expected;
  } cases[] = {
      {1, KeyPress::Extended(key::kF1)},
      {7, KeyPress::Extended(key::kF1)},
      {8, std::nullopt},  // the blank between entries
      {9, KeyPress::Extended(key::kF2)},
      {16, std::nullopt},                  // the blank inside "MAIN MENU"
      {17, KeyPress::Extended(key::kF2)},  // "MENU", after it
      {23, KeyPress::Extended(key::kF3)},
      {29, KeyPress::Extended(key::kF3)},
      {31, KeyPress::Extended(key::kF4)},
      {48, KeyPress::Plain(key::kEsc)},
      {67, KeyPress::Plain(key::kEsc)},
      {68, std::nullopt},
      {80, std::nullopt},
      {0, std::nullopt},
      {81, std::nullopt},
  };
  for (const ClickCase& c : cases)
    EXPECT_EQ(KeyOfKeyBarClick(page, c.column), c.expected) << c.column;
}

TEST(BrowserKeys, OnlyFunctionKeyEntriesCount) {
  // Text before the first entry, an F-key name inside a word, F11 and F0.
  Page page = PageWithLastLine("Press F5 now  XF2-NO F11-BIG F0-ZERO F10-LAST");
  // "Press" stands before any entry, so it has no key to send.
  EXPECT_EQ(KeyOfKeyBarClick(page, 1), std::nullopt);
  EXPECT_EQ(KeyOfKeyBarClick(page, 7), KeyPress::Extended(key::kF5));
  // Column 16 is the F of "XF2-NO". The X before it keeps it from starting an entry, so the click
  // still belongs to F5, which began at column 7.
  EXPECT_EQ(KeyOfKeyBarClick(page, 16), KeyPress::Extended(key::kF5));  // "XF2-NO" is its text
  EXPECT_EQ(KeyOfKeyBarClick(page, 22), std::nullopt);                  // F11
  EXPECT_EQ(KeyOfKeyBarClick(page, 30), std::nullopt);                  // F0
  EXPECT_EQ(KeyOfKeyBarClick(page, 38), KeyPress::Extended(key::kF10));
}

}  // namespace
}  // namespace tessavar::platform
