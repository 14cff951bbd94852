// The search allocates nothing: one pass over the loaded devices, reading
// texts in place. The test counts the calls of the global operator new while
// a search over 1000 devices runs with every criterion chosen.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "selection/search.h"
#include "testing/device_fixture.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace tessavar::selection {
namespace {

using database::ParameterId;

TEST(SearchAllocation, ASearchOverAThousandDevicesAllocatesNothing) {
  tessavar::testing::DeviceFixture f;
  const char* supplies[] = {"SINGLE", "SINGL/DUAL", "DUAL", "DUAL/SINGL"};
  for (int i = 0; i < database::kMaxDevices; ++i) {
    int d = f.AddDevice("OP", supplies[i % 4]);
    f.SetPair(d, ParameterId::VccSingle, "3", i % 7 ? "36" : "999");
    f.SetPair(d, ParameterId::VccDual, "2", "18");
    // Values that pass every slot-4 choice below, with a few that do not.
    std::string_view value = i % 11 == 0 ? "999" : i % 13 == 0 ? "" : "0.1 ";
    for (ParameterId p : {ParameterId::VioMax25, ParameterId::IibTyp25, ParameterId::AlphaVio,
                          ParameterId::IioTyp25, ParameterId::VicrPos25, ParameterId::IccMax25,
                          ParameterId::Noise10Hz, ParameterId::Noise10kHz})
      f.Set(d, p, value);
    for (ParameterId p : {ParameterId::AvdMin25, ParameterId::SlewRatePos25,
                          ParameterId::Bandwidth25, ParameterId::CmrrMin25, ParameterId::Ios25})
      f.Set(d, p, i % 11 == 0 ? "999" : "50");
  }
  criteria::CriteriaSelection selection{};
  selection[criteria::CritSupply] = 1;
  selection[criteria::CritVccMin] = 2;
  selection[criteria::CritVccMax] = 4;
  for (criteria::CriterionId c : {criteria::CritVio, criteria::CritIib, criteria::CritAlphaVio,
                                  criteria::CritIcc, criteria::CritVn10Hz, criteria::CritVn10kHz})
    selection[c] = 4;
  selection[criteria::CritIio] = 4;        // 0.1 to 2
  selection[criteria::CritVicr] = 1;       // at most 3.5
  selection[criteria::CritAvd] = 2;        // at least 50
  selection[criteria::CritSlewRate] = 1;   // at least 7
  selection[criteria::CritBandWidth] = 1;  // at least 3
  selection[criteria::CritCmrr] = 4;       // at most 65
  selection[criteria::CritIos] = 2;        // 20 to 40: fails every device

  long before = allocations.load();
  ASSERT_GT(before, 0) << "the counting operator new is not in use";
  FindMatches(f.db, selection);
  long during = allocations.load() - before;
  EXPECT_EQ(during, 0);
  EXPECT_EQ(f.db.matchCount, 0);

  selection[criteria::CritIos] = 1;  // at least 40: single-supply devices with figures pass
  before = allocations.load();
  FindMatches(f.db, selection);
  during = allocations.load() - before;
  EXPECT_EQ(during, 0);
  EXPECT_GT(f.db.matchCount, 0);
  for (int k = 1; k <= f.db.matchCount; ++k) {
    int d = f.db.matchList[k];
    EXPECT_TRUE((d - 1) % 4 < 2 && (d - 1) % 11 != 0 && (d - 1) % 13 != 0) << d;
  }

  // The same through the columns a loader makes: they are made before the
  // search, which allocates nothing either.
  const int found = f.db.matchCount;
  f.BuildColumns();
  before = allocations.load();
  FindMatches(f.db, selection);
  during = allocations.load() - before;
  EXPECT_EQ(during, 0);
  EXPECT_EQ(f.db.matchCount, found);
}

}  // namespace
}  // namespace tessavar::selection
