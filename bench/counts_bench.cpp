// Opening a choice list with its counts: the six counts of the slew rate's
// list (each the devices the selection keeps with that choice, the other
// criteria as they are) over the generated 1000 devices of the classic files
// and over a generated catalogue database of 6000, with the six major
// criteria chosen; and the same six counts as six SQLite queries on the same
// devices. Before timing, both must give the same counts.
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

// The database of the run's size: the classic thousand, or a generated
// catalogue; nullptr (the run skipped) when it cannot be made.
const database::Database* Devices(benchmark::State& state) {
  if (state.range(0) == 1000) return &ThousandDatabase();
  std::string why;
  const database::Database* db = GeneratedCatalogueDatabase(state.range(0), why);
  if (!db) state.SkipWithError(why.c_str());
  return db;
}

void BM_ChoiceCounts(benchmark::State& state) {
  const database::Database* devices = Devices(state);
  if (!devices) return;
  database::Database db = *devices;
  const criteria::CriteriaSelection selection = SixCriteria(db);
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
BENCHMARK(BM_ChoiceCounts)->Arg(1000)->Arg(6000);

#if TESSAVAR_BENCH_SQLITE
void BM_ChoiceCountsSqlite(benchmark::State& state) {
  const database::Database* devices = Devices(state);
  if (!devices) return;
  database::Database db = *devices;
  const criteria::CriteriaSelection selection = SixCriteria(db);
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
BENCHMARK(BM_ChoiceCountsSqlite)->Arg(1000)->Arg(6000);
#endif

}  // namespace
}  // namespace tessavar::bench
