#pragma once
// Filling the match list for the data book: every device, or the devices
// whose name equals or contains a typed reference; and the entry box in
// which the reference is typed.
#include <cstdint>
#include <string>
#include <string_view>

#include "database/database.h"
#include "screen/screen.h"

namespace tessavar::databook {

enum class ReferenceKind : uint8_t { Exact = 1, Partial = 2 };

// As long as the device-name field.
inline constexpr int kReferenceLength = 11;

// How the entry ended: ENTER, Esc or F3.
enum class EntryEnd : uint8_t { Confirmed, Cancelled, Exit };

struct ReferenceEntry {
  std::string text;  // blank-compacted
  EntryEnd end;
};

// What the entry takes: for the classic names digits, capitals, blank and
// hyphen, at most 11; for a catalogue database's part numbers any character
// that is no control code (a slash, brackets, the cut mark "»" ...), at
// most kPartReferenceLength, the field showing the last 11 of a longer one.
enum class ReferenceAlphabet : uint8_t { ClassicName, PartNumber };
inline constexpr int kPartReferenceLength = 40;

// The entry box over rows 6 to 25: the characters of the alphabet, small
// letters taken as capitals; Backspace drops the last one. F1 shows the
// entry help.
ReferenceEntry EnterDeviceReference(screen::Screen& s, ReferenceKind kind,
                                    ReferenceAlphabet alphabet = ReferenceAlphabet::ClassicName);

// Match list := 1 .. DeviceCount().
void SelectAllDevices(database::Database& db);
// Match list := the devices, in database order, whose name equals the text
// (Exact) or contains it (Partial), both compared with the letter case
// ignored and the blanks compacted (database::NameMatches). An empty
// partial text matches every name that is not empty.
void SelectByReference(database::Database& db, std::string_view text, ReferenceKind kind);

}  // namespace tessavar::databook
