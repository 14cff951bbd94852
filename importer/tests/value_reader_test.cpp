// Value texts as distributors publish them, each read into the data book's
// unit of its parameter.
#include "importer/value_reader.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessavar::importer {
namespace {

using database::Dimension;
using database::ParameterId;
using database::Unit;
using database::UnitOf;

// Rows fill this by position, so the order of the fields matters. A single figure still gives both
// ends, since ReadItem copies the low value into the high one, and it can then stop there: the
// defaults stand for no range, no dual supply and no condition.
struct Case {
  const char* text;
  ParameterId parameter;
  double low, high;
  bool range = false;
  bool dual = false;
  const char* condition = "";
};

// The tolerance scales with the expected value, as the figures run from 0.00002 to 1e6. An
// expected 0 leaves no tolerance, so the low end of "0℃~+70℃" has to come out as exactly 0.
void ExpectNear(double actual, double expected, const char* text) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-12) << text;
}

// Some rows take a path of their own through ReadItem. In "2.7~5.5V" the low end has no unit and
// borrows the "V" of the high end. "±1.5V ~ 16V" is dual by its sign with a positive low end,
// "-5.5V~5.5V" by its negative low value.
TEST(ValueReader, RealTextsInTheBooksUnits) {
  using P = ParameterId;
  const Case cases[] = {
      {"60uV", P::VioMax25, 60, 60},
      {"500nV", P::VioMax25, 0.5, 0.5},
      {"1.3mV", P::VioMax25, 1300, 1300},
      {"25 µV", P::VioMax25, 25, 25},
      {"0.3V/us", P::SlewRatePos25, 0.3, 0.3},
      {"2.5V/µs", P::SlewRatePos25, 2.5, 2.5},
      {"20V/ms", P::SlewRatePos25, 0.02, 0.02},
      {"160pA", P::IibTyp25, 0.16, 0.16},
      {"1.8nA", P::IibTyp25, 1.8, 1.8},
      {"5uA", P::IibTyp25, 5000, 5000},
      {"400kHz", P::Bandwidth25, 0.4, 0.4},
      {"1.5MHz", P::Bandwidth25, 1.5, 1.5},
      {"1.2 GHz", P::Bandwidth25, 1200, 1200},
      {"130dB", P::CmrrMin25, 130, 130},
      {"750uA", P::IccMax25, 0.75, 0.75},
      {"1.1mA", P::IccMax25, 1.1, 1.1},
      {"0.01", P::Ios25, 10, 10},  // a bare figure is in amperes
      {"40 mA", P::Ios25, 40, 40},
      {"5nV/℃", P::AlphaVio, 0.005, 0.005},
      {"0.7uV/°C", P::AlphaVio, 0.7, 0.7},
      {"10.5nV/√Hz@10Hz", P::Noise10Hz, 10.5, 10.5, false, false, "10Hz"},
      {"8nV/rtHz @ 10kHz", P::Noise10Hz, 8, 8, false, false, "10kHz"},
      {"1.6uV/√Hz@100Hz", P::Noise10Hz, 1600, 1600, false, false, "100Hz"},
      // A negative end marks a dual supply; only supplies look at it.
      {"-40℃~+125℃", P::TemperatureRange, -40, 125, true, true},
      {"-40°C ~ 85°C", P::TemperatureRange, -40, 85, true, true},
      {"0℃~+70℃", P::TemperatureRange, 0, 70, true},
      {"3V ~ 32V", P::VccSingle, 3, 32, true},
      {"2.7V~5.5V", P::VccSingle, 2.7, 5.5, true},
      {"2.7~5.5V", P::VccSingle, 2.7, 5.5, true},
      {"±1.5V ~ 16V", P::VccDual, 1.5, 16, true, true},
      {"±15V", P::VccDual, 15, 15, false, true},
      {"-5.5V~5.5V", P::VccDual, -5.5, 5.5, true, true},
      {"36V", P::VccSingle, 36, 36},
      // The forms of other distributors.
      {"- 40 C", P::TemperatureRange, -40, -40, false, true},
      {"-40°C ~ 125°C (TA)", P::TemperatureRange, -40, 125, true, true},
      {"8 nV/sqrt Hz", P::Noise10kHz, 8, 8},
      {"+/- 18 V", P::VccDual, 18, 18, false, true},
      {"0.5 V/us", P::SlewRatePos25, 0.5, 0.5},
      // femto and tera.
      {"20 fA", P::IibTyp25, 0.00002, 0.00002},
      {"1 TΩ", P::InputResistance, 1e6, 1e6},
  };
  for (const Case& c : cases) {
    Unit unit = UnitOf(c.parameter);
    // Scale 0 makes a bare figure one in the SI unit of the dimension, whatever the scale of the
    // target.
    ValueReading r = ReadValueText(c.text, unit, {unit.dimension, 0});
    // A reading that is not Ok carries no figures, so the test has to stop here before front() is
    // called on an empty vector.
    ASSERT_EQ(r.status, ValueStatus::Ok) << c.text;
    ASSERT_EQ(r.figures.size(), 1u) << c.text;
    const Figure& f = r.figures.front();
    ExpectNear(f.low, c.low, c.text);
    ExpectNear(f.high, c.high, c.text);
    EXPECT_EQ(f.range, c.range) << c.text;
    EXPECT_EQ(f.dual, c.dual) << c.text;
    EXPECT_EQ(f.condition, c.condition) << c.text;
  }
}

// The wide "、" is first turned into ";", and the text is then split at "," and ";". Each item is
// read alone, so the two halves of a dual supply stay two figures.
TEST(ValueReader, ListsOfRangesAndDualSupplies) {
  const Unit volts{Dimension::Voltage, 0};
  for (const char* text : {"-18V~-3V, 3V~18V", "-18V~-3V、3V~18V", "3V~18V; -18V~-3V"}) {
    ValueReading r = ReadValueText(text, volts, volts);
    ASSERT_EQ(r.status, ValueStatus::Ok) << text;
    ASSERT_EQ(r.figures.size(), 2u) << text;
    // Just the negative half counts as dual, wherever it stands in the list: -18 is below 0, while
    // 3 is not.
    int duals = 0;
    for (const Figure& f : r.figures) {
      duals += f.dual ? 1 : 0;
      // Ends keep the order of the text, so the negative half has low -18 and high -3. Magnitudes
      // let one check serve both halves.
      EXPECT_EQ(std::max(std::fabs(f.low), std::fabs(f.high)), 18) << text;
      EXPECT_EQ(std::min(std::fabs(f.low), std::fabs(f.high)), 3) << text;
    }
    EXPECT_EQ(duals, 1) << text;
  }
  // Each end is scaled by its own unit: 900mV becomes 0.9 beside an end written in volts.
  ValueReading mv = ReadValueText("-2.5V~-900mV, 900mV~2.5V", volts, volts);
  ASSERT_EQ(mv.status, ValueStatus::Ok);
  EXPECT_DOUBLE_EQ(mv.figures[1].low, 0.9);
}

TEST(ValueReader, DecimalCommas) {
  using P = ParameterId;
  const ValueForm comma{true, ""};
  const Case cases[] = {
      {"1,4mA", P::IccMax25, 1.4, 1.4},       {"0,05pA", P::IibTyp25, 0.00005, 0.00005},
      {"4,5mV", P::VioMax25, 4500, 4500},     {"2,7V~5,5V", P::VccSingle, 2.7, 5.5, true},
      {"1,234mA", P::IccMax25, 1.234, 1.234},  // the comma is the decimal point there
      {"0.5mA", P::IccMax25, 0.5, 0.5},        // a point still is one
  };
  for (const Case& c : cases) {
    Unit unit = UnitOf(c.parameter);
    ValueReading r = ReadValueText(c.text, unit, {unit.dimension, 0}, comma);
    ASSERT_EQ(r.status, ValueStatus::Ok) << c.text;
    // One figure shows that the comma did not split the text. Without decimalComma, "1,4mA" would
    // be a list of "1" and "4mA".
    ASSERT_EQ(r.figures.size(), 1u) << c.text;
    ExpectNear(r.figures[0].low, c.low, c.text);
    ExpectNear(r.figures[0].high, c.high, c.text);
    EXPECT_EQ(r.figures[0].range, c.range) << c.text;
  }
  // A list keeps its commas followed by a blank.
  const Unit volts{Dimension::Voltage, 0};
  // This comma stands between "V" and a blank, not between two digits, so it is left to separate
  // the items.
  ValueReading list = ReadValueText("-18V~-3V, 3V~18V", volts, volts, comma);
  ASSERT_EQ(list.status, ValueStatus::Ok);
  EXPECT_EQ(list.figures.size(), 2u);
  // A number with two commas, or a comma and a point, is refused before its unit is looked at.
  // That is why microamperes can be given with a target in volts here and still be Ambiguous
  // rather than WrongUnit.
  for (const char* text : {"1.234,5uA", "1,234,567uA", "1,2.5mA"})
    EXPECT_EQ(ReadValueText(text, volts, volts, comma).status, ValueStatus::Ambiguous) << text;
}

// The header's unit is appended to a text that is a number and nothing else. In "4.5~36" neither
// end has a unit, so each gets the "V" separately.
TEST(ValueReader, BareFiguresInTheHeadersUnit) {
  struct UnitCase {
    const char* text;
    const char* unit;
    ParameterId parameter;
    double low, high;
    bool fromHeader;
  };
  using P = ParameterId;
  const UnitCase cases[] = {
      {"13", "V/µs", P::SlewRatePos25, 13, 13, true},
      {"3", "MHz", P::Bandwidth25, 3, 3, true},
      {"0.325", "mA", P::IccMax25, 0.325, 0.325, true},
      {"0.025", "mV", P::VioMax25, 25, 25, true},
      {"4.5~36", "V", P::VccSingle, 4.5, 36, true},
      {"2V/us", "V/µs", P::SlewRatePos25, 2, 2, false},  // a unit of its own wins
      {"120", "dB", P::AvdMin25, 1000, 1000, true},
  };
  for (const UnitCase& c : cases) {
    Unit unit = UnitOf(c.parameter);
    // The header's unit goes before the bare one: "0.325" under "mA" stays 0.325, where amperes
    // would make it 325. "120" under "dB" is a ratio of 1,000,000, which is 1000 in this
    // parameter's unit.
    ValueReading r = ReadValueText(c.text, unit, {unit.dimension, 0}, {false, c.unit});
    ASSERT_EQ(r.status, ValueStatus::Ok) << c.text;
    ExpectNear(r.figures[0].low, c.low, c.text);
    ExpectNear(r.figures[0].high, c.high, c.text);
    EXPECT_EQ(r.figures[0].unitFromHeader, c.fromHeader) << c.text;
  }
}

TEST(ValueReader, NoValueUnreadableAndWrongUnit) {
  const Unit micro = UnitOf(ParameterId::VioMax25);
  // These are recognised before any parsing, after trimming and without regard to letter case, so
  // a lone "-" is not taken for a sign without digits.
  for (const char* text : {"", "-", " - ", "null", "N/A", "--"})
    EXPECT_EQ(ReadValueText(text, micro, {micro.dimension, 0}).status, ValueStatus::Empty) << text;
  // "1uV~" fails by its count of ends: one "~" calls for two, and blank ends are left out.
  for (const char* text : {"轨到轨", "abc", "5 parsecs", "1uV~"})
    EXPECT_EQ(ReadValueText(text, micro, {micro.dimension, 0}).status, ValueStatus::Unreadable)
        << text;
  // Both have known units of another dimension. "5nV/℃" begins like a voltage but is a voltage per
  // degree, so the whole unit decides.
  EXPECT_EQ(ReadValueText("5mA", micro, {micro.dimension, 0}).status, ValueStatus::WrongUnit);
  EXPECT_EQ(ReadValueText("5nV/℃", micro, {micro.dimension, 0}).status, ValueStatus::WrongUnit);
}

// Results are in hertz, not in the unit of a bandwidth parameter. A frequency needs "hz" in the
// text and may do without "="; a gain needs "=" after one of the accepted names, compared in lower
// case. Each function therefore gives nothing for the other's condition.
TEST(ValueReader, Conditions) {
  EXPECT_EQ(ConditionFrequency("10Hz"), 10);
  EXPECT_EQ(ConditionFrequency("f = 1 kHz"), 1000);
  EXPECT_EQ(ConditionFrequency("10kHz"), 10000);
  EXPECT_FALSE(ConditionFrequency("G=1"));
  EXPECT_EQ(ConditionGain("g=1"), 1);
  EXPECT_EQ(ConditionGain("G = +10"), 10);
  EXPECT_EQ(ConditionGain("Av=2"), 2);
  EXPECT_FALSE(ConditionGain("10Hz"));
}

}  // namespace
}  // namespace tessavar::importer
