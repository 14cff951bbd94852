#pragma once
// Reading a device's parameters as their display texts. Lookups never fail:
// index 0, an unfilled entry or a condition index beyond the filled entries
// gives the empty text. Nothing here allocates.
#include <cstdint>
#include <span>
#include <string_view>

#include "database/database.h"
#include "database/device_names.h"
#include "database/parameters.h"

namespace tessavar::database {

// The name the screens show: at most 11 characters.
std::string_view DeviceName(const Database& db, int device);
// The full part number (the name itself in a classic database).
std::string_view PartNumber(const Database& db, int device);
// Whether a device answers to a typed reference: by its shown name, or by
// its full part number where that is longer (any part of it for Partial).
bool DeviceMatches(const Database& db, int device, std::string_view reference, NameMatch match);
// What a catalogue database adds; false (and empty) for a classic database.
DeviceFactsView Facts(const Database& db, int device);

// The text of a Dictionary parameter; for Pair and DualSupply parameters the
// minimum; empty for the packed parameters.
std::string_view Value(const Database& db, int device, ParameterId id);

struct ValuePair {
  std::string_view minimum;
  std::string_view maximum;
};
// TemperatureRange, VccSingle (pair sections) and VccDual (sections 1 and 3).
ValuePair PairValue(const Database& db, int device, ParameterId id);

// The numbers of the same values, read with the dictionaries (no text is
// read again): no number where the text is empty.
ValueNumber Number(const Database& db, int device, ParameterId id);
struct NumberPair {
  ValueNumber minimum;
  ValueNumber maximum;
};
NumberPair PairNumber(const Database& db, int device, ParameterId id);

// The condition string serving the parameter: its fields are indexes into
// the condition phrases. Empty when the parameter has none.
std::span<const RecordField> Conditions(const Database& db, int device, ParameterId id);
std::string_view ConditionPhrase(const Database& db, RecordField index);

// The device number at a position of the match list.
inline int DeviceAt(const Database& db, int position) {
  return db.matchList[position];
}

}  // namespace tessavar::database
