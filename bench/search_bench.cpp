// The search over the generated 1000 devices with every criterion "ANY",
// with the six major criteria and with all sixteen, beside two other ways to
// the same result: converting every value of every device each time, and
// SQLite. Before timing, the three must find the same devices.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/bench_data.h"
#include "bench/search_baselines.h"
#if TESSAVAR_BENCH_SQLITE
#include "bench/sqlite_search.h"
#endif
#include "database/number_text.h"
#include "selection/search.h"

namespace tessavar::bench {
namespace {

enum class Query { Any, Six, Sixteen };

const database::Database& Thousand() {
  return ThousandDatabase();
}

criteria::CriteriaSelection SelectionOf(Query q) {
  switch (q) {
    case Query::Any:
      return AnyCriteria();
    case Query::Six:
      return SixCriteria(Thousand());
    case Query::Sixteen:
      break;
  }
  return SixteenCriteria(Thousand());
}

std::vector<int32_t> Matches(const database::Database& db) {
  return {db.matchList.begin() + 1, db.matchList.begin() + 1 + db.matchCount};
}

// Whether the three ways agree on this query; says why not otherwise.
bool SameResults(benchmark::State& state, const criteria::CriteriaSelection& selection) {
  database::Database db = Thousand();
  selection::FindMatches(db, selection);
  std::vector<int32_t> expected = Matches(db);
  StraightforwardSearch(db, selection);
  if (Matches(db) != expected) {
    state.SkipWithError("the straightforward search finds other devices");
    return false;
  }
#if TESSAVAR_BENCH_SQLITE
  SqliteSearch sqlite(db, selection);
  sqlite.Run(db);
  if (Matches(db) != expected) {
    state.SkipWithError("the SQLite query finds other devices");
    return false;
  }
#endif
  return true;
}

void SetCounters(benchmark::State& state, const database::Database& db, int64_t allocations) {
  state.counters["devices"] = db.DeviceCount();
  state.counters["matches"] = db.matchCount;
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_SearchDevices(benchmark::State& state, Query q) {
  criteria::CriteriaSelection selection = SelectionOf(q);
  if (!SameResults(state, selection)) return;
  database::Database db = Thousand();
  HeadlessScreen hs;
  int64_t before = Allocations();
  for (auto _ : state) {
    selection::SearchDevices(hs.screen, db, selection);
    benchmark::DoNotOptimize(db.matchList.data());
    benchmark::ClobberMemory();
  }
  SetCounters(state, db, Allocations() - before);
}
BENCHMARK_CAPTURE(BM_SearchDevices, any, Query::Any);
BENCHMARK_CAPTURE(BM_SearchDevices, six, Query::Six);
BENCHMARK_CAPTURE(BM_SearchDevices, sixteen, Query::Sixteen);

// The pass over the devices alone, without the searching message.
void BM_FindMatches(benchmark::State& state, Query q) {
  criteria::CriteriaSelection selection = SelectionOf(q);
  database::Database db = Thousand();
  int64_t before = Allocations();
  for (auto _ : state) {
    selection::FindMatches(db, selection);
    benchmark::DoNotOptimize(db.matchList.data());
    benchmark::ClobberMemory();
  }
  SetCounters(state, db, Allocations() - before);
}
BENCHMARK_CAPTURE(BM_FindMatches, any, Query::Any);
BENCHMARK_CAPTURE(BM_FindMatches, six, Query::Six);
BENCHMARK_CAPTURE(BM_FindMatches, sixteen, Query::Sixteen);

void BM_StraightforwardSearch(benchmark::State& state, Query q) {
  criteria::CriteriaSelection selection = SelectionOf(q);
  database::Database db = Thousand();
  int64_t before = Allocations();
  for (auto _ : state) {
    StraightforwardSearch(db, selection);
    benchmark::DoNotOptimize(db.matchList.data());
    benchmark::ClobberMemory();
  }
  SetCounters(state, db, Allocations() - before);
}
BENCHMARK_CAPTURE(BM_StraightforwardSearch, any, Query::Any);
BENCHMARK_CAPTURE(BM_StraightforwardSearch, six, Query::Six);
BENCHMARK_CAPTURE(BM_StraightforwardSearch, sixteen, Query::Sixteen);

#if TESSAVAR_BENCH_SQLITE
void BM_SqliteSearch(benchmark::State& state, Query q) {
  criteria::CriteriaSelection selection = SelectionOf(q);
  database::Database db = Thousand();
  SqliteSearch sqlite(db, selection);
  int64_t before = Allocations();
  for (auto _ : state) {
    sqlite.Run(db);
    benchmark::DoNotOptimize(db.matchList.data());
    benchmark::ClobberMemory();
  }
  SetCounters(state, db, Allocations() - before);
}
BENCHMARK_CAPTURE(BM_SqliteSearch, any, Query::Any);
BENCHMARK_CAPTURE(BM_SqliteSearch, six, Query::Six);
BENCHMARK_CAPTURE(BM_SqliteSearch, sixteen, Query::Sixteen);
#endif

// Value texts as the dictionaries hold them: integers, decimals, signs,
// blanks, an exponent, and texts that are no number.
const std::vector<std::string>& NumberTexts() {
  static const std::vector<std::string> texts = {"6000", "0.45", "-12",  "2.8",  "999",  "0.001",
                                                 "80",   " 15",  "1E3",  "",     "1-53", "12.5 ",
                                                 "350",  "0.02", "-0.5", "1000", "NA",   "75"};
  return texts;
}

void BM_ReadNumber(benchmark::State& state) {
  const auto& texts = NumberTexts();
  size_t i = 0;
  for (auto _ : state) {
    double value = database::ReadNumber(texts[i]);
    benchmark::DoNotOptimize(value);
    if (++i == texts.size()) i = 0;
  }
}
BENCHMARK(BM_ReadNumber);

// The C library's conversion of the same texts, for scale (it accepts more
// forms and reads numbers where ReadNumber gives 0).
void BM_Strtod(benchmark::State& state) {
  const auto& texts = NumberTexts();
  size_t i = 0;
  for (auto _ : state) {
    double value = std::strtod(texts[i].c_str(), nullptr);
    benchmark::DoNotOptimize(value);
    if (++i == texts.size()) i = 0;
  }
}
BENCHMARK(BM_Strtod);

}  // namespace
}  // namespace tessavar::bench
