/*
 * Checks that a figure as people write it, such as "0.5mV", is read into the unit a parameter's
 * figures are kept in. A table of texts runs through one parameterised test, which compares the
 * value only where the reading should succeed. Separate tests cover bare numbers lent a unit,
 * shifts by powers of ten and the units of the parameter catalogue. Values are compared exactly,
 * so a result one rounding step off fails.
 */
#include "database/quantity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "platform/text/cp437.h"

namespace tessavar::database {
namespace {

using enum ParameterId;

// One row of the table. Rows that expect a failure give 0 as their value, which is not compared.
struct QuantityCase {
  std::string_view text;
  ParameterId parameter;
  QuantityStatus status;
  double value;  // in the parameter's book unit, when Ok
};

class QuantityCases : public ::testing::TestWithParam<QuantityCase> {};

TEST_P(QuantityCases, ReadsIntoTheBookUnit) {
  const QuantityCase& c = GetParam();
  Quantity q = ReadQuantity(c.text, UnitOf(c.parameter));
  EXPECT_EQ(q.status, c.status) << c.text;
  if (c.status == QuantityStatus::Ok) {
    EXPECT_EQ(q.value, c.value) << c.text;
  }
}

constexpr auto Ok = QuantityStatus::Ok;
constexpr auto NoNumber = QuantityStatus::NoNumber;
// Unknown is for text after the number that cannot be read as a unit, such as "5x" or the ".3"
// left over in "1.2.3"; Wrong is for a unit that can be read but does not fit the parameter, such
// as "5MHz" for a voltage.
constexpr auto Unknown = QuantityStatus::UnknownUnit;
constexpr auto Wrong = QuantityStatus::WrongUnit;

// Worked rows: "120dB" is 10^(120/20) = 1000000 V/V, which is 1000 in V/mV; "500V/ms" is 500000
// V/s, which is 0.5 in V/µs. The micro sign (C2 B5) and the Greek mu (CE BC) are different
// characters in UTF-8, and both must read as micro. A literal is split before "C" because C is a
// hex digit and would otherwise be taken into the escape before it.
INSTANTIATE_TEST_SUITE_P(
    Texts, QuantityCases,
    ::testing::Values(
        // Bare numbers are in the book's unit; a prefix alone scales the SI unit.
        QuantityCase{"500", VioMax25, Ok, 500}, QuantityCase{"500u", VioMax25, Ok, 500},
        QuantityCase{"0.5mV", VioMax25, Ok, 500}, QuantityCase{"60uV", VioMax25, Ok, 60},
        QuantityCase{"60 \xC2\xB5V", VioMax25, Ok, 60},
        QuantityCase{"60\xCE\xBCV", VioMax25, Ok, 60}, QuantityCase{"1.5E-4V", VioMax25, Ok, 150},
        QuantityCase{"0.001V", VioMax25, Ok, 1000}, QuantityCase{"160pA", IibTyp25, Ok, 0.16},
        QuantityCase{"20 fA", IibTyp25, Ok, 0.00002}, QuantityCase{"500f", IibTyp25, Ok, 0.0005},
        QuantityCase{"15nA", IibTyp25, Ok, 15}, QuantityCase{"0.2", IibTyp25, Ok, 0.2},
        QuantityCase{"750uA", IccMax25, Ok, 0.75}, QuantityCase{"25mA", Ios25, Ok, 25},
        QuantityCase{"1.5MHz", Bandwidth25, Ok, 1.5}, QuantityCase{"400kHz", Bandwidth25, Ok, 0.4},
        QuantityCase{"400KHz", Bandwidth25, Ok, 0.4}, QuantityCase{"3M", Bandwidth25, Ok, 3},
        QuantityCase{"0.3V/us", SlewRatePos25, Ok, 0.3},
        QuantityCase{"20V/\xC2\xB5s", SlewRatePos25, Ok, 20},
        QuantityCase{"500V/ms", SlewRatePos25, Ok, 0.5},
        QuantityCase{"2.5", SlewRatePos25, Ok, 2.5}, QuantityCase{"130dB", CmrrMin25, Ok, 130},
        QuantityCase{"120dB", AvdMin25, Ok, 1000}, QuantityCase{"200V/mV", AvdMin25, Ok, 200},
        QuantityCase{"1000000V/V", AvdMin25, Ok, 1000},
        QuantityCase{"-40\xE2\x84\x83", TemperatureRange, Ok, -40},
        QuantityCase{"+125\xC2\xB0"
                     "C",
                     TemperatureRange, Ok, 125},
        QuantityCase{"3.8nV/\xE2\x88\x9AHz", Noise10Hz, Ok, 3.8},
        QuantityCase{"18nV/rtHz", Noise10kHz, Ok, 18},
        QuantityCase{"5nV/\xE2\x84\x83", AlphaVio, Ok, 0.005},
        QuantityCase{"7uV/\xC2\xB0"
                     "C",
                     AlphaVio, Ok, 7},
        QuantityCase{"10M\xCE\xA9", InputResistance, Ok, 10},
        QuantityCase{"1 T\xCE\xA9", InputResistance, Ok, 1000000},
        QuantityCase{"50ohm", OutputResistance, Ok, 50}, QuantityCase{"2.7V", VccSingle, Ok, 2.7},
        QuantityCase{"2", AmplifiersPerPackage, Ok, 2},
        // Not a figure of that parameter.
        QuantityCase{"", VioMax25, NoNumber, 0}, QuantityCase{"-", VioMax25, NoNumber, 0},
        QuantityCase{"abc", VioMax25, NoNumber, 0}, QuantityCase{".", VioMax25, NoNumber, 0},
        QuantityCase{"5MHz", VioMax25, Wrong, 0}, QuantityCase{"5mA", SlewRatePos25, Wrong, 0},
        QuantityCase{"5k", CmrrMin25, Wrong, 0}, QuantityCase{"5mdB", CmrrMin25, Unknown, 0},
        QuantityCase{"5 volts", VioMax25, Unknown, 0}, QuantityCase{"5x", VioMax25, Unknown, 0},
        QuantityCase{"1.2.3", VioMax25, Unknown, 0}));

TEST(Quantity, BareNumbersMayBeGivenInAnotherUnit) {
  // A source column that gives output current in amperes.
  Quantity q = ReadQuantity("0.01", UnitOf(Ios25), Unit{Dimension::Current, 0});
  EXPECT_EQ(q.status, QuantityStatus::Ok);
  EXPECT_EQ(q.value, 10);
  // The unit lent to a bare number is held to the parameter's dimension like a written one, so
  // amperes for a voltage are refused.
  EXPECT_EQ(ReadQuantity("3", UnitOf(VioMax25), Unit{Dimension::Current, 0}).status,
            QuantityStatus::WrongUnit);
}

TEST(Quantity, ShiftsAreExactWhereTheDecimalIs) {
  // Read as one decimal number, never a product of two rounded ones.
  EXPECT_EQ(ReadQuantity("0.1mV", UnitOf(VioMax25)).value, 100);
  EXPECT_EQ(ReadQuantity("0.3uV", UnitOf(VioMax25)).value, 0.3);
  // The text's own exponent and the prefix add up: 2.2 x 10^2 mV is 2.2 x 10^5 µV.
  EXPECT_EQ(ReadQuantity("2.2e2mV", UnitOf(VioMax25)).value, 220000);
  // The shift is the difference of the two exponents: -3 - (-6) = 3 makes 0.5 into 500, and in the
  // next line -12 - (-9) = -3 makes 160 into 0.16.
  EXPECT_EQ(ConvertUnit(0.5, {Dimension::Voltage, -3}, {Dimension::Voltage, -6}), 500);
  EXPECT_EQ(ConvertUnit(160, {Dimension::Current, -12}, {Dimension::Current, -9}), 0.16);
}

TEST(Quantity, EveryParameterHasAUnitNamedForMessages) {
  for (const ParameterInfo& p : ParameterCatalogue())
    EXPECT_FALSE(DimensionName(UnitOf(p.id).dimension).empty()) << p.name;
  EXPECT_EQ(UnitOf(Technology).dimension, Dimension::None);
  EXPECT_EQ(UnitOf(VioMax25), (Unit{Dimension::Voltage, -6}));
}

// The unit and power of every parameter's figures against the unit its cells
// and sentences show: a power that is off by any step (µV/month given as
// nV/month) shows here, as does a new unit text without its entry.
TEST(Quantity, EveryParametersUnitIsTheOneItShows) {
  using enum Dimension;
  // The keys are code page 437 bytes: E6 is µ, F8 is °, EA is Ω and FB is √. A prefix below the
  // fraction bar changes its sign: V/µS is volts per 10^-6 s and so {SlewRate, 6}.
  const std::map<std::string, Unit> shown = {
      {"", {None, 0}},
      {"\xF8"
       "C",
       {Temperature, 0}},
      {"V", {Voltage, 0}},
      {"\xE6V", {Voltage, -6}},
      {"\xE6V/\xF8"
       "C",
       {VoltageDrift, -6}},
      {"\xE6V/month", {VoltageAging, -6}},
      {"nA", {Current, -9}},
      {"mA", {Current, -3}},
      {"V/mV", {Gain, 3}},
      {"Hz", {Frequency, 0}},
      {"MHz", {Frequency, 6}},
      {"M\xEA", {Resistance, 6}},
      {"\xEA", {Resistance, 0}},
      {"dB", {Decibels, 0}},
      {"V/\xE6S", {SlewRate, 6}},
      {"nV/\xFBHz", {NoiseDensity, -9}},
  };
  for (const ParameterInfo& p : ParameterCatalogue()) {
    auto entry = shown.find(std::string(p.unit));
    // Ends the test on a missing entry, since the next line reads through the iterator and end()
    // must not be dereferenced.
    ASSERT_NE(entry, shown.end()) << p.name << ": no entry for its unit";
    EXPECT_EQ(p.figureUnit, entry->second) << p.name;
    if (p.unit.empty()) continue;
    // One of the shown unit, read as people write it, is 1 in the figures' unit.
    std::string one = "1 " + platform::Cp437ToUtf8(p.unit);
    // Holds the table against the reader: if the map and the catalogue shared a wrong power, "1
    // µV" would give 1000 or 0.001 here, not 1.
    Quantity q = ReadQuantity(one, p.figureUnit);
    EXPECT_EQ(q.status, QuantityStatus::Ok) << p.name << ": " << one;
    EXPECT_EQ(q.value, 1) << p.name << ": " << one;
  }
}

}  // namespace
}  // namespace tessavar::database
