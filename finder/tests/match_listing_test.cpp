// The result list of the screens listed as tessavar find lists: the same
// CSV and JSON, byte for byte, for the same devices.
#include "finder/match_listing.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "finder/tests/finder_run.h"
#include "finder/tests/fixture_database.h"

namespace tessavar::finder {
namespace {

std::string Written(const Listing& listing, Format format) {
  std::ostringstream out;
  WriteListing(out, listing, format);
  return out.str();
}

TEST(MatchListing, EveryDeviceListedAsFindWithoutCriteriaListsThem) {
  const database::Database& demo = testing::DemoDatabase();
  database::Database db = demo;
  db.matchCount = static_cast<int32_t>(db.DeviceCount());
  for (int i = 1; i <= db.matchCount; ++i) db.matchList[i] = static_cast<int32_t>(i);
  for (auto [format, name] : {std::pair{Format::Csv, "csv"}, std::pair{Format::Json, "json"}}) {
    testing::FinderResult found = testing::RunOn(testing::DemoFolder(), {"find", "--format", name});
    ASSERT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(Written(MatchListing(db, format), format), found.out) << name;
  }
}

TEST(MatchListing, FollowsTheMatchListsOrderAndLength) {
  ::tessavar::testing::DeviceFixture f = testing::Devices({{"ALPHA", "SINGLE", "400", "1.5"},
                                                           {"BETA", "DUAL", "999", "10"},
                                                           {"GAMMA", "DUAL", "", ""}});
  f.db.matchCount = 2;
  f.db.matchList[1] = 3;
  f.db.matchList[2] = 1;
  Listing listing = MatchListing(f.db);
  ASSERT_EQ(listing.rows.size(), 2u);
  EXPECT_EQ(listing.rows[0].cells[0].text, "GAMMA");
  EXPECT_EQ(listing.rows[1].cells[0].text, "ALPHA");
  EXPECT_EQ(listing.columns[0].header, "name");
  // No search yet, or a list that names no device: no rows, the header only.
  f.db.matchCount = 0;
  std::string json = Written(MatchListing(f.db, Format::Json), Format::Json);
  EXPECT_NE(json.find("\"total\": 0"), std::string::npos) << json;
  EXPECT_NE(json.find("\"devices\": []"), std::string::npos) << json;
  f.db.matchCount = 1;
  f.db.matchList[1] = 9;
  EXPECT_TRUE(MatchListing(f.db).rows.empty());
}

}  // namespace
}  // namespace tessavar::finder
