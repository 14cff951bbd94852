#pragma once
// What a column of a distributor's export holds, told from its header.
// Letter case, blanks and punctuation do not count, nor the order of the
// words, nor an abbreviation in parentheses or before a dash: "Vos - Input
// Offset Voltage", "Voltage - input offset(vos)" and "Input Offset Voltage"
// are one parameter.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/parameters.h"
#include "database/quantity.h"

namespace tessavar::importer {

// What the importer makes of a column.
enum class Target : uint8_t {
  Ignored,
  PartNumber,      // the name and the page reference
  PageText,        // a text for the page reference alone (--map COLUMN=DataBookPage)
  Manufacturer,    // tells apart two rows of one part number
  Temperature,     // a range: TemperatureMin and TemperatureMax
  TemperatureMin,  // one end alone
  TemperatureMax,
  SingleSupply,  // a range of single supplies
  DualSupply,    // a range of dual supplies (by magnitude)
  Supply,        // ranges of either kind, told by their signs
  SupplyMin,     // the lowest supply alone, of either kind
  SupplyMax,
  SupplySpan,  // the total span (VDD - VSS): the highest single supply where no dual is given
  Value,       // one dictionary parameter
  Noise,       // noise density: 10 Hz or 10 kHz by its frequency
  Amplifiers,  // the number of amplifiers in the package
  Technology,  // the input technology, where plainly said
  Features,    // a list of features: compensation, protections, offset adjust
  Package,     // the package ("SOIC-8")
  RailToRail,  // which sides are rail-to-rail ("Rail-to-Rail Input, ...", "In, Out")
  OutputType,  // the output's kind: rail-to-rail where it says so
  Datasheet,   // the datasheet link
  SourcePart,  // the distributor's own part number
};

struct ColumnMeaning {
  Target target = Target::Ignored;
  database::ParameterId parameter = database::ParameterId::DataBookPage;  // for Value
  int rank = 0;  // the place of the name in the mapping table: lower wins
  // For SupplyMin and SupplyMax: the kind of supply, or either by its sign.
  enum class Side : uint8_t { Either, Single, Dual } side = Side::Either;
  // A test condition the header gives ("-3db bandwidth (g=1)"), applied to
  // the values of the column that name none of their own.
  std::string condition;
  // A unit the header names ("Slew rate (typ) (V/µs)") or --map gives
  // ("COLUMN=SlewRatePos25:V/us"): the unit of the column's bare figures.
  std::string unit;
};

// Whether a text is a unit this program reads, of any dimension ("V/µs",
// "MHz", "mA", "dB").
bool IsUnitText(std::string_view text);
// What the figures of a column measure; None for texts and counts.
database::Dimension DimensionOf(const ColumnMeaning& m);
// Whether a text is a unit of the dimension.
bool IsUnitOf(std::string_view text, database::Dimension dimension);

// The header as words: lower case, sorted, parenthesised parts left out.
std::string HeaderKey(std::string_view header);

// The meaning of a header, Ignored when it is not one the table knows.
ColumnMeaning MatchHeader(std::string_view header);

// The meaning a --map names: a catalogue column ("VioMax25",
// "TemperatureMin", "Name"), a parameter with two columns ("TemperatureRange",
// "VccSingle", "VccDual"), or "-" for none. Nothing for any other name.
std::optional<ColumnMeaning> MeaningOfColumnName(std::string_view name);

// The names --map accepts, for messages.
std::string MapNames();

// The name of what a column is mapped to, as --columns and the report say it.
std::string MeaningName(const ColumnMeaning& m);

// The mapping table in its order: the headers known for each meaning.
struct KnownHeader {
  std::string_view header;
  ColumnMeaning meaning;
};
const std::vector<KnownHeader>& KnownHeaders();

}  // namespace tessavar::importer
