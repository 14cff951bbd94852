// The catalogue database at 6,000 and 100,000 generated devices: opening it
// with every check (schema version, size, quick_check, each value against
// its column) and reading every row, beside reading the file's bytes alone;
// and making the file's bytes from the rows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/bench_data.h"
#include "catalogue_file/catalogue_loading.h"
#include "catalogue_file/catalogue_schema.h"
#include "catalogue_file/catalogue_sqlite.h"
#include "catalogue_generator/generated_catalogue.h"

namespace tessavar::bench {
namespace {

namespace fs = std::filesystem;
using catalogue_file::Catalogue;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The generated catalogue of that many devices, with the demo's notice and
// logo.
Catalogue Generated(size_t devices) {
  const fs::path data = fs::path(TESSAVAR_SOURCE_DIR) / "data";
  Catalogue c = catalogue_generator::GeneratedCatalogue(devices);
  c.notice = ReadText(data / "notice.txt");
  c.logo = ReadText(data / "logo.txt");
  return c;
}

void BM_OpenCatalogueFile(benchmark::State& state) {
  const fs::path& path = GeneratedCatalogueFile(static_cast<size_t>(state.range(0)));
  size_t devices = 0;
  for (auto _ : state) {
    catalogue_file::CatalogueOpening opened = catalogue_file::OpenCatalogueFile(path);
    if (!opened.catalogue) state.SkipWithError(opened.error.c_str());
    devices = opened.catalogue ? opened.catalogue->devices.size() : 0;
    benchmark::DoNotOptimize(devices);
  }
  state.counters["devices"] = static_cast<double>(devices);
  state.counters["bytes"] = static_cast<double>(fs::file_size(path));
}
BENCHMARK(BM_OpenCatalogueFile)->Arg(6000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The file opened to the searchable model, as the full screen and the
// finder open it: the seal, its model image read (or every row, without
// one: on as many threads as the loader chooses, or on one).
void LoadCatalogue(benchmark::State& state, unsigned threads,
                   catalogue_file::ImageKept image = catalogue_file::ImageKept::Kept) {
  const fs::path& path = GeneratedCatalogueFile(static_cast<size_t>(state.range(0)), image);
  platform::FileSystem files(path.parent_path());
  int devices = 0;
  for (auto _ : state) {
    auto db = std::make_unique<database::Database>();
    std::string error;
    if (!catalogue_file::LoadCatalogueDatabase(path, *db, files, error, threads))
      state.SkipWithError(error.c_str());
    devices = db->DeviceCount();
    benchmark::DoNotOptimize(db.get());
  }
  state.counters["devices"] = devices;
  state.counters["bytes"] = static_cast<double>(fs::file_size(path));
}
void BM_LoadCatalogueDatabase(benchmark::State& state) {
  LoadCatalogue(state, 0);
}
BENCHMARK(BM_LoadCatalogueDatabase)->Arg(6000)->Arg(100000)->Unit(benchmark::kMillisecond);
void BM_LoadCatalogueDatabaseOnOneThread(benchmark::State& state) {
  LoadCatalogue(state, 1, catalogue_file::ImageKept::LeftOut);
}
BENCHMARK(BM_LoadCatalogueDatabaseOnOneThread)
    ->Arg(6000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// The same file written without its model image: every row read.
void BM_LoadCatalogueDatabaseByItsRows(benchmark::State& state) {
  LoadCatalogue(state, 0, catalogue_file::ImageKept::LeftOut);
}
BENCHMARK(BM_LoadCatalogueDatabaseByItsRows)->Arg(6000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CheckCatalogueFile(benchmark::State& state) {
  const fs::path& path = GeneratedCatalogueFile(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    std::string problem = catalogue_file::CatalogueFileProblem(path);
    if (!problem.empty()) state.SkipWithError(problem.c_str());
  }
}
BENCHMARK(BM_CheckCatalogueFile)->Arg(6000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadCatalogueFileBytes(benchmark::State& state) {
  const fs::path& path = GeneratedCatalogueFile(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ReadText(path).size());
}
BENCHMARK(BM_ReadCatalogueFileBytes)->Arg(6000)->Arg(100000)->Unit(benchmark::kMillisecond);

void FileBytes(benchmark::State& state, catalogue_file::ImageKept image) {
  const Catalogue c = Generated(static_cast<size_t>(state.range(0)));
  size_t size = 0;
  for (auto _ : state) {
    std::string error;
    auto bytes = catalogue_file::CatalogueFileBytes(c, error, image);
    size = bytes->size();
    benchmark::DoNotOptimize(bytes->data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
void BM_CatalogueFileBytes(benchmark::State& state) {
  FileBytes(state, catalogue_file::ImageKept::Kept);
}
BENCHMARK(BM_CatalogueFileBytes)->Arg(6000)->Unit(benchmark::kMillisecond);
// The same without the model image: the rows alone.
void BM_CatalogueFileBytesWithoutImage(benchmark::State& state) {
  FileBytes(state, catalogue_file::ImageKept::LeftOut);
}
BENCHMARK(BM_CatalogueFileBytesWithoutImage)->Arg(6000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessavar::bench
