#pragma once
// Which stored values the screens show as figures. The value "999" marks a
// figure the data book does not print, and an empty text (or blanks only)
// is no value at all: a cell shows nothing for either, and a sentence says
// that the figure is not available or leaves that part out. The data book
// pages, the data sheets and the information window all decide here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "database/database.h"
#include "database/parameters.h"

namespace tessavar::database {

// Whether a stored text is a figure to show: neither exactly "999" nor
// empty or blanks only.
bool IsKnown(std::string_view value);

// The two ends of a range as the screens show them, each empty when it is
// not known; each end is judged by itself.
struct ShownRange {
  std::string minimum;
  std::string maximum;
};

// TemperatureRange as stored; VccDual and VccSingle with their blanks
// compacted, as the supply cells show them. Empty for other parameters.
ShownRange ShownEnds(const Database& db, int device, ParameterId id);

// The supply type the screens show: the text of the process byte, but empty
// (not available) for a catalogue database's device with neither a single
// nor a dual supply range, of whose supply the catalogue says nothing.
std::string_view ShownSupplyType(const Database& db, int device);

// The compensation the screens and the finder show: the text of the process
// byte, but empty (not available) for a catalogue database's device whose
// compensation the catalogue does not give.
std::string_view ShownCompensation(const Database& db, int device);

// What a catalogue database tells of a device beyond the classic record,
// as the facts sheet (the third data sheet) lists it, one fact a line.
enum class FactId : uint8_t {
  PartNumber,
  Maker,
  Package,
  Amplifiers,
  Technology,
  RailToRailInput,
  RailToRailOutput,
  Noise1kHz,
  Datasheet,
  SourcePartNumber,
};
inline constexpr int kFactCount = 10;
// The data sheet that lists the facts, where a database carries them.
inline constexpr int kFactSheet = 3;

struct FactInfo {
  FactId id;
  std::string_view name;  // the identifier, for tools
  std::string_view unit;  // of a figure, as the information window states it (code page 437)
  uint8_t sheetLine;      // counted from 1 at the top of the facts sheet's column of cells
};
const FactInfo& Fact(FactId id);
std::optional<FactId> FactAtSheetLine(int line);

// The text of a fact as the facts sheet shows it (code page 437): empty
// where the catalogue does not know it. The part number is the full one.
std::string FactText(const Database& db, int device, FactId id);

// Whether the database tells anything the two classic data sheets cannot
// show: a part number longer than its shown name, a maker, a package, an
// amplifier count other than 1, 2 or 4, a technology the classic texts do
// not have, rail-to-rail input or output, noise at 1 kHz, a datasheet link
// or a source part number. Never for a classic database.
bool CarriesFacts(const Database& db);

}  // namespace tessavar::database
