// The scan over every device at the sizes where its blocks and chunks end:
// what it keeps is what the judge admits device by device.
#include "criteria/rank_scan.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string_view>
#include <vector>

#include "criteria/criterion_table.h"
#include "criteria/narrow_matches.h"
#include "testing/device_fixture.h"

namespace tessavar::criteria {
namespace {

using database::ParameterId;

// Fills a fixture with devices whose figures and supply types are drawn from small pools, so that
// values repeat often and "999", empty and "NA" entries turn up among the numbers. The same count
// and seed give the same devices.
tessavar::testing::DeviceFixture Devices(int count, unsigned seed) {
  const std::vector<std::string_view> figures = {"0.1", "0.5", "1", "2", "5", "999", "", "NA"};
  const std::vector<std::string_view> supplies = {"SINGLE", "SINGL/DUAL", "DUAL", "DUAL/SINGL"};
  std::mt19937 random(seed);
  auto any = [&](const auto& pool) { return pool[random() % pool.size()]; };
  tessavar::testing::DeviceFixture f;
  for (int i = 0; i < count; ++i) {
    const int d = f.AddDevice("DEV", any(supplies));
    for (ParameterId p : {ParameterId::VioMax25, ParameterId::IibTyp25, ParameterId::Bandwidth25})
      f.Set(d, p, any(figures));
  }
  // Must follow the last Set, since the scan gives no result unless the columns match the database
  // as it stands.
  f.BuildColumns();
  return f;
}

TEST(RankScan, KeepsWhatTheJudgeAdmitsAtTheEndsOfBlocksAndChunks) {
  constexpr double kOpen = std::numeric_limits<double>::infinity();
  // The last search keeps nothing, because the pool has no figure between 2 and 5.
  const std::vector<std::vector<ChosenCriterion>> searches = {
      {{CritVio, {"", 0, 1}}},
      {{CritVio, {"", 0, 1}}, {CritIib, {"", 0.5, 2}}, {CritSupply, {"DUAL", 0, 0}}},
      {{CritBandWidth, {"", 1, kOpen}}, {CritVio, {"", 0, 5}}, {CritIib, {"", 0, 999}}},
      {{CritSupply, {"SINGLE", 0, 0}}, {CritVio, {"", 0, kOpen}}},
      {{CritVio, {"", 3, 4}}},  // none
  };
  // Sizes on, just below and just above multiples of 64 and 2048; 4161 is 65 * 64 + 1, which
  // leaves a single device in the last block.
  for (int devices : {1, 63, 64, 65, 127, 2047, 2048, 2049, 4096, 4161}) {
    tessavar::testing::DeviceFixture f = Devices(devices, static_cast<unsigned>(devices));
    for (size_t s = 0; s < searches.size(); ++s) {
      const std::vector<ChosenCriterion>& chosen = searches[s];
      const SupplyRange range = SupplyRangeOf(chosen);
      std::vector<int32_t> expected;
      // Devices are tried in ascending number and the lists compared entry by entry, so the scan's
      // order is checked as well as its choice.
      for (int d = 1; d <= devices; ++d) {
        bool all = true;
        for (const ChosenCriterion& c : chosen)
          all = all && MeetsCriterion(f.db, d, c.criterion, c.choice, range);
        if (all) expected.push_back(d);
      }
      // The scan writes through a bare pointer, so the list needs room for every device before it
      // is cut to the count kept.
      std::vector<int32_t> list(static_cast<size_t>(devices));
      const std::optional<int> kept = ScanEveryDevice(f.db, chosen, list.data(), range);
      ASSERT_TRUE(kept.has_value());
      list.resize(static_cast<size_t>(*kept));
      EXPECT_EQ(list, expected) << devices << " devices, search " << s;
    }
  }
}

}  // namespace
}  // namespace tessavar::criteria
