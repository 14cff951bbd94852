// Opening a choice list with its counts: the six counts of the slew rate's
// list (each the devices the selection keeps with that choice, the other
// criteria as they are) over the generated 1000 devices (as many as the
// database takes), with the six major criteria chosen; and the same six
// counts as six SQLite queries on the same devices. Before timing, both
// must give the same counts.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/bench_data.h"
#if TESSAVAR_BENCH_SQLITE
#include "bench/sqlite_search.h"
#endif
#include "selection/live_counts.h"

namespace tessavar::bench {
namespace {

constexpr criteria::CriterionId kListed = criteria::CritSlewRate;  // six choices

criteria::CriteriaSelection Chosen() {
  return SixCriteria(ThousandDatabase());
}

void BM_ChoiceCounts(benchmark::State& state) {
  database::Database db = ThousandDatabase();
  const criteria::CriteriaSelection selection = Chosen();
  const selection::OwnBounds none{};
  std::array<int, criteria::kChoiceSlots> counts{};
  for (auto _ : state) {
    counts = selection::ChoiceCounts(db, selection, none, kListed);
    benchmark::DoNotOptimize(counts.data());
    benchmark::ClobberMemory();
  }
  state.counters["devices"] = db.DeviceCount();
  state.counters["counts"] = criteria::OfferedChoices(kListed);
}
BENCHMARK(BM_ChoiceCounts);

#if TESSAVAR_BENCH_SQLITE
void BM_ChoiceCountsSqlite(benchmark::State& state) {
  database::Database db = ThousandDatabase();
  const criteria::CriteriaSelection selection = Chosen();
  const int offered = criteria::OfferedChoices(kListed);
  std::vector<std::unique_ptr<SqliteSearch>> queries;
  std::array<int, criteria::kChoiceSlots> expected =
      selection::ChoiceCounts(db, selection, {}, kListed);
  for (int slot = 0; slot < offered; ++slot) {
    criteria::CriteriaSelection with = selection;
    with[kListed] = static_cast<uint8_t>(slot);
    queries.push_back(std::make_unique<SqliteSearch>(db, with));
    queries.back()->Run(db);
    if (db.matchCount != expected[slot]) {
      state.SkipWithError("SQLite counts other devices");
      return;
    }
  }
  std::array<int, criteria::kChoiceSlots> counts{};
  for (auto _ : state) {
    for (int slot = 0; slot < offered; ++slot) {
      queries[slot]->Run(db);
      counts[slot] = db.matchCount;
    }
    benchmark::DoNotOptimize(counts.data());
    benchmark::ClobberMemory();
  }
  state.counters["devices"] = db.DeviceCount();
  state.counters["counts"] = offered;
}
BENCHMARK(BM_ChoiceCountsSqlite);
#endif

}  // namespace
}  // namespace tessavar::bench
