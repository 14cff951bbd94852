#include "platform/console/browser_keys.h"

#include <cctype>
#include <string>

#include "platform/text/cp437.h"

namespace tessavar::platform {
namespace {

struct NamedKey {
  std::string_view name;
  KeyPress key;
};

constexpr KeyPress Ext(uint8_t scan) {
  return KeyPress::Extended(scan);
}

constexpr NamedKey kNamedKeys[] = {
    {"F1", Ext(key::kF1)},
    {"F2", Ext(key::kF2)},
    {"F3", Ext(key::kF3)},
    {"F4", Ext(key::kF4)},
    {"F5", Ext(key::kF5)},
    {"F6", Ext(key::kF6)},
    {"F7", Ext(key::kF7)},
    {"F8", Ext(key::kF8)},
    {"F9", Ext(key::kF9)},
    {"F10", Ext(key::kF10)},
    {"ArrowUp", Ext(key::kUp)},
    {"ArrowDown", Ext(key::kDown)},
    {"ArrowLeft", Ext(key::kLeft)},
    {"ArrowRight", Ext(key::kRight)},
    {"PageUp", Ext(key::kPgUp)},
    {"PageDown", Ext(key::kPgDn)},
    {"Home", Ext(key::kHome)},
    {"End", Ext(key::kEnd)},
    {"Insert", Ext(key::kInsert)},
    {"Delete", Ext(key::kDelete)},
    {"Backspace", KeyPress::Plain(key::kBackspace)},
    {"Enter", KeyPress::Plain(key::kEnter)},
    {"Escape", KeyPress::Plain(key::kEsc)},
};

// Where each entry of the bar starts: an F-key name or "<esc>" after a blank
// or at the start of the line.
bool EntryStartsAt(std::string_view line, size_t i) {
  if (i > 0 && line[i - 1] != ' ') return false;
  if (line.substr(i, 5) == "<esc>") return true;
  return line[i] == 'F' && i + 1 < line.size() &&
         std::isdigit(static_cast<unsigned char>(line[i + 1]));
}

std::optional<KeyPress> KeyOfEntry(std::string_view entry) {
  if (entry.substr(0, 5) == "<esc>") return KeyPress::Plain(key::kEsc);
  size_t digits = 1;
  while (digits < entry.size() && std::isdigit(static_cast<unsigned char>(entry[digits]))) ++digits;
  int number = std::stoi(std::string(entry.substr(1, digits - 1)));
  if (number < 1 || number > 10) return std::nullopt;
  return Ext(static_cast<uint8_t>(key::kF1 + number - 1));
}

}  // namespace

std::optional<KeyPress> KeyOfBrowserKey(std::string_view key, BrowserModifiers modifiers) {
  // With Ctrl, Alt or the meta key a key is the browser's or the system's.
  if (modifiers.control || modifiers.alt || modifiers.meta) return std::nullopt;
  if (key == "Tab") return modifiers.shift ? Ext(key::kShiftTab) : KeyPress::Plain(key::kTab);
  for (const NamedKey& named : kNamedKeys)
    if (named.name == key) return named.key;
  // A character key names its character; other names ("Shift") are longer.
  auto text = Utf8ToCp437(key);
  if (!text || text->size() != 1) return std::nullopt;
  auto byte = static_cast<uint8_t>((*text)[0]);
  // Control codes come only from the named keys above.
  if (byte < 0x20) return std::nullopt;
  return KeyPress::Plain(byte);
}

std::optional<KeyPress> KeyOfKeyBarClick(const Page& page, int column) {
  if (column < 1 || column > kColumns) return std::nullopt;
  std::string line;
  for (int c = 1; c <= kColumns; ++c) line += static_cast<char>(page.At(c, kRows).glyph);
  auto at = static_cast<size_t>(column - 1);
  if (line[at] == ' ') return std::nullopt;
  // The entry under the column runs from its start to the next entry's.
  size_t start = at + 1;
  do {
    --start;
  } while (start > 0 && !EntryStartsAt(line, start));
  if (!EntryStartsAt(line, start)) return std::nullopt;
  size_t end = at + 1;
  while (end < line.size() && !EntryStartsAt(line, end)) ++end;
  return KeyOfEntry(std::string_view(line).substr(start, end - start));
}

}  // namespace tessavar::platform
