// Near misses: the devices that fail at most N criteria, those that miss
// least first, each with what it fails, the figure, the bound and the ratio.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "finder/tests/finder_run.h"
#include "finder/tests/fixture_database.h"

namespace tessavar::finder {
namespace {

using testing::DatabaseFolder;
using testing::RunOn;

// VIO against a bound of 500 and GBW against a lower bound of 1.
::tessavar::testing::DeviceFixture Fixture() {
  // The order of the rows matters where misses are equal: FAR (1000 / 500) and SLOW (1 / 0.5) both
  // miss by a factor of 2, and NA and TEXT both lack a figure. Each pair must come out in the
  // order given here.
  return testing::Devices({
      {"FAR", "DUAL", "1000", "5"},     // vio x2
      {"NA", "DUAL", "999", "5"},       // vio not available
      {"PASS", "DUAL", "400", "5"},     // passes
      {"BOTH", "DUAL", "505", "0.99"},  // fails two, each by little
      {"NEAR", "DUAL", "510", "5"},     // vio x1.02
      {"SLOW", "DUAL", "100", "0.5"},   // gbw x2, below the lower bound
      {"MID", "DUAL", "600", "5"},      // vio x1.2
      {"TEXT", "DUAL", "abc", "5"},     // vio no figure
  });
}

// Keeps the order of the rows, as the ranking is what these tests compare.
std::vector<std::string> Names(const nlohmann::json& json) {
  std::vector<std::string> names;
  for (const auto& row : json) names.push_back(row["name"]);
  return names;
}

// Returns one array with the matches in front, so an index into it counts on from the matches into
// the near misses.
nlohmann::json FindJson(const std::filesystem::path& folder, std::vector<std::string> more,
                        int expectedStatus) {
  std::vector<std::string> args = {"find", "--format", "json", "--columns", "name"};
  args.insert(args.end(), more.begin(), more.end());
  testing::FinderResult r = RunOn(folder, args);
  EXPECT_EQ(r.status, expectedStatus) << r.err;
  // The matches, then the near misses.
  nlohmann::json document = nlohmann::json::parse(r.out);
  // A copy, because the near misses are appended to it and the document's own lists are still
  // compared with their totals below.
  nlohmann::json rows = document["devices"];
  for (const auto& row : document["near"]) rows.push_back(row);
  // Holds because the callers here pass no --limit; with one the total could exceed the rows
  // written.
  EXPECT_EQ(document["total"], document["devices"].size());
  EXPECT_EQ(document["near_total"], document["near"].size());
  return rows;
}

using Names_ = std::vector<std::string>;

TEST(NearMisses, FewestFailuresFirstThenTheSmallestMissThenDatabaseOrder) {
  ::tessavar::testing::DeviceFixture f = Fixture();
  DatabaseFolder folder(f.db);
  nlohmann::json one = FindJson(folder.path(), {"vio<=500", "gbw>=1", "--near", "1"}, 0);
  // BOTH is absent, since it fails two criteria and one is allowed.
  EXPECT_EQ(Names(one), (Names_{"PASS", "NEAR", "MID", "FAR", "SLOW", "NA", "TEXT"}));
  nlohmann::json two = FindJson(folder.path(), {"vio<=500", "gbw>=1", "--near", "2"}, 0);
  // BOTH now comes in, but last: its misses of about 1.01 are the smallest of all, yet the number
  // of failures is compared first, so even devices without a figure precede it.
  EXPECT_EQ(Names(two), (Names_{"PASS", "NEAR", "MID", "FAR", "SLOW", "NA", "TEXT", "BOTH"}));
  nlohmann::json none = FindJson(folder.path(), {"vio<=500", "gbw>=1", "--near", "0"}, 0);
  EXPECT_EQ(Names(none), (Names_{"PASS"}));
}

TEST(NearMisses, CarryTheCriterionTheFigureTheBoundAndTheRatio) {
  ::tessavar::testing::DeviceFixture f = Fixture();
  DatabaseFolder folder(f.db);
  // The bound is typed in millivolts: the criterion is reported as typed, while the bound appears
  // as 500 in the column's unit.
  nlohmann::json json = FindJson(folder.path(), {"vio<=0.5mV", "gbw>=1", "--near", "2"}, 0);
  // One match and seven near misses. The fixed indexes below rely on the order shown in the test
  // above.
  ASSERT_EQ(json.size(), 8u);
  EXPECT_EQ(json[0]["fails"], nlohmann::json::array());  // the match
  const nlohmann::json& near = json[1]["fails"];
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near[0]["criterion"], "vio<=0.5mV");
  EXPECT_EQ(near[0]["value"], 510);
  EXPECT_EQ(near[0]["bound"], 500);
  // For an upper bound the ratio is figure by bound, 510 / 500.
  EXPECT_DOUBLE_EQ(near[0]["ratio"].get<double>(), 1.02);
  const nlohmann::json& slow = json[4]["fails"];
  EXPECT_EQ(slow[0]["criterion"], "gbw>=1");
  EXPECT_EQ(slow[0]["value"], 0.5);
  EXPECT_EQ(slow[0]["bound"], 1);
  // For a lower bound it is turned round, 1 / 0.5, so that a larger ratio means a larger miss in
  // either case.
  EXPECT_DOUBLE_EQ(slow[0]["ratio"].get<double>(), 2);
  // This is the device named NA. It has neither figure nor ratio, so both are null and not 0.
  const nlohmann::json& notAvailable = json[5]["fails"];
  EXPECT_TRUE(notAvailable[0]["value"].is_null());
  EXPECT_TRUE(notAvailable[0]["ratio"].is_null());
  EXPECT_EQ(json[7]["fails"].size(), 2u);
}

TEST(NearMisses, AreListedEvenWhenNoDevicePassesWhichIsStatusOne) {
  ::tessavar::testing::DeviceFixture f = Fixture();
  DatabaseFolder folder(f.db);
  nlohmann::json json = FindJson(folder.path(), {"vio<=50", "--near", "1"}, 1);
  // Against 50 the factors run from 2 for SLOW through 8, 10.1, 10.2 and 12 to 20 for FAR. GBW is
  // not asked for here, so BOTH fails a single criterion and ranks by its VIO of 505.
  EXPECT_EQ(Names(json), (Names_{"SLOW", "PASS", "BOTH", "NEAR", "MID", "FAR", "NA", "TEXT"}));

  testing::FinderResult table =
      RunOn(folder.path(), {"find", "vio<=50", "--near", "1", "--columns", "name,vio"}, true);
  EXPECT_EQ(table.status, 1);
  EXPECT_NE(table.out.find("Near misses, failing at most 1 criterion: 8\n"), std::string::npos)
      << table.out;
  // The text ends in a multiplication sign and the factor, 400 / 50 = 8. The literal is split
  // because a hex escape takes in all hex digits that follow, and the 8 would become part of it.
  EXPECT_NE(table.out.find("vio 400 > 50 \xC2\xB5V (\xC3\x97"
                           "8)"),
            std::string::npos)
      << table.out;
  EXPECT_NE(table.out.find("vio not available"), std::string::npos) << table.out;
  // Near misses are counted apart and do not turn the status to 0.
  EXPECT_EQ(table.err, "0 devices, 8 near\n");

  testing::FinderResult csv = RunOn(
      folder.path(), {"find", "vio<=50", "--near", "1", "--columns", "name", "--format", "csv"});
  // The "fails" column is added though the columns asked for are the name alone.
  EXPECT_EQ(csv.out.substr(0, csv.out.find("\r\n")), "name,fails");
  EXPECT_NE(csv.out.find("PASS,vio 400 > 50 \xC2\xB5V (\xC3\x97"
                         "8)\r\n"),
            std::string::npos)
      << csv.out;
}

// How far a miss is, on the scale an engineer reads it: a factor of the
// quantity, a dB figure as the ratio it stands for, a temperature in kelvin.
TEST(NearMisses, AreRankedByTheFactorOfTheQuantityOrTheKelvinOfATemperature) {
  using database::ParameterId;
  ::tessavar::testing::DeviceFixture f = testing::Devices({{"CMRR70", "DUAL", "10", "5"},
                                                           {"CMRR88", "DUAL", "10", "5"},
                                                           {"HOT70", "DUAL", "10", "5"},
                                                           {"HOT84", "DUAL", "10", "5"},
                                                           {"NOCMRR", "DUAL", "10", "5"}});
  f.Set(1, ParameterId::CmrrMin25, "70");
  f.Set(2, ParameterId::CmrrMin25, "88");
  // 120 dB meets the bound of 90, so these devices can fail on temperature alone. Device 5 has its
  // figure taken away again below, which leaves each of the five with exactly one failure.
  for (int d : {3, 4, 5}) f.Set(d, ParameterId::CmrrMin25, "120");
  for (int d : {1, 2, 5}) f.SetPair(d, ParameterId::TemperatureRange, "0", "125");
  f.SetPair(3, ParameterId::TemperatureRange, "0", "70");
  f.SetPair(4, ParameterId::TemperatureRange, "0", "84");
  f.Set(5, ParameterId::CmrrMin25, "");
  DatabaseFolder folder(f.db);
  // An empty optional means that the JSON must hold null there. A miss is given as a ratio or in
  // kelvin, and a missing figure as neither.
  struct Case {
    std::string name;
    std::optional<double> ratio, kelvin;
  };
  // 90 dB: 70 is a factor of 10 below, 88 a factor of 1.26; 85 °C: 70 is
  // 15 K below (a factor of 2.8 by 10 K to a factor of 2), 84 is 1 K.
  const Case expected[] = {
      {"HOT84", std::nullopt, 1},
      {"CMRR88", std::pow(10.0, 2.0 / 20), std::nullopt},
      {"HOT70", std::nullopt, 15},
      {"CMRR70", 10, std::nullopt},
      {"NOCMRR", std::nullopt, std::nullopt},  // a missing figure after every figure
  };
  // The misses are weighed on one scale: 1 K counts as a factor of about 1.07, then come 1.26, 2.8
  // for 15 K, and 10. Status 1, as no device meets both bounds.
  nlohmann::json near =
      FindJson(folder.path(), {"cmrr:90..", "TemperatureMax:85..", "--near", "1"}, 1);
  // Stops the test before the loop indexes the expected cases beyond their end.
  ASSERT_EQ(near.size(), std::size(expected));
  for (size_t i = 0; i < near.size(); ++i) {
    SCOPED_TRACE(near[i].dump());
    EXPECT_EQ(near[i]["name"], expected[i].name);
    const nlohmann::json& fail = near[i]["fails"].at(0);
    if (expected[i].ratio)
      EXPECT_NEAR(fail["ratio"].get<double>(), *expected[i].ratio, 1e-9);
    else
      EXPECT_TRUE(fail["ratio"].is_null());
    if (expected[i].kelvin)
      EXPECT_EQ(fail["kelvin"], *expected[i].kelvin);
    else
      EXPECT_TRUE(fail["kelvin"].is_null());
  }
  // RunOn is not told of a terminal here, so the table has to be asked for by name.
  testing::FinderResult table =
      RunOn(folder.path(), {"find", "cmrr:90..", "TemperatureMax:85..", "--near", "1", "--columns",
                            "name", "--format", "table"});
  EXPECT_NE(table.out.find("cmrr 70 < 90 dB (\xC3\x97"
                           "10)"),
            std::string::npos)
      << table.out;
  // A temperature's miss is shown in kelvin instead of a factor. The literal is split before the
  // C, which is a hex digit and would be drawn into the escape.
  EXPECT_NE(table.out.find("TemperatureMax 70 < 85 \xC2\xB0"
                           "C (15 K)"),
            std::string::npos)
      << table.out;
}

}  // namespace
}  // namespace tessavar::finder
