#pragma once
// A catalogue column named by what it holds (the device name, a parameter,
// or one end of a parameter's range) instead of by its name text, so that a
// column the catalogue has no parameter for does not compile.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "database/parameters.h"

namespace tessavar::importer {

enum class RangeEnd : uint8_t { Whole, Minimum, Maximum };

struct ColumnRef {
  bool deviceName = false;
  database::ParameterId parameter = database::ParameterId::DataBookPage;
  RangeEnd end = RangeEnd::Whole;
};

inline constexpr ColumnRef kNameColumn{.deviceName = true};
// The column of a packed or dictionary parameter.
constexpr ColumnRef ColumnOf(database::ParameterId p) {
  return {.parameter = p};
}
// The columns of the two ends of a range (TemperatureRange, VccSingle,
// VccDual).
constexpr ColumnRef MinimumOf(database::ParameterId p) {
  return {.parameter = p, .end = RangeEnd::Minimum};
}
constexpr ColumnRef MaximumOf(database::ParameterId p) {
  return {.parameter = p, .end = RangeEnd::Maximum};
}

// The position of the column in a catalogue row; the number of columns for a
// reference that names none (an end of a parameter that is no range).
size_t CatalogueIndex(ColumnRef column);
// The reference of the column at a position; nothing for the condition lists,
// which no reference names.
std::optional<ColumnRef> ColumnRefAt(size_t index);
// Its name, as the catalogue's header line and the report say it.
std::string ColumnName(ColumnRef column);

}  // namespace tessavar::importer
