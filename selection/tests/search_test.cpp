/*
 * Tests the criteria search from the bottom up: reading number texts, judging one criterion
 * against one stored text, choosing the supply range, and whole searches. The table-driven cases
 * give one device and one chosen slot to DevicePasses. The later tests call FindMatches, which
 * writes the numbers of the matching devices to matchList from index 1 and their count to
 * matchCount, replacing the previous result. A selection starts with every slot at 0, which is
 * ANY, so setting one slot isolates one criterion.
 */
#include "selection/search.h"
#include "database/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "testing/device_fixture.h"

namespace tessavar::selection {
namespace {

using database::ParameterId;
using database::ParseNumber;
using database::ReadNumber;

// --- ReadNumber ------------------------------------------------------------

struct NumberCase {
  std::string_view text;
  // Holds nullopt for a text that is no number; ReadNumber is then expected to give 0.
  std::optional<double> number;
};

class ReadNumberCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumberCases, ReadsTheNumberOrNothing) {
  const NumberCase& c = GetParam();
  // Comparing optionals keeps "no number" apart from the number 0: "abc" must give nullopt and "0"
  // must give 0, although ReadNumber returns 0 for both. The comparison is exact, so a text such
  // as "0.002" has to give the very double that the literal in the table has.
  EXPECT_EQ(ParseNumber(c.text), c.number) << "\"" << c.text << "\"";
  EXPECT_EQ(ReadNumber(c.text), c.number.value_or(0)) << "\"" << c.text << "\"";
}

// An exponent that is too large gives infinity and one that is too small gives 0; neither is
// refused. Only blanks count as padding, so a tab before the digit makes the text no number.
// Hexadecimal, "inf" and "nan" are refused too, although the C library's strtod would accept them,
// so replacing the parser with a plain strtod call would break these cases.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadNumberCases,
    ::testing::Values(NumberCase{"500", 500}, NumberCase{"  500", 500},
                      // Blanks after the number count like blanks before it.
                      NumberCase{"500 ", 500}, NumberCase{" 0.2  ", 0.2}, NumberCase{"-3", -3},
                      NumberCase{"+2.5", 2.5}, NumberCase{"  -3 ", -3}, NumberCase{".5", 0.5},
                      NumberCase{"5.", 5}, NumberCase{"1.5E3", 1500}, NumberCase{"2e-3", 0.002},
                      NumberCase{"1e+2", 100}, NumberCase{"0.001", 0.001}, NumberCase{"999", 999},
                      NumberCase{"200000", 200000}, NumberCase{"0", 0},
                      NumberCase{"1e999", HUGE_VAL}, NumberCase{"1e-999", 0},
                      // Not numbers.
                      NumberCase{"", std::nullopt}, NumberCase{"   ", std::nullopt},
                      NumberCase{"abc", std::nullopt}, NumberCase{"5V", std::nullopt},
                      NumberCase{"5 5", std::nullopt}, NumberCase{"1,5", std::nullopt},
                      NumberCase{"-", std::nullopt}, NumberCase{".", std::nullopt},
                      NumberCase{"1e", std::nullopt}, NumberCase{"1e+", std::nullopt},
                      NumberCase{"e5", std::nullopt}, NumberCase{"--1", std::nullopt},
                      NumberCase{"0x10", std::nullopt}, NumberCase{"inf", std::nullopt},
                      NumberCase{"nan", std::nullopt}, NumberCase{"1.2.3", std::nullopt},
                      NumberCase{"\t5", std::nullopt}, NumberCase{"NA", std::nullopt}));

// --- One criterion against one value text -------------------------------------

struct ChoiceCase {
  criteria::CriterionId criterion;
  std::string_view text;  // the device's value of the tested parameter
  // Index into the criterion's list of choices, where 0 is ANY.
  uint8_t slot;
  bool passes;
};

// The parameter each value criterion reads, written out here from the
// parameter names so that a wrong parameter in the search shows.
ParameterId ExpectedParameter(criteria::CriterionId c) {
  switch (c) {
    case criteria::CritVio:
      return ParameterId::VioMax25;
    case criteria::CritIib:
      return ParameterId::IibTyp25;
    case criteria::CritAvd:
      return ParameterId::AvdMin25;
    case criteria::CritSlewRate:
      return ParameterId::SlewRatePos25;
    case criteria::CritBandWidth:
      return ParameterId::Bandwidth25;
    case criteria::CritAlphaVio:
      return ParameterId::AlphaVio;
    case criteria::CritIio:
      return ParameterId::IioTyp25;
    case criteria::CritVicr:
      return ParameterId::VicrPos25;
    case criteria::CritCmrr:
      return ParameterId::CmrrMin25;
    case criteria::CritIos:
      return ParameterId::Ios25;
    case criteria::CritIcc:
      return ParameterId::IccMax25;
    case criteria::CritVn10Hz:
      return ParameterId::Noise10Hz;
    case criteria::CritVn10kHz:
      return ParameterId::Noise10kHz;
    default:
      // The supply type and the two supply voltages are judged by other means and have no single
      // parameter to return. A case that names one of them by mistake ends in this exception
      // instead of testing some unrelated parameter.
      throw std::invalid_argument("not a value criterion");
  }
}

class ChoiceCases : public ::testing::TestWithParam<ChoiceCase> {};

// Stores the text under the parameter expected for the criterion and chooses one slot. All other
// slots stay at ANY and cannot fail the device, so the verdict rests on this criterion alone.
TEST_P(ChoiceCases, TheDevicePassesOrFails) {
  const ChoiceCase& c = GetParam();
  tessavar::testing::DeviceFixture f;
  int device = f.AddDevice("OP1");
  f.Set(device, ExpectedParameter(c.criterion), c.text);
  criteria::CriteriaSelection selection{};
  selection[c.criterion] = c.slot;
  EXPECT_EQ(DevicePasses(f.db, device, selection), c.passes)
      << "criterion " << int(c.criterion) << " slot " << int(c.slot) << " text \"" << c.text
      << "\"";
}

// The VIO rows show how the steps combine. The exact text "999" is refused before any interval is
// looked at, yet "999 " is read as a number and lies in slot 2, at most 1500, while " 999" fails
// slot 1, at most 500. For band width, 1.8 ends slot 3 and begins slot 2, so it passes both; the
// counts of neighbouring slots can therefore add up to more than the number of devices.
INSTANTIATE_TEST_SUITE_P(
    Values, ChoiceCases,
    ::testing::Values(
        // Both bounds belong to the interval.
        ChoiceCase{criteria::CritVio, "500", 1, true},
        ChoiceCase{criteria::CritVio, "500.01", 1, false},
        ChoiceCase{criteria::CritVio, "0", 1, true}, ChoiceCase{criteria::CritVio, "6000", 4, true},
        ChoiceCase{criteria::CritVio, "6000.5", 4, false},
        // "ANY" passes whatever the text.
        ChoiceCase{criteria::CritVio, "999", 0, true}, ChoiceCase{criteria::CritVio, "", 0, true},
        ChoiceCase{criteria::CritVio, "junk", 0, true},
        // "999" is not available: it fails every choice.
        ChoiceCase{criteria::CritVio, "999", 1, false},
        ChoiceCase{criteria::CritVio, "999", 4, false},
        ChoiceCase{criteria::CritAvd, "999", 5, false},
        ChoiceCase{criteria::CritVn10kHz, "999", 4, false},
        // "999" and a blank is no "999" but the number 999.
        ChoiceCase{criteria::CritVio, "999 ", 2, true},
        ChoiceCase{criteria::CritVio, " 999", 1, false},
        // A value padded with blanks is that number.
        ChoiceCase{criteria::CritVio, "500 ", 1, true},
        ChoiceCase{criteria::CritVio, "  400", 1, true},
        ChoiceCase{criteria::CritAvd, "400 ", 1, true},
        // No figure: not a match for any choice, "at most" ones included.
        ChoiceCase{criteria::CritVio, "", 1, false}, ChoiceCase{criteria::CritVio, "", 4, false},
        ChoiceCase{criteria::CritIcc, "n/a", 4, false}, ChoiceCase{criteria::CritAvd, "", 5, false},
        ChoiceCase{criteria::CritIib, "0.2pA", 2, false},
        // Signs are dropped: minus 3 is tested as 3.
        ChoiceCase{criteria::CritVicr, "-3", 1, true},
        ChoiceCase{criteria::CritVicr, "-3", 5, false},
        ChoiceCase{criteria::CritVicr, "-13", 5, true},
        ChoiceCase{criteria::CritVicr, "+3.5", 2, true},
        // "At least" choices end at 200000.
        ChoiceCase{criteria::CritAvd, "200000", 1, true},
        ChoiceCase{criteria::CritAvd, "200000.5", 1, false},
        ChoiceCase{criteria::CritAvd, "350", 1, true},
        ChoiceCase{criteria::CritAvd, "349.9", 1, false},
        ChoiceCase{criteria::CritAvd, "1", 5, true},
        ChoiceCase{criteria::CritAvd, "0.99", 5, false},
        ChoiceCase{criteria::CritSlewRate, "0.01", 5, true},
        ChoiceCase{criteria::CritSlewRate, "2E5", 1, true},
        ChoiceCase{criteria::CritSlewRate, "2.1E5", 1, false},
        ChoiceCase{criteria::CritSlewRate, "0.3", 3, false},
        // Neighbouring intervals share their end points.
        ChoiceCase{criteria::CritBandWidth, "1.8", 2, true},
        ChoiceCase{criteria::CritBandWidth, "1.8", 3, true},
        ChoiceCase{criteria::CritBandWidth, "1.8", 1, false},
        ChoiceCase{criteria::CritBandWidth, "3", 1, true},
        ChoiceCase{criteria::CritBandWidth, "3", 2, true},
        ChoiceCase{criteria::CritBandWidth, "0.55", 4, true},
        ChoiceCase{criteria::CritBandWidth, "0.55", 5, true},
        ChoiceCase{criteria::CritBandWidth, "0.56", 5, false},
        ChoiceCase{criteria::CritCmrr, "70", 2, true},
        ChoiceCase{criteria::CritCmrr, "70", 3, true},
        ChoiceCase{criteria::CritCmrr, "80", 1, true},
        ChoiceCase{criteria::CritCmrr, "65", 4, true},
        ChoiceCase{criteria::CritCmrr, "64", 3, false},
        ChoiceCase{criteria::CritIio, "0.001", 1, true},
        ChoiceCase{criteria::CritIio, "0.001", 2, true},
        ChoiceCase{criteria::CritIio, "0.02", 2, true},
        ChoiceCase{criteria::CritIio, "0.02", 3, true}, ChoiceCase{criteria::CritIio, "2", 4, true},
        ChoiceCase{criteria::CritIio, "2", 5, true},
        ChoiceCase{criteria::CritIio, "0.0011", 1, false},
        ChoiceCase{criteria::CritVicr, "12", 4, true},
        ChoiceCase{criteria::CritVicr, "12", 5, true}, ChoiceCase{criteria::CritIos, "40", 1, true},
        ChoiceCase{criteria::CritIos, "40", 2, true}, ChoiceCase{criteria::CritIos, "6", 4, true},
        ChoiceCase{criteria::CritIos, "6", 5, true}, ChoiceCase{criteria::CritIos, "5.9", 4, false},
        ChoiceCase{criteria::CritIib, "0.001", 1, true},
        ChoiceCase{criteria::CritIib, "1E-3", 1, true},
        ChoiceCase{criteria::CritIib, "0.0015", 1, false},
        ChoiceCase{criteria::CritAlphaVio, "0.6", 1, true},
        ChoiceCase{criteria::CritAlphaVio, "9.1", 4, false},
        ChoiceCase{criteria::CritIcc, "0.25", 1, true},
        ChoiceCase{criteria::CritIcc, "0.26", 1, false},
        ChoiceCase{criteria::CritVn10Hz, "21", 1, true},
        ChoiceCase{criteria::CritVn10Hz, "75.5", 4, false},
        ChoiceCase{criteria::CritVn10kHz, "43", 4, true},
        ChoiceCase{criteria::CritVn10kHz, "18.01", 1, false}));

// Each criterion reads its own parameter and no neighbour: the device's
// tested value lies inside slot 1 and every other parameter lies outside it.
TEST(Search, EachCriterionReadsItsOwnParameter) {
  // These are the parameters that get a value outside slot 1 below. A parameter that is not in
  // this list is not set by the test, so a newly added one must be entered here before a mistaken
  // read of it can be relied on to show.
  const std::vector<ParameterId> all = {
      ParameterId::VioMax25,        ParameterId::VioMaxTemp,      ParameterId::AlphaVio,
      ParameterId::OffsetDrift,     ParameterId::IioTyp25,        ParameterId::IioMaxTemp,
      ParameterId::IibTyp25,        ParameterId::IibMaxTemp,      ParameterId::VicrNeg25,
      ParameterId::VicrPos25,       ParameterId::VicrNegTemp,     ParameterId::VicrPosTemp,
      ParameterId::AvdMin25,        ParameterId::AvdMinTemp,      ParameterId::CmrrMin25,
      ParameterId::CmrrMinTemp,     ParameterId::Ios25,           ParameterId::IccMax25,
      ParameterId::IccMaxTemp,      ParameterId::Bandwidth25,     ParameterId::BandwidthTemp,
      ParameterId::SlewRatePos25,   ParameterId::SlewRatePosTemp, ParameterId::SlewRateNeg25,
      ParameterId::SlewRateNegTemp, ParameterId::Noise10Hz,       ParameterId::Noise10kHz};
  // Starting at CritVio leaves out the supply criteria, for which ExpectedParameter throws. The
  // loop thus relies on the enumeration placing them before CritVio and all value criteria from
  // there on.
  for (int c = criteria::CritVio; c < criteria::kCriterionCount; ++c) {
    auto criterion = static_cast<criteria::CriterionId>(c);
    const criteria::CriterionChoice& slot1 = criteria::Choice(criterion, 1);
    // A choice whose low end is 0 is of the "at most" kind, so its high end serves as the inside
    // value; otherwise the low end does. For VIO, at most 500, this gives 500 inside and 2 * 500 +
    // 1 = 1001 outside; for CMRR, at least 80, it gives 80 and 0. Both inside values sit on a
    // bound, which works only because bounds belong to the interval. std::to_string writes six
    // decimals, enough for the smallest bound used here, 0.001.
    std::string inside = std::to_string(slot1.low == 0 ? slot1.high : slot1.low);
    // Outside slot 1 on the far side from the inside value.
    std::string outside = slot1.low == 0 ? std::to_string(slot1.high * 2 + 1) : "0";
    // A new fixture for each criterion keeps the values of the previous round from reaching this
    // one.
    tessavar::testing::DeviceFixture f;
    int device = f.AddDevice("OP1");
    for (ParameterId p : all)
      f.Set(device, p, p == ExpectedParameter(criterion) ? inside : outside);
    criteria::CriteriaSelection selection{};
    selection[criterion] = 1;
    // With one parameter inside and the rest of the list outside, the device passes only if the
    // search reads the expected parameter.
    EXPECT_TRUE(DevicePasses(f.db, device, selection)) << "criterion " << c;
    // Moving that last parameter outside must turn the verdict round; without this step a
    // criterion that let everything through would go unnoticed.
    f.Set(device, ExpectedParameter(criterion), outside);
    EXPECT_FALSE(DevicePasses(f.db, device, selection)) << "criterion " << c;
  }
}

// --- Supply type and supply voltages -------------------------------------------

TEST(Search, SupplyTypeCountsSinglDualAsSingleAndDualSinglAsDual) {
  tessavar::testing::DeviceFixture f;
  f.AddDevice("S", "SINGLE");
  f.AddDevice("SD", "SINGL/DUAL");
  f.AddDevice("D", "DUAL");
  f.AddDevice("DS", "DUAL/SINGL");
  criteria::CriteriaSelection selection{};
  // Searches afresh on each call and copies the result. The selection is captured by reference, so
  // changes made between the calls take effect. The list is used from index 1, hence the + 1 at
  // both ends; with a count of 0 the two ends meet and the vector is empty.
  auto found = [&] {
    FindMatches(f.db, selection);
    return std::vector<int32_t>(f.db.matchList.begin() + 1,
                                f.db.matchList.begin() + 1 + f.db.matchCount);
  };
  EXPECT_EQ(found(), (std::vector<int32_t>{1, 2, 3, 4}));
  // A mixed type belongs to the kind it names first and to that kind only: SINGLE takes devices 1
  // and 2 and DUAL takes 3 and 4, with no device in both lists.
  selection[criteria::CritSupply] = 1;
  EXPECT_EQ(found(), (std::vector<int32_t>{1, 2}));
  selection[criteria::CritSupply] = 2;
  EXPECT_EQ(found(), (std::vector<int32_t>{3, 4}));
}

// One device with both supply ranges given, so that a case can put a passing figure in one range
// and a failing figure in the other and thereby show which of them was read.
struct SupplyCase {
  std::string_view supplyType;
  std::string_view singleMin, singleMax;  // VccSingle
  std::string_view dualMin, dualMax;      // VccDual
  criteria::CriterionId criterion;        // criteria::CritVccMin or criteria::CritVccMax
  uint8_t slot;
  bool passes;
};

class SupplyCases : public ::testing::TestWithParam<SupplyCase> {};

// Both ranges are stored whatever the supply type is, and the choice between them is left to
// DevicePasses. Only the slot for the lowest or the highest voltage is set, so the supply type
// serves to pick the range and is not itself a criterion here.
TEST_P(SupplyCases, TheRangeOfTheDevicesSupplyKindIsTested) {
  const SupplyCase& c = GetParam();
  tessavar::testing::DeviceFixture f;
  int device = f.AddDevice("OP1", c.supplyType);
  f.SetPair(device, ParameterId::VccSingle, c.singleMin, c.singleMax);
  f.SetPair(device, ParameterId::VccDual, c.dualMin, c.dualMax);
  criteria::CriteriaSelection selection{};
  selection[c.criterion] = c.slot;
  EXPECT_EQ(DevicePasses(f.db, device, selection), c.passes)
      << c.supplyType << " criterion " << int(c.criterion) << " slot " << int(c.slot);
}

// In the first rows the single range is 3 to 30 and the dual range 9 to 9. The SINGLE device
// passes "Down to 3 V", slot 2, because its minimum is 3; the DUAL device has a minimum of 9 and
// fails even "Down to 5 V", slot 4. In the VccMax rows a DUAL device with 4 to 18 passes "Up to 15
// V", slot 3, but not slot 4, although its unused single range reaches 36.
INSTANTIATE_TEST_SUITE_P(
    Ranges, SupplyCases,
    ::testing::Values(
        // Single-supply devices are judged by VccSingle, dual ones by VccDual.
        SupplyCase{"SINGLE", "3", "30", "9", "9", criteria::CritVccMin, 2, true},
        SupplyCase{"SINGL/DUAL", "3", "30", "9", "9", criteria::CritVccMin, 2, true},
        SupplyCase{"DUAL", "3", "30", "9", "9", criteria::CritVccMin, 4, false},
        SupplyCase{"DUAL/SINGL", "3", "30", "9", "9", criteria::CritVccMin, 4, false},
        SupplyCase{"DUAL", "9", "9", "4", "18", criteria::CritVccMin, 3, true},
        SupplyCase{"DUAL", "9", "9", "4", "18", criteria::CritVccMin, 2, false},
        SupplyCase{"DUAL", "2", "36", "4", "18", criteria::CritVccMax, 3, true},
        SupplyCase{"DUAL/SINGL", "2", "36", "4", "18", criteria::CritVccMax, 4, false},
        SupplyCase{"SINGLE", "2", "36", "4", "18", criteria::CritVccMax, 5, true},
        SupplyCase{"SINGL/DUAL", "2", "12", "4", "18", criteria::CritVccMax, 3, false},
        // End points: "Down to 5 V" takes 5, "Up to 25 V" takes 25.
        SupplyCase{"SINGLE", "5", "25", "", "", criteria::CritVccMin, 4, true},
        SupplyCase{"SINGLE", "5", "25", "", "", criteria::CritVccMax, 5, true},
        SupplyCase{"SINGLE", "5.1", "24.9", "", "", criteria::CritVccMin, 4, false},
        SupplyCase{"SINGLE", "5.1", "24.9", "", "", criteria::CritVccMax, 5, false},
        // "999" is the number 999 here: a maximum of 999 accepts every "Up
        // to" choice, a minimum of 999 no "Down to" choice.
        SupplyCase{"SINGLE", "3", "999", "", "", criteria::CritVccMax, 1, true},
        SupplyCase{"SINGLE", "3", "999", "", "", criteria::CritVccMax, 5, true},
        SupplyCase{"DUAL", "", "", "3", "999", criteria::CritVccMax, 3, true},
        SupplyCase{"SINGLE", "999", "30", "", "", criteria::CritVccMin, 1, false},
        SupplyCase{"DUAL", "", "", "999", "15", criteria::CritVccMin, 4, false},
        // Above 999 no "Up to" choice holds.
        SupplyCase{"SINGLE", "3", "1000", "", "", criteria::CritVccMax, 1, false},
        // A range with no figure fails.
        SupplyCase{"SINGLE", "", "", "3", "30", criteria::CritVccMin, 4, false},
        SupplyCase{"DUAL", "3", "30", "", "", criteria::CritVccMax, 1, false},
        SupplyCase{"DUAL", "3", "30", "2", "x", criteria::CritVccMax, 1, false},
        // "ANY" looks at nothing.
        SupplyCase{"DUAL", "", "", "", "", criteria::CritVccMin, 0, true}));

// --- Whole searches ------------------------------------------------------------

std::vector<int32_t> Matches(const database::Database& db) {
  // Copies the used part of the list, entries 1 to matchCount, so the result stays as it was when
  // a later search overwrites the database's list.
  return {db.matchList.begin() + 1, db.matchList.begin() + 1 + db.matchCount};
}

// With ANY in every slot no device may be dropped, and the list must hold the numbers in ascending
// order, the order in which the devices were added.
TEST(Search, AllAnyFindsEveryDeviceInFileOrder) {
  tessavar::testing::DeviceFixture f;
  for (int i = 0; i < 7; ++i) f.AddDevice("OP" + std::to_string(i), i % 2 ? "DUAL" : "SINGLE");
  f.Set(3, ParameterId::VioMax25, "999");  // not available: ANY still passes it
  criteria::CriteriaSelection selection{};
  FindMatches(f.db, selection);
  EXPECT_EQ(f.db.matchCount, f.db.DeviceCount());
  EXPECT_EQ(Matches(f.db), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(Search, NoDevicesFindNothing) {
  tessavar::testing::DeviceFixture f;
  // The search has to set the count to 0 even though there is no device to visit; otherwise a
  // reader of the list would take five stale entries for matches.
  f.db.matchCount = 5;  // left by an earlier list
  criteria::CriteriaSelection selection{};
  FindMatches(f.db, selection);
  EXPECT_EQ(f.db.matchCount, 0);
}

TEST(Search, EveryChosenCriterionMustHold) {
  tessavar::testing::DeviceFixture f;
  // Device 1 meets VIO and CMRR, device 2 only VIO, device 3 only CMRR.
  const std::array<std::pair<std::string_view, std::string_view>, 3> values = {
      {{"1000", "90"}, {"1200", "75"}, {"2500", "85"}}};
  // AddDevice hands out numbers from 1 in the order of the calls, so the table's first pair
  // becomes device 1.
  for (auto [vio, cmrr] : values) {
    int d = f.AddDevice("OP");
    f.Set(d, ParameterId::VioMax25, vio);
    f.Set(d, ParameterId::CmrrMin25, cmrr);
  }
  criteria::CriteriaSelection selection{};
  selection[criteria::CritVio] = 2;   // at most 1500
  selection[criteria::CritCmrr] = 1;  // at least 80
  FindMatches(f.db, selection);
  // Device 2 drops out with its CMRR of 75 and device 3 with its VIO of 2500; meeting one of two
  // chosen criteria is not enough.
  EXPECT_EQ(Matches(f.db), (std::vector<int32_t>{1}));
  // Choosing "ANY" again removes the constraint.
  selection[criteria::CritCmrr] = 0;
  FindMatches(f.db, selection);
  // Device 2 comes back because CMRR is no longer tested, while device 3 still fails on VIO.
  EXPECT_EQ(Matches(f.db), (std::vector<int32_t>{1, 2}));
}

TEST(Search, TwoSearchesInARowGiveTheSameListAndEachReplacesTheLast) {
  tessavar::testing::DeviceFixture f;
  for (int i = 0; i < 30; ++i) {
    int d = f.AddDevice("OP", i % 3 == 0 ? "DUAL" : "SINGL/DUAL");
    // Device i + 1 gets i * 0.25 MHz. The interval 1 to 1.8 therefore takes i = 4 to 7, and i = 8
    // with 2.0 is already outside.
    f.Set(d, ParameterId::Bandwidth25, std::to_string(i * 0.25));
  }
  criteria::CriteriaSelection selection{};
  selection[criteria::CritBandWidth] = 3;  // 1 to 1.8: devices 5 to 8 (1, 1.25, 1.5, 1.75)
  FindMatches(f.db, selection);
  std::vector<int32_t> first = Matches(f.db);
  EXPECT_EQ(first, (std::vector<int32_t>{5, 6, 7, 8}));
  // The first result is still in the database when this search starts. Appending to it instead of
  // starting over would give eight entries.
  FindMatches(f.db, selection);
  EXPECT_EQ(Matches(f.db), first);

  // Only multiples of 3 are DUAL, and among i = 4 to 7 that is 6 alone. The other three are
  // SINGL/DUAL, which counts as single.
  selection[criteria::CritSupply] = 2;  // and dual: device 7 (i = 6)
  FindMatches(f.db, selection);
  EXPECT_EQ(Matches(f.db), (std::vector<int32_t>{7}));
}

// The classic files stop at 1000 devices; a catalogue database does not,
// and the search lists every device it holds.
TEST(Search, EveryDeviceIsSearchedBeyondTheClassicThousand) {
  tessavar::testing::DeviceFixture f;
  // Going 500 past the constant makes a list of fixed size or a loop that ends at kMaxDevices show
  // up in the count.
  const int devices = database::kMaxDevices + 500;
  for (int d = 1; d <= devices; ++d) f.AddDevice("OP" + std::to_string(d));
  criteria::CriteriaSelection selection{};
  FindMatches(f.db, selection);
  // A wrong count must end the test here, because the next line uses the expected count as an
  // index and a shorter list would be read past its end.
  ASSERT_EQ(f.db.matchCount, devices);
  EXPECT_EQ(f.db.matchList[devices], devices);
}

}  // namespace
}  // namespace tessavar::selection
