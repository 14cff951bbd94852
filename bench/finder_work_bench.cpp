// The finder's own work in the process, once it has started: tessavar find
// run in this program on the 1000 generated devices (the folder read and
// loaded, the criteria read, the search, the CSV written to memory, the
// database let go), beside what it cannot do without: the same load, the
// screens' pass over the devices and the database let go. Both must find the
// same devices before anything is timed.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_data.h"
#include "database/lookups.h"
#include "finder/database_folder.h"
#include "finder/finder.h"
#include "platform/text/cp437.h"
#include "selection/search.h"

namespace tessavar::bench {
namespace {

using criteria::kCriterionCount;

// 16: all sixteen, 6: the six major ones, as the search's benchmarks; 1 and
// 4: the first criteria of the screens' order; each at its loosest choice.
criteria::CriteriaSelection SelectionOfCount(int criteria) {
  const database::Database& db = ThousandDatabase();
  return criteria == 16  ? SixteenCriteria(db)
         : criteria == 6 ? SixCriteria(db)
                         : LooseCriteria(db, criteria);
}

std::vector<std::string> FindArgs(const criteria::CriteriaSelection& s) {
  std::string slots;
  for (int c = 0; c < kCriterionCount; ++c) slots += (c ? "," : "") + std::to_string(s[c]);
  return {"find",     "--db", ThousandFolder().string(), "--selection", slots, "--columns", "name",
          "--format", "csv"};
}

// The finder's CSV of names for the selection.
[[gnu::noinline]] std::string FinderOutput(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  finder::RunFinder(args, finder::FinderStreams{out, err, false});
  return out.str();
}

// The CSV the load and the pass give: the header, then one name a line
// (CSV's line ends).
std::string ScreensCsv(const criteria::CriteriaSelection& s) {
  finder::DatabaseReading r = finder::ReadDatabaseFolder(ThousandFolder().string());
  selection::FindMatches(*r.database, s);
  std::string csv = "name\r\n";
  for (int i = 1; i <= r.database->matchCount; ++i)
    csv +=
        platform::Cp437ToUtf8(database::DeviceName(*r.database, r.database->matchList[i])) + "\r\n";
  return csv;
}

void BM_FinderInProcess(benchmark::State& state) {
  criteria::CriteriaSelection s = SelectionOfCount(static_cast<int>(state.range(0)));
  std::vector<std::string> args = FindArgs(s);
  if (FinderOutput(args) != ScreensCsv(s)) {
    state.SkipWithError("the finder and the screens' search find other devices");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(FinderOutput(args));
}
// Both sides at the same counts of criteria.
void CriteriaCounts(benchmark::internal::Benchmark* b) {
  b->ArgName("criteria")->Arg(16)->Arg(6)->Arg(4)->Arg(1)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_FinderInProcess)->Apply(CriteriaCounts);

// The baseline's work: the finder's load (the same folder reading), the pass
// and the database let go, as the finder lets it go. A function of its own,
// so that callgrind counts it whole (--toggle-collect='*LoadAndPass*').
[[gnu::noinline]] int LoadAndPass(const criteria::CriteriaSelection& s) {
  finder::DatabaseReading r = finder::ReadDatabaseFolder(ThousandFolder().string());
  selection::FindMatches(*r.database, s);
  return r.database->matchCount;
}

void BM_LoadAndSearch(benchmark::State& state) {
  criteria::CriteriaSelection s = SelectionOfCount(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(LoadAndPass(s));
}
BENCHMARK(BM_LoadAndSearch)->Apply(CriteriaCounts);

}  // namespace
}  // namespace tessavar::bench
