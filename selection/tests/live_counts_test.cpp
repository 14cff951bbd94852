/*
 * Checks that counting matches, narrowing them by own bounds and counting per choice all agree
 * with the ordinary judging of devices. Each test fills its own five-device database and applies a
 * selection of slots, with or without own bounds. CountMatches must only return a number, whereas
 * FindMatchesWithin fills matchList and matchCount, so a test reads the list after that call.
 */
#include "selection/live_counts.h"

#include <gtest/gtest.h>

#include <limits>

#include "criteria/criterion_judge.h"
#include "selection/search.h"
#include "testing/device_fixture.h"

namespace tessavar::selection {
namespace {

using database::ParameterId;

// Five devices with offsets 100 to 500 µV and slew rates 1 to 5 V/µs.
tessavar::testing::DeviceFixture FiveDevices() {
  tessavar::testing::DeviceFixture f;
  for (int d = 1; d <= 5; ++d) {
    f.AddDevice("D" + std::to_string(d), d % 2 ? "SINGLE" : "DUAL");
    f.Set(d, ParameterId::VioMax25, std::to_string(d * 100));
    f.Set(d, ParameterId::SlewRatePos25, std::to_string(d));
  }
  return f;
}

TEST(LiveCounts, CountsLeaveTheMatchListAsItWas) {
  auto f = FiveDevices();
  // A full count finds five devices, so a CountMatches that wrote to the list would overwrite this
  // entry and the count of 1.
  f.db.matchList[1] = 4;
  f.db.matchCount = 1;
  criteria::CriteriaSelection s{};
  EXPECT_EQ(CountMatches(f.db, s, {}), 5);
  s[criteria::CritVio] = 1;  // ≤ 500
  EXPECT_EQ(CountMatches(f.db, s, {}), 5);
  EXPECT_EQ(f.db.matchCount, 1);
  EXPECT_EQ(f.db.matchList[1], 4);
}

TEST(LiveCounts, OwnBoundsNarrowAsTheJudgeDecides) {
  auto f = FiveDevices();
  criteria::CriteriaSelection s{};
  s[criteria::CritSupply] = 1;  // SINGLE: devices 1, 3 and 5
  OwnBounds own{};
  // An infinite upper end leaves rates 3, 4 and 5; of the SINGLE devices 1, 3 and 5 that keeps 3
  // and 5.
  own[criteria::CritSlewRate] = OwnBoundOf(3, std::numeric_limits<double>::infinity());
  own[criteria::CritVio] = OwnBoundOf(0, 500);
  FindMatchesWithin(f.db, s, own);
  ASSERT_EQ(f.db.matchCount, 2);
  EXPECT_EQ(f.db.matchList[1], 3);
  EXPECT_EQ(f.db.matchList[2], 5);
  EXPECT_EQ(CountMatches(f.db, s, own), 2);
  // Bounds on both ends belong to the interval.
  own[criteria::CritSlewRate] = OwnBoundOf(1, 3);
  EXPECT_EQ(CountMatches(f.db, s, own), 2);  // 1 and 3
}

TEST(LiveCounts, EachChoiceIsCountedInPlaceOfTheCriterionsOwnBound) {
  auto f = FiveDevices();
  criteria::CriteriaSelection s{};
  OwnBounds own{};
  own[criteria::CritVio] = OwnBoundOf(0, 150);  // dropped for the VIO list's counts
  own[criteria::CritSlewRate] = OwnBoundOf(2, 4);
  auto counts = ChoiceCounts(f.db, s, own, criteria::CritVio);
  for (uint8_t slot = 0; slot < criteria::OfferedChoices(criteria::CritVio); ++slot) {
    criteria::CriteriaSelection with = s;
    with[criteria::CritVio] = slot;
    OwnBounds others = own;
    others[criteria::CritVio].reset();
    int expected = 0;
    for (int d = 1; d <= 5; ++d)
      expected += DevicePasses(f.db, d, with) &&
                  criteria::MeetsCriterion(f.db, d, criteria::CritSlewRate,
                                           ChoiceOf(*others[criteria::CritSlewRate]));
    EXPECT_EQ(counts[slot], expected) << int(slot);
  }
  // Slot 0 leaves only the slew rate of 2 to 4: devices 2, 3 and 4. Had the VIO bound of 150
  // stayed, none of them would pass.
  EXPECT_EQ(counts[0], 3);
  for (size_t slot = criteria::OfferedChoices(criteria::CritVio); slot < counts.size(); ++slot)
    EXPECT_EQ(counts[slot], 0);
}

TEST(LiveCounts, AnOwnBoundShowsAsTheChoicesDo) {
  EXPECT_EQ(OwnBoundOf(5, std::numeric_limits<double>::infinity()).text, "\xF2 5");
  EXPECT_EQ(OwnBoundOf(0, 500).text, "\xF3 500");
  EXPECT_EQ(OwnBoundOf(1, 3.5).text, "1 to 3.5");
  EXPECT_EQ(OwnBoundOf(0.25, 0.25).text, "0.25 to 0.25");
}

}  // namespace
}  // namespace tessavar::selection
