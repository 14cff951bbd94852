// The pass over the devices with 1, 4, 8 and 16 criteria (the first ones of
// the screens' order, each at the choice the most devices pass), at 1000
// devices and at 100,000, beside the rank filter (the search's physical
// limit's stand-in; a second time with the search's own vector packing of
// a block's verdicts), converting each time and SQLite. All must find the same
// devices before anything is timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_data.h"
#include "bench/rank_filter.h"
#include "bench/search_baselines.h"
#if TESSAVAR_BENCH_SQLITE
#include "bench/sqlite_search.h"
#endif
#include "selection/search.h"

namespace tessavar::bench {
namespace {

enum class Way { Search, RankFilter, RankFilterVectors, Straightforward, Sqlite };

// The database of count devices: the generated classic one
// of 1000 devices, or a generated catalogue database of 5755 (the size of a
// real distributor's range) or 100000; nullptr
// with the benchmark told why when there is none.
const database::Database* DatabaseOf(benchmark::State& state, int64_t count) {
  if (count == database::kMaxDevices) return &ThousandDatabase();
  std::string why;
  const auto devices = static_cast<size_t>(count);
  const database::Database* db = GeneratedCatalogueDatabase(devices, why);
  if (!db)
    state.SkipWithError(("no database of " + std::to_string(devices) + " devices: " + why).c_str());
  return db;
}

std::vector<int32_t> Matches(const database::Database& db) {
  return {db.matchList.begin() + 1, db.matchList.begin() + 1 + db.matchCount};
}

template <Way way>
void BM_Criteria(benchmark::State& state) {
  const database::Database* loaded = DatabaseOf(state, state.range(1));
  if (!loaded) return;
  auto db = std::make_unique<database::Database>(*loaded);
  criteria::CriteriaSelection s = LooseCriteria(*db, static_cast<int>(state.range(0)));
  selection::FindMatches(*db, s);
  std::vector<int32_t> expected = Matches(*db);
  RankFilter rank(*db, s);
#if TESSAVAR_BENCH_SQLITE
  std::unique_ptr<SqliteSearch> sqlite;
  if (way == Way::Sqlite) sqlite = std::make_unique<SqliteSearch>(*db, s);
#else
  if (way == Way::Sqlite) {
    state.SkipWithError("built without SQLite");
    return;
  }
#endif
  auto run = [&] {
    switch (way) {
      case Way::Search:
        selection::FindMatches(*db, s);
        break;
      case Way::RankFilter:
        rank.Run(*db);
        break;
      case Way::RankFilterVectors:
        rank.RunWithVectors(*db);
        break;
      case Way::Straightforward:
        StraightforwardSearch(*db, s);
        break;
      case Way::Sqlite:
#if TESSAVAR_BENCH_SQLITE
        sqlite->Run(*db);
#endif
        break;
    }
  };
  run();
  if (Matches(*db) != expected) {
    state.SkipWithError("finds other devices than the search");
    return;
  }
  for (auto _ : state) {
    run();
    benchmark::DoNotOptimize(db->matchList.data());
    benchmark::ClobberMemory();
  }
  state.counters["matches"] = db->matchCount;
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"criteria", "devices"});
  for (int devices : {1000, 5755, 100000})
    for (int criteria : {1, 4, 8, 16}) b->Args({criteria, devices});
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK_TEMPLATE(BM_Criteria, Way::Search)->Name("BM_PassOverDevices")->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Criteria, Way::RankFilter)->Name("BM_RankFilter")->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Criteria, Way::RankFilterVectors)->Name("BM_RankFilterVectors")->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Criteria, Way::Straightforward)->Name("BM_StraightforwardPass")->Apply(Sizes);
#if TESSAVAR_BENCH_SQLITE
BENCHMARK_TEMPLATE(BM_Criteria, Way::Sqlite)->Name("BM_SqlitePass")->Apply(Sizes);
#endif

// The search's columns made from the records, as every loader makes them
// once the records are in (part of every open).
void BM_BuildFieldColumns(benchmark::State& state) {
  const database::Database* loaded = DatabaseOf(state, state.range(0));
  if (!loaded) return;
  auto db = std::make_unique<database::Database>(*loaded);
  for (auto _ : state) {
    db->fieldColumns.Build(*db);
    benchmark::DoNotOptimize(db->fieldColumns.Matches(*db));
  }
}
BENCHMARK(BM_BuildFieldColumns)
    ->ArgName("devices")
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessavar::bench
