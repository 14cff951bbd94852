// LoadDatabase of the demo catalogue and of the generated 1000 devices,
// beside reading the same three files' bytes and nothing more, and the
// check of the files that comes before it.
#include <benchmark/benchmark.h>

#include "bench/bench_data.h"
#include "database/database_files.h"
#include "database/file_damage.h"
#include "database/loading.h"

namespace tessavar::bench {
namespace {

enum class Which { Demo, Thousand };

const std::filesystem::path& FolderOf(Which w) {
  return w == Which::Demo ? DemoFolder() : ThousandFolder();
}

void BM_LoadDatabase(benchmark::State& state, Which w) {
  HeadlessScreen hs(FolderOf(w));
  database::Database db;
  for (auto _ : state) {
    database::LoadDatabase(hs.platform, db);
    benchmark::DoNotOptimize(db.deviceTable.data());
    benchmark::ClobberMemory();
  }
  state.counters["devices"] = db.DeviceCount();
}
BENCHMARK_CAPTURE(BM_LoadDatabase, demo, Which::Demo)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadDatabase, thousand, Which::Thousand)->Unit(benchmark::kMicrosecond);

// The file reads that LoadDatabase makes, without filling the database.
void BM_ReadDatabaseFiles(benchmark::State& state, Which w) {
  platform::FileSystem files(FolderOf(w));
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (auto [name, limit] : {std::pair{"VELDRIN.Q", database::kSectionCountsBytes},
                               std::pair{"VELDRIN.ARR", database::kValueFileLimit},
                               std::pair{"VELDRIN.DAT", database::kDeviceFileLimit}}) {
      auto content = files.Read(name, limit);
      bytes += content ? content->size() : 0;
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(BM_ReadDatabaseFiles, demo, Which::Demo)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadDatabaseFiles, thousand, Which::Thousand)->Unit(benchmark::kMicrosecond);

// The start-up's check that the three files agree, which reads them once
// more before the load.
void BM_FindDamage(benchmark::State& state, Which w) {
  platform::FileSystem files(FolderOf(w));
  size_t found = 0;
  for (auto _ : state) {
    found = database::FindDamage(files).size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["damaged"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(BM_FindDamage, demo, Which::Demo)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindDamage, thousand, Which::Thousand)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessavar::bench
