// Near misses: the devices that fail at most N criteria, those that miss
// least first, each with what it fails, the figure, the bound and the ratio.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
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

std::vector<std::string> Names(const nlohmann::json& json) {
  std::vector<std::string> names;
  for (const auto& row : json) names.push_back(row["name"]);
  return names;
}

nlohmann::json FindJson(const std::filesystem::path& folder, std::vector<std::string> more,
                        int expectedStatus) {
  std::vector<std::string> args = {"find", "--format", "json", "--columns", "name"};
  args.insert(args.end(), more.begin(), more.end());
  testing::FinderResult r = RunOn(folder, args);
  EXPECT_EQ(r.status, expectedStatus) << r.err;
  // The matches, then the near misses.
  nlohmann::json document = nlohmann::json::parse(r.out);
  nlohmann::json rows = document["devices"];
  for (const auto& row : document["near"]) rows.push_back(row);
  EXPECT_EQ(document["total"], document["devices"].size());
  EXPECT_EQ(document["near_total"], document["near"].size());
  return rows;
}

using Names_ = std::vector<std::string>;

TEST(NearMisses, FewestFailuresFirstThenTheSmallestMissThenDatabaseOrder) {
  ::tessavar::testing::DeviceFixture f = Fixture();
  DatabaseFolder folder(f.db);
  nlohmann::json one = FindJson(folder.path(), {"vio<=500", "gbw>=1", "--near", "1"}, 0);
  EXPECT_EQ(Names(one), (Names_{"PASS", "NEAR", "MID", "FAR", "SLOW", "NA", "TEXT"}));
  nlohmann::json two = FindJson(folder.path(), {"vio<=500", "gbw>=1", "--near", "2"}, 0);
  EXPECT_EQ(Names(two), (Names_{"PASS", "NEAR", "MID", "FAR", "SLOW", "NA", "TEXT", "BOTH"}));
  nlohmann::json none = FindJson(folder.path(), {"vio<=500", "gbw>=1", "--near", "0"}, 0);
  EXPECT_EQ(Names(none), (Names_{"PASS"}));
}

TEST(NearMisses, CarryTheCriterionTheFigureTheBoundAndTheRatio) {
  ::tessavar::testing::DeviceFixture f = Fixture();
  DatabaseFolder folder(f.db);
  nlohmann::json json = FindJson(folder.path(), {"vio<=0.5mV", "gbw>=1", "--near", "2"}, 0);
  ASSERT_EQ(json.size(), 8u);
  EXPECT_EQ(json[0]["fails"], nlohmann::json::array());  // the match
  const nlohmann::json& near = json[1]["fails"];
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near[0]["criterion"], "vio<=0.5mV");
  EXPECT_EQ(near[0]["value"], 510);
  EXPECT_EQ(near[0]["bound"], 500);
  EXPECT_DOUBLE_EQ(near[0]["ratio"].get<double>(), 1.02);
  const nlohmann::json& slow = json[4]["fails"];
  EXPECT_EQ(slow[0]["criterion"], "gbw>=1");
  EXPECT_EQ(slow[0]["value"], 0.5);
  EXPECT_EQ(slow[0]["bound"], 1);
  EXPECT_DOUBLE_EQ(slow[0]["ratio"].get<double>(), 2);
  const nlohmann::json& notAvailable = json[5]["fails"];
  EXPECT_TRUE(notAvailable[0]["value"].is_null());
  EXPECT_TRUE(notAvailable[0]["ratio"].is_null());
  EXPECT_EQ(json[7]["fails"].size(), 2u);
}

TEST(NearMisses, AreListedEvenWhenNoDevicePassesWhichIsStatusOne) {
  ::tessavar::testing::DeviceFixture f = Fixture();
  DatabaseFolder folder(f.db);
  nlohmann::json json = FindJson(folder.path(), {"vio<=50", "--near", "1"}, 1);
  EXPECT_EQ(Names(json), (Names_{"SLOW", "PASS", "BOTH", "NEAR", "MID", "FAR", "NA", "TEXT"}));

  testing::FinderResult table =
      RunOn(folder.path(), {"find", "vio<=50", "--near", "1", "--columns", "name,vio"}, true);
  EXPECT_EQ(table.status, 1);
  EXPECT_NE(table.out.find("Near misses, failing at most 1 criterion: 8\n"), std::string::npos)
      << table.out;
  EXPECT_NE(table.out.find("vio 400 > 50 \xC2\xB5V (\xC3\x97"
                           "8)"),
            std::string::npos)
      << table.out;
  EXPECT_NE(table.out.find("vio not available"), std::string::npos) << table.out;
  EXPECT_EQ(table.err, "0 devices, 8 near\n");

  testing::FinderResult csv = RunOn(
      folder.path(), {"find", "vio<=50", "--near", "1", "--columns", "name", "--format", "csv"});
  EXPECT_EQ(csv.out.substr(0, csv.out.find("\r\n")), "name,fails");
  EXPECT_NE(csv.out.find("PASS,vio 400 > 50 \xC2\xB5V (\xC3\x97"
                         "8)\r\n"),
            std::string::npos)
      << csv.out;
}

}  // namespace
}  // namespace tessavar::finder
