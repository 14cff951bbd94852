// The pass over the devices judges each distinct value text once per search
// and converts short figures by one exact operation; these tests hold it to
// the device-by-device test and to the library's correctly rounded reading.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "criteria/criterion_judge.h"
#include "criteria/rank_scan.h"
#include "database/number_text.h"
#include "selection/search.h"
#include "testing/device_fixture.h"
#include "testing/search_differential.h"

namespace tessavar::selection {
namespace {

using database::ParameterId;
using database::ParseNumber;
using database::ReadNumber;

// from_chars of the text without its sign: correctly rounded.
double Reference(const std::string& text) {
  bool negative = text[0] == '-';
  const char* first = text.data() + (negative || text[0] == '+' ? 1 : 0);
  double value = 0;
  std::from_chars(first, text.data() + text.size(), value);
  return negative ? -value : value;
}

TEST(FindMatchesNumbers, ShortFiguresGiveTheCorrectlyRoundedNumber) {
  std::mt19937 random(7);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int n = 0; n < 200000; ++n) {
    std::string text;
    if (pick(3) == 0) text += pick(2) ? '-' : '+';
    int digits = 1 + pick(18);
    int point = pick(digits + 2) - 1;  // -1: no decimal point
    for (int k = 0; k < digits; ++k) {
      if (k == point) text += '.';
      text += static_cast<char>('0' + pick(10));
    }
    if (point == digits) text += '.';
    if (pick(4) == 0) text += "e" + std::to_string(pick(61) - 30);
    std::optional<double> read = ParseNumber(text);
    ASSERT_TRUE(read.has_value()) << text;
    double expected = Reference(text);
    EXPECT_EQ(*read, expected) << text;
    EXPECT_EQ(std::signbit(*read), std::signbit(expected)) << text;
  }
}

TEST(FindMatchesNumbers, BoundsOfTheChoicesReadAsTheBoundsThemselves) {
  for (const criteria::CriterionRow& row : criteria::Criteria()) {
    for (const criteria::CriterionChoice& choice : row.choices.slots) {
      for (double bound : {choice.low, choice.high}) {
        char text[32];
        auto [end, error] = std::to_chars(text, text + sizeof text, bound);
        ASSERT_EQ(error, std::errc());
        EXPECT_EQ(ParseNumber(std::string_view(text, static_cast<size_t>(end - text))), bound);
      }
    }
  }
}

// Devices whose texts come from small pools that hold every kind of text:
// figures on and around the bounds, signs, blanks, exponents, "999", empty
// texts and texts that are no number.
tessavar::testing::DeviceFixture VariedDevices(int count, unsigned seed) {
  const std::vector<std::string_view> figures = {
      "0",   "0.001", "0.02", "0.1",  "0.2", "0.25", "0.3", "0.55", "0.6",  "0.8",  "1",  "1.5",
      "1.7", "1.8",   "2",    "2.1",  "2.5", "3",    "3.5", "4",    "5",    "6",    "7",  "9",
      "10",  "12",    "15",   "18",   "20",  "21",   "25",  "32",   "40",   "43",   "47", "50",
      "60",  "65",    "70",   "75",   "80",  "350",  "500", "1500", "3000", "6000", "-3", "-12",
      " 15", "20 ",   "1E3",  "2e-3", "999", "",     "NA",  "5V",   "1-53", "+2.5", ".5", "500.01"};
  const std::vector<std::string_view> supplies = {"SINGLE", "SINGL/DUAL", "DUAL", "DUAL/SINGL"};
  const ParameterId tested[] = {
      ParameterId::VioMax25,      ParameterId::IibTyp25,    ParameterId::AvdMin25,
      ParameterId::SlewRatePos25, ParameterId::Bandwidth25, ParameterId::AlphaVio,
      ParameterId::IioTyp25,      ParameterId::VicrPos25,   ParameterId::CmrrMin25,
      ParameterId::Ios25,         ParameterId::IccMax25,    ParameterId::Noise10Hz,
      ParameterId::Noise10kHz};
  const std::vector<std::string_view> voltages = {"2",  "3",  "4.5", "5", "10", "15",
                                                  "18", "36", "999", "",  "x",  "-5"};
  std::mt19937 random(seed);
  auto any = [&](const auto& pool) { return pool[random() % pool.size()]; };
  tessavar::testing::DeviceFixture f;
  for (int i = 0; i < count; ++i) {
    int d = f.AddDevice("DEV", any(supplies));
    f.SetPair(d, ParameterId::VccSingle, any(voltages), any(voltages));
    f.SetPair(d, ParameterId::VccDual, any(voltages), any(voltages));
    for (ParameterId p : tested) f.Set(d, p, any(figures));
  }
  return f;
}

std::vector<int> Found(const database::Database& db) {
  return {db.matchList.begin() + 1, db.matchList.begin() + 1 + db.matchCount};
}

// Read from the records (the fixture's devices as set) and from the columns
// a loader makes of them.
class FindMatchesBothWays : public ::testing::TestWithParam<bool> {};

TEST_P(FindMatchesBothWays, FindsExactlyTheDevicesThatPassOneByOne) {
  tessavar::testing::DeviceFixture f = VariedDevices(600, 11);
  if (GetParam()) f.BuildColumns();
  ASSERT_EQ(f.db.fieldColumns.Matches(f.db), GetParam());
  tessavar::testing::ExpectChoicesFoundAsJudged(f.db, 5, 3000);
}

// Bounds of the finder's own, over every device and over some of them.
TEST_P(FindMatchesBothWays, KeepsExactlyTheDevicesWithinBoundsOneByOne) {
  tessavar::testing::DeviceFixture f = VariedDevices(600, 13);
  if (GetParam()) f.BuildColumns();
  ASSERT_EQ(f.db.fieldColumns.Matches(f.db), GetParam());
  tessavar::testing::ExpectBoundsNarrowedAsJudged(f.db, 9, 1000);
}

INSTANTIATE_TEST_SUITE_P(RecordsAndColumns, FindMatchesBothWays, ::testing::Bool());

// Every criterion, at every range a supply type can pick, is answered from
// the rank columns, not from the records.
TEST(FindMatches, EveryCriterionIsAnsweredByTheColumns) {
  tessavar::testing::DeviceFixture f = VariedDevices(70, 3);
  f.BuildColumns();
  for (auto format : {database::DatabaseFormat::Classic, database::DatabaseFormat::Catalogue}) {
    f.db.format = format;
    for (auto range : {criteria::SupplyRange::OwnKind, criteria::SupplyRange::Single,
                       criteria::SupplyRange::Dual}) {
      for (const criteria::CriterionRow& row : criteria::Criteria()) {
        const criteria::ChosenCriterion chosen[] = {{row.id, criteria::Choice(row.id, 1)}};
        std::vector<int32_t> list(70);
        for (int d = 1; d <= 70; ++d) list[d - 1] = d;
        EXPECT_TRUE(criteria::NarrowByRanks(f.db, chosen, list.data(), 70, range))
            << "criterion " << int{row.id} << " range " << int(range);
      }
    }
  }
}

// Columns made before a record changes or a device is added are not read:
// the search finds what the records say.
TEST(FindMatches, ColumnsOlderThanTheRecordsAreNotRead) {
  criteria::CriteriaSelection selection{};
  selection[criteria::CritVio] = 1;
  for (bool addDevice : {false, true}) {
    tessavar::testing::DeviceFixture f = VariedDevices(50, 3);
    f.BuildColumns();
    FindMatches(f.db, selection);
    std::vector<int> before = Found(f.db);
    ASSERT_FALSE(before.empty());
    if (addDevice) {
      f.Set(f.AddDevice("NEW"), ParameterId::VioMax25, "0.001");
      before.push_back(f.db.DeviceCount());
    } else {
      f.Set(before.front(), ParameterId::VioMax25, "999");
      before.erase(before.begin());
    }
    FindMatches(f.db, selection);
    EXPECT_EQ(Found(f.db), before) << (addDevice ? "device added" : "record changed");
  }
}

// The columns remember the runs of ranks of the choices searched; columns
// made again after the records change (new keys, other ranks) remember
// nothing of the old ones, and a copy of the database searches as the
// original does.
TEST(FindMatches, RememberedRunsFollowTheColumnsTheyWereFoundIn) {
  criteria::CriteriaSelection selection{};
  selection[criteria::CritVio] = 1;
  selection[criteria::CritIib] = 2;
  selection[criteria::CritSupply] = 1;
  auto judged = [&](const database::Database& db) {
    std::vector<int> passing;
    for (int d = 1; d <= db.DeviceCount(); ++d)
      if (DevicePasses(db, d, selection)) passing.push_back(d);
    return passing;
  };
  tessavar::testing::DeviceFixture f = VariedDevices(200, 5);
  f.BuildColumns();
  FindMatches(f.db, selection);
  ASSERT_FALSE(Found(f.db).empty());
  ASSERT_EQ(Found(f.db), judged(f.db));
  database::Database copy = f.db;
  FindMatches(copy, selection);
  EXPECT_EQ(Found(copy), judged(copy)) << "copy";
  // Keys below and within every choice: each column's ranks move.
  for (int d = 1; d <= f.db.DeviceCount(); d += 3) {
    f.Set(d, ParameterId::VioMax25, d % 2 ? "0.0001" : "0.00015");
    f.Set(d, ParameterId::IibTyp25, d % 2 ? "0.0002" : "0.00025");
  }
  f.BuildColumns();
  FindMatches(f.db, selection);
  EXPECT_EQ(Found(f.db), judged(f.db)) << "columns made again";
}

// The judge compares the numbers read at load; the texts they were read
// from give the same verdicts, for every device, criterion and choice (the
// slot beyond the table too).
TEST(FindMatches, TheNumbersReadAtLoadJudgeAsTheTextsDo) {
  tessavar::testing::DeviceFixture f = VariedDevices(400, 17);
  for (const criteria::CriterionRow& row : criteria::Criteria()) {
    const criteria::CriterionId criterion = row.id;
    for (uint8_t slot = 0; slot <= criteria::OfferedChoices(criterion); ++slot) {
      const criteria::CriterionChoice& choice = criteria::Choice(criterion, slot);
      for (int d = 1; d <= f.db.DeviceCount(); ++d) {
        std::string_view text = criteria::CriterionValue(f.db, d, criterion);
        bool byText = row.reads == criteria::CriterionReads::SupplyType
                          ? criteria::SupplyMatches(criteria::SupplyKindOf(f.db, d), choice.text)
                          : criteria::ValueWithin(text, choice.low, choice.high, row.notAvailable);
        ASSERT_EQ(criteria::MeetsCriterion(f.db, d, criterion, choice), byText)
            << "criterion " << int{criterion} << " slot " << int{slot} << " device " << d
            << " text '" << text << "'";
      }
    }
  }
}

TEST(FindMatches, AllAnyAfterANarrowSearchListsEveryDeviceAgain) {
  tessavar::testing::DeviceFixture f = VariedDevices(50, 3);
  criteria::CriteriaSelection selection{};
  selection[criteria::CritVio] = 1;
  selection[criteria::CritSupply] = 2;
  FindMatches(f.db, selection);
  ASSERT_LT(f.db.matchCount, 50);
  FindMatches(f.db, criteria::CriteriaSelection{});
  std::vector<int> every(50);
  for (int d = 1; d <= 50; ++d) every[d - 1] = d;
  EXPECT_EQ(Found(f.db), every);
}

TEST(FindMatches, NoDevicesFindNothing) {
  tessavar::testing::DeviceFixture f;
  f.db.matchCount = 3;
  FindMatches(f.db, criteria::CriteriaSelection{});
  EXPECT_EQ(f.db.matchCount, 0);
}

}  // namespace
}  // namespace tessavar::selection
