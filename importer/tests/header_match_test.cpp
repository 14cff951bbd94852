// Headers of several distributors, each matched to what it gives.
#include "importer/header_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace tessavar::importer {
namespace {

using database::ParameterId;

// Cases that name no parameter get DataBookPage. One test compares the parameter only for
// Target::Value, but the test of the whole table compares it for each case, so there MatchHeader
// has to leave DataBookPage in place for the other targets.
struct Case {
  const char* header;
  Target target;
  ParameterId parameter = ParameterId::DataBookPage;
};

// The same quantity comes in several word orders, with its abbreviation in front, in brackets or
// left out, and all of them have to reach one meaning. Letter case, repeated blanks and hyphens
// must not matter either: "  MANUFACTURER   part-number " is the same header as "Manufacturer Part
// Number".
TEST(HeaderMatch, KnownNamings) {
  using P = ParameterId;
  using T = Target;
  // Similar words are told apart here: offset voltage, its drift and the offset current are three
  // parameters, and a supply current is no supply voltage. A header that is merely part of a known
  // one, such as "Supply", must not match.
  const Case cases[] = {
      {"Vos - input offset voltage", T::Value, P::VioMax25},
      {"Voltage - input offset(vos)", T::Value, P::VioMax25},
      {"Input offset voltage (vos)", T::Value, P::VioMax25},
      {"Input Offset Voltage", T::Value, P::VioMax25},
      {"Voltage - Input Offset", T::Value, P::VioMax25},
      {"Current - Input Bias", T::Value, P::IibTyp25},
      {"Ib - input bias current", T::Value, P::IibTyp25},
      {"Current - input bias(ib)", T::Value, P::IibTyp25},
      {"Ios - Input Offset Current", T::Value, P::IioTyp25},
      {"Input offset current(ios)", T::Value, P::IioTyp25},
      {"Slew Rate", T::Value, P::SlewRatePos25},
      {"SR - Slew Rate", T::Value, P::SlewRatePos25},
      {"Gain Bandwidth Product", T::Value, P::Bandwidth25},
      {"GBP - Gain Bandwidth Product", T::Value, P::Bandwidth25},
      {"-3db Bandwidth", T::Value, P::Bandwidth25},
      {"CMRR - Common Mode Rejection Ratio", T::Value, P::CmrrMin25},
      {"Common mode rejection ratio(cmrr)", T::Value, P::CmrrMin25},
      {"Current - Supply", T::Value, P::IccMax25},
      {"Operating Supply Current", T::Value, P::IccMax25},
      {"Quiescent current(iq)", T::Value, P::IccMax25},
      {"Current - Output / Channel", T::Value, P::Ios25},
      {"Output Current per Channel", T::Value, P::Ios25},
      {"Input offset voltage drift(vos tc)", T::Value, P::AlphaVio},
      {"en - Input Voltage Noise Density", T::Noise},
      {"Input voltage noise density", T::Noise},
      {"Voltage - Supply Span (Min)", T::SupplyMin},
      {"Voltage - Supply Span (Max)", T::SupplyMax},
      {"Supply Voltage - Min", T::SupplyMin},
      {"Supply Voltage - Max", T::SupplyMax},
      {"Single supply", T::SingleSupply},
      {"Dual supply", T::DualSupply},
      {"Operating Temperature", T::Temperature},
      {"Minimum Operating Temperature", T::TemperatureMin},
      {"Maximum Operating Temperature", T::TemperatureMax},
      {"Number of Circuits", T::Amplifiers},
      {"Number of Channels", T::Amplifiers},
      {"Amplifier Type", T::Technology},
      {"Mfr Part #", T::PartNumber},
      {"Manufacturer Product Number", T::PartNumber},
      {"Manufacturer Part Number", T::PartNumber},
      {"Mfr. No", T::PartNumber},
      {"  MANUFACTURER   part-number ", T::PartNumber},
      {"Output Type", T::OutputType},
      {"LCSC Part", T::SourcePart},
      {"Package", T::Package},
      {"Rail to rail", T::RailToRail},
      {"Rail-to-Rail", T::RailToRail},
      {"Datasheet", T::Datasheet},
      {"Description", T::Ignored},
      {"Supply", T::Ignored},  // not the part after "Current - Supply"
  };
  for (const Case& c : cases) {
    ColumnMeaning m = MatchHeader(c.header);
    EXPECT_EQ(m.target, c.target) << c.header;
    // The parameter has a meaning only together with Target::Value; for the other targets the
    // target alone tells how the column is read.
    if (c.target == T::Value) {
      EXPECT_EQ(m.parameter, c.parameter) << c.header;
    }
  }
}

// One case per header of the mapping table, written out here rather than
// read from it: a header mapped to another parameter, or a new header
// without its case, fails.
TEST(HeaderMatch, EveryHeaderOfTheTableGivesItsOwnMeaning) {
  using P = ParameterId;
  using T = Target;
  // When a header is added to the mapping table, add it here as well, with the meaning it is meant
  // to have. Copying the meaning from the table by a loop would make the test agree with whatever
  // the table says.
  const Case cases[] = {
      {"Manufacturer Part Number", T::PartNumber},
      {"Mfr Part #", T::PartNumber},
      {"Manufacturer Product Number", T::PartNumber},
      {"Mfr. No", T::PartNumber},
      {"Mfr Part Number", T::PartNumber},
      {"Part Number", T::PartNumber},
      {"MPN", T::PartNumber},
      {"Manufacturer", T::Manufacturer},
      {"Mfr", T::Manufacturer},
      {"Operating Temperature", T::Temperature},
      {"Operating Temperature Range", T::Temperature},
      {"Temperature Range", T::Temperature},
      {"Minimum Operating Temperature", T::TemperatureMin},
      {"Maximum Operating Temperature", T::TemperatureMax},
      {"Single supply", T::SingleSupply},
      {"Single Supply Voltage", T::SingleSupply},
      {"Dual supply", T::DualSupply},
      {"Dual Supply Voltage", T::DualSupply},
      {"Supply voltage", T::Supply},
      {"Supply Voltage Range", T::Supply},
      {"Operating Supply Voltage", T::Supply},
      {"Voltage - Supply Span (Min)", T::SupplyMin},
      {"Supply Voltage - Min", T::SupplyMin},
      {"Voltage - Supply Span (Max)", T::SupplyMax},
      {"Supply Voltage - Max", T::SupplyMax},
      {"Maximum power supply range (vdd-vss)", T::SupplySpan},
      {"Vos - Input Offset Voltage", T::Value, P::VioMax25},
      {"Offset Voltage", T::Value, P::VioMax25},
      {"Vos (Max)", T::Value, P::VioMax25},
      {"Input offset voltage drift (vos tc)", T::Value, P::AlphaVio},
      {"Offset Voltage Drift", T::Value, P::AlphaVio},
      {"Input Offset Voltage Temperature Coefficient", T::Value, P::AlphaVio},
      {"Long Term Offset Drift", T::Value, P::OffsetDrift},
      {"Ios - Input Offset Current", T::Value, P::IioTyp25},
      {"Ib - Input Bias Current", T::Value, P::IibTyp25},
      {"Bias Current", T::Value, P::IibTyp25},
      {"Open Loop Gain", T::Value, P::AvdMin25},
      {"Large Signal Voltage Gain", T::Value, P::AvdMin25},
      {"Input Resistance", T::Value, P::InputResistance},
      {"Output Resistance", T::Value, P::OutputResistance},
      {"CMRR - Common Mode Rejection Ratio", T::Value, P::CmrrMin25},
      {"Common Mode Rejection", T::Value, P::CmrrMin25},
      {"Short Circuit Output Current", T::Value, P::Ios25},
      {"Current - Output / Channel", T::Value, P::Ios25},
      {"Output Current per Channel", T::Value, P::Ios25},
      {"Output current", T::Value, P::Ios25},
      {"Current - Supply", T::Value, P::IccMax25},
      {"Operating Supply Current", T::Value, P::IccMax25},
      {"Quiescent current", T::Value, P::IccMax25},
      {"Iq per channel", T::Value, P::IccMax25},
      {"GBP - Gain Bandwidth Product", T::Value, P::Bandwidth25},
      {"Unity Gain Bandwidth", T::Value, P::Bandwidth25},
      {"-3db Bandwidth", T::Value, P::Bandwidth25},
      {"Bandwidth", T::Value, P::Bandwidth25},
      {"GBW", T::Value, P::Bandwidth25},
      {"SR - Slew Rate", T::Value, P::SlewRatePos25},
      {"en - Input Voltage Noise Density", T::Noise},
      {"Voltage Noise Density", T::Noise},
      {"Noise density (en)", T::Noise},
      {"Input Voltage Noise", T::Noise},
      {"Number of Circuits", T::Amplifiers},
      {"Number of Channels", T::Amplifiers},
      {"Channels per Package", T::Amplifiers},
      {"Amplifier Type", T::Technology},
      {"Technology", T::Technology},
      {"Features", T::Features},
      {"Package", T::Package},
      {"Package / Case", T::Package},
      {"Supplier Device Package", T::Package},
      {"Rail to rail", T::RailToRail},
      {"Output Type", T::OutputType},
      {"Datasheet", T::Datasheet},
      {"Datasheets", T::Datasheet},
      {"Datasheet URL", T::Datasheet},
      {"LCSC Part", T::SourcePart},
      {"Distributor Part Number", T::SourcePart},
      {"Supplier Part Number", T::SourcePart},
  };
  for (const Case& c : cases) {
    ColumnMeaning m = MatchHeader(c.header);
    EXPECT_EQ(m.target, c.target) << c.header;
    // Compared for each target here, so a parameter left behind on a header that is no plain value
    // fails too.
    EXPECT_EQ(m.parameter, c.parameter) << c.header;
  }
  // The loop above proves only that the cases listed are right. This one runs the other way, from
  // the table to the cases, and so finds a table entry that nobody wrote a case for.
  for (const KnownHeader& k : KnownHeaders()) {
    bool listed = std::any_of(std::begin(cases), std::end(cases),
                              [&](const Case& c) { return c.header == k.header; });
    EXPECT_TRUE(listed) << k.header << " has no case here";
  }
}

TEST(HeaderMatch, ConditionsInTheHeaderAndTheWinningOrder) {
  // Brackets can hold an abbreviation, a condition or a unit. "(g=1)" is kept as the condition
  // under which the figure holds, and the header still matches as if the brackets were not there.
  ColumnMeaning unity = MatchHeader("-3db bandwidth(g=1)");
  EXPECT_EQ(unity.parameter, ParameterId::Bandwidth25);
  EXPECT_EQ(unity.condition, "g=1");
  // The abbreviation in brackets is part of the naming, so it must not turn up as a condition.
  EXPECT_EQ(MatchHeader("Input offset voltage (vos)").condition, "");
  // Gain bandwidth product is named before the -3 dB bandwidth: it wins.
  EXPECT_LT(MatchHeader("Gain bandwidth product").rank, MatchHeader("-3db bandwidth").rank);
  // Two wordings of one quantity share a rank, so neither is preferred over the other. A lower
  // rank wins only between different namings, as with the two bandwidths above, which both give
  // Bandwidth25.
  EXPECT_EQ(MatchHeader("Vos - input offset voltage").rank,
            MatchHeader("Voltage - input offset(vos)").rank);
}

// A unit in the header tells how bare figures in the column are to be read, so a wrong one would
// scale each of them wrongly. The test covers both directions: units that must be found and
// bracketed texts that must not be taken for one.
TEST(HeaderMatch, UnitsInTheHeader) {
  struct UnitCase {
    const char* header;
    Target target;
    const char* unit;
  };
  using T = Target;
  // Several brackets may follow each other. In "Vos (offset voltage) (max) (mV)" the first repeats
  // the name, the second says which figure it is and the third alone is the unit. Where no bracket
  // holds a unit, the unit stays empty.
  const UnitCase cases[] = {
      {"Slew rate (typ) (V/µs)", T::Value, "V/µs"},
      {"GBW (typ) (MHz)", T::Value, "MHz"},
      {"Iq per channel (typ) (mA)", T::Value, "mA"},
      {"Vos (offset voltage) (max) (mV)", T::Value, "mV"},
      {"Supply voltage (V)", T::Supply, "V"},
      {"Common mode rejection ratio(cmrr)", T::Value, ""},  // an abbreviation, no unit
      {"-3db bandwidth(g=1)", T::Value, ""},                // a condition
      {"Maximum power supply range (vdd-vss)", T::SupplySpan, ""},
  };
  for (const UnitCase& c : cases) {
    ColumnMeaning m = MatchHeader(c.header);
    EXPECT_EQ(m.target, c.target) << c.header;
    EXPECT_EQ(m.unit, c.unit) << c.header;
  }
  // Finding the unit must not cost the match: with three brackets after it, Vos still gives the
  // offset voltage, and GBW the bandwidth.
  EXPECT_EQ(MatchHeader("Vos (offset voltage) (max) (mV)").parameter, ParameterId::VioMax25);
  EXPECT_EQ(MatchHeader("GBW (typ) (MHz)").parameter, ParameterId::Bandwidth25);
  // The plain letter u is accepted for the micro sign, so V/us counts as a slew rate unit just as
  // V/µs does.
  EXPECT_TRUE(IsUnitOf("V/us", database::Dimension::SlewRate));
  // A unit has to fit the dimension of the parameter: mA is a unit, as the Iq header above shows,
  // but not one of slew rate.
  EXPECT_FALSE(IsUnitOf("mA", database::Dimension::SlewRate));
  // These words stand in brackets exactly where a unit can stand, so they have to be refused or
  // "GBW (typ)" would gain a unit.
  EXPECT_FALSE(IsUnitText("typ"));
  EXPECT_FALSE(IsUnitText("max"));
}

TEST(HeaderMatch, NamesForMap) {
  auto vio = MeaningOfColumnName("VioMax25");
  // Asserted because the lines below dereference the result, which is empty for an unknown name.
  ASSERT_TRUE(vio);
  EXPECT_EQ(vio->target, Target::Value);
  EXPECT_EQ(vio->parameter, ParameterId::VioMax25);
  EXPECT_EQ(MeaningOfColumnName("Name")->target, Target::PartNumber);
  // The range is named as a whole here, and one source column then gives both of its ends.
  EXPECT_EQ(MeaningOfColumnName("TemperatureRange")->target, Target::Temperature);
  // A header such as "Supply Voltage - Max" leaves open which supply is meant. A catalogue name
  // settles it, so the side is set along with the target.
  EXPECT_EQ(MeaningOfColumnName("VccDualMax")->side, ColumnMeaning::Side::Dual);
  // A dash maps a column to nothing, which lets a user switch off a column that would otherwise be
  // matched by its header.
  EXPECT_EQ(MeaningOfColumnName("-")->target, Target::Ignored);
  // Unlike headers, these names are taken only as they are written: neither "vio" nor "DataBook"
  // is accepted for the longer name that it begins.
  EXPECT_FALSE(MeaningOfColumnName("vio"));
  EXPECT_FALSE(MeaningOfColumnName("DataBook"));
  // Mapping to DataBookPage by name gives a target of its own. It is not the part number target,
  // although that one fills DataBookPage as well, as the test of the meaning names shows.
  EXPECT_EQ(MeaningOfColumnName("DataBookPage")->target, Target::PageText);
  EXPECT_NE(MapNames().find("VioMax25"), std::string::npos);
}

// What --columns and the report say a column is mapped to.
TEST(HeaderMatch, MeaningNamesAreTheCatalogueColumns) {
  using T = Target;
  // One target can fill several columns, and the text then lists them all. For the supply targets
  // the columns depend on the cell or on the side, so the text gives the alternatives.
  // Target::Value is missing here because its name comes from the parameter; it is checked after
  // the loop.
  const std::pair<T, std::string_view> cases[] = {
      {T::Ignored, "-"},
      {T::PartNumber, "Name, DataBookPage"},
      {T::Manufacturer, "(maker)"},
      {T::Temperature, "TemperatureMin, TemperatureMax"},
      {T::TemperatureMin, "TemperatureMin"},
      {T::TemperatureMax, "TemperatureMax"},
      {T::SingleSupply, "VccSingleMin, VccSingleMax"},
      {T::DualSupply, "VccDualMin, VccDualMax"},
      {T::Supply, "VccSingle or VccDual, by sign"},
      {T::SupplyMin, "VccSingleMin or VccDualMin"},
      {T::SupplyMax, "VccSingleMax or VccDualMax"},
      {T::Noise, "Noise10Hz, Noise10kHz, NoiseConditions"},
      {T::Amplifiers, "AmplifiersPerPackage"},
      {T::Technology, "Technology"},
      {T::Features, "Compensation, ShortCircuitProtection, LatchUpProtection, OffsetAdjust"},
      {T::Package, "Package"},
      {T::RailToRail, "RailToRailInput, RailToRailOutput"},
      {T::OutputType, "RailToRailOutput"},
      {T::Datasheet, "DatasheetUrl"},
      {T::SourcePart, "SourcePartNumber"},
  };
  for (auto [target, name] : cases) {
    ColumnMeaning m;
    // Only the target is set and the side keeps its default, which is why SupplyMin and SupplyMax
    // give both columns joined by "or".
    m.target = target;
    EXPECT_EQ(MeaningName(m), name);
  }
  ColumnMeaning value;
  value.target = T::Value;
  value.parameter = ParameterId::AlphaVio;
  EXPECT_EQ(MeaningName(value), "AlphaVio");
  // Pins the order in which the names are listed. The first three names with their separators take
  // 38 characters, so the 39th is the first letter of the fourth name.
  EXPECT_EQ(MapNames().substr(0, 39), "Name, DataBookPage, TemperatureRange, T");
  EXPECT_EQ(MeaningOfColumnName("VccSingleMin")->side, ColumnMeaning::Side::Single);
  // Noise is accepted as one name for what the table above spells out as three columns.
  EXPECT_EQ(MeaningOfColumnName("Noise")->target, T::Noise);
}

}  // namespace
}  // namespace tessavar::importer
