// tessavar-db import's work on 6000 generated rows in the shape of a
// distributor's export (six makers of 1000 parts; --where keeps one maker's,
// the most a database holds), beside reading the CSV alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "catalogue_import/imported_catalogue.h"
#include "importer/csv_table.h"
#include "importer/importer.h"

namespace tessavar::bench {
namespace {

constexpr int kMakers = 6;
constexpr int kPerMaker = 1000;

// One figure out of a few hundred, with its unit written the ways exports do.
std::string Figure(unsigned seed, double scale, const char* unit) {
  char text[32];
  std::snprintf(text, sizeof text, "%g%s", (seed % 997 + 1) * scale, unit);
  return text;
}

// The rows: quoted fields with commas, ranges, lists, conditions, "-".
const std::string& GeneratedExport() {
  static const std::string text = [] {
    std::string t =
        "LCSC Part,Manufacturer Part Number,Manufacturer,Description,Operating temperature,"
        "Ib - input bias current,Slew rate,Vos - input offset voltage,Gain bandwidth product,"
        "Input offset voltage drift(vos tc),Number of channels,Common mode rejection "
        "ratio(cmrr),Input offset current(ios),Features,Quiescent current(iq),Output current,"
        "Input voltage noise density,Single supply,Dual supply,Voltage - input offset(vos)\n";
    const char* temperatures[] = {"-40℃~+125℃", "-40℃~+85℃", "0℃~+70℃", "-55℃~+150℃"};
    const char* channels[] = {"1", "2", "Four channels", "4"};
    const char* noise[] = {"@1kHz", "@10Hz", "@10kHz", ""};
    for (int m = 0; m < kMakers; ++m) {
      for (int i = 0; i < kPerMaker; ++i) {
        unsigned s = static_cast<unsigned>(m * kPerMaker + i) * 2654435761u;
        std::string part = "TSV" + std::to_string(1000 + i) + "A" + static_cast<char>('A' + m) +
                           (i % 3 == 0   ? "-REEL7"
                            : i % 3 == 1 ? "#PBF"
                                         : "");
        t += "C" + std::to_string(100000 + m * kPerMaker + i) + "," + part + ",Maker " +
             static_cast<char>('A' + m) + ",\"" + temperatures[s % 4] + " " + Figure(s, 0.1, "uV") +
             ", precision op amp\"," + temperatures[(s >> 3) % 4] + "," + Figure(s >> 5, 1, "pA") +
             "," + Figure(s >> 7, 0.01, "V/us") + "," + Figure(s >> 9, 0.5, "uV") + "," +
             Figure(s >> 11, 10, "kHz") + "," + Figure(s >> 13, 1, "nV/℃") + "," +
             channels[(s >> 2) % 4] + "," + Figure(s >> 4, 0.1, "dB") + "," +
             Figure(s >> 6, 2, "pA") +
             ",\"Built-in compensation, Reverse-phase input protection\"," +
             Figure(s >> 8, 3, "uA") + "," + Figure(s >> 10, 0.0001, "") + "," +
             Figure(s >> 12, 0.1, "nV/√Hz") + noise[(s >> 1) % 4] + ",1.8V~5.5V," +
             ((s & 1) ? "\"-18V~-2.25V, 2.25V~18V\"" : "-") + "," +
             ((s & 2) ? Figure(s >> 14, 0.5, "uV") : "-") + "\n";
      }
    }
    return t;
  }();
  return text;
}

void BM_ReadCsv(benchmark::State& state) {
  const std::string& text = GeneratedExport();
  for (auto _ : state) {
    importer::SourceTable table;
    std::string error;
    if (!importer::ReadCsv(text, "export.csv", table, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(table.rows.data());
  }
  state.counters["rows"] = kMakers * kPerMaker;
}
BENCHMARK(BM_ReadCsv)->Name("BM_ReadCsv/6000")->Unit(benchmark::kMillisecond);

// The whole import as the command does it, files aside: the CSV read, the
// rows filtered, mapped, converted, named, fitted and checked by a build.
void BM_Import(benchmark::State& state) {
  const std::string& text = GeneratedExport();
  importer::ImportOptions options;
  options.where = {{"Manufacturer", "^Maker C$"}};
  options.date = "2026-01-01";
  int devices = 0;
  for (auto _ : state) {
    importer::SourceTable table;
    std::string error;
    importer::ReadCsv(text, "export.csv", table, error, importer::KeepRows(options));
    importer::ImportResult r = importer::Import(table, {"export.csv"}, options);
    if (r.outcome != importer::ImportOutcome::Done) state.SkipWithError("the import failed");
    devices =
        static_cast<int>(std::count(r.sources.catalogue.begin(), r.sources.catalogue.end(), '\n')) -
        1;
    benchmark::DoNotOptimize(r.sources.catalogue.data());
  }
  state.counters["devices"] = devices;
}
BENCHMARK(BM_Import)->Name("BM_Import/6000")->Unit(benchmark::kMillisecond);

// The import to the catalogue database, the write to disk aside: all 6000
// rows read, mapped and converted at full precision, and the SQLite file's
// bytes made of them.
void ImportCatalogue(benchmark::State& state, catalogue_file::ImageKept image) {
  const std::string& text = GeneratedExport();
  importer::ImportOptions options;
  options.date = "2026-01-01";
  size_t devices = 0, bytes = 0;
  for (auto _ : state) {
    importer::SourceTable table;
    std::string error;
    importer::ReadCsv(text, "export.csv", table, error, importer::KeepRows(options));
    importer::ImportResult r = importer::ImportCatalogue(table, {"export.csv"}, options);
    if (r.outcome != importer::ImportOutcome::Done) state.SkipWithError("the import failed");
    std::optional<std::vector<uint8_t>> file =
        catalogue_import::ImportedCatalogueFile(r, error, image);
    if (!file) state.SkipWithError(error.c_str());
    devices = r.devices.size();
    bytes = file ? file->size() : 0;
    benchmark::DoNotOptimize(file);
  }
  state.counters["devices"] = static_cast<double>(devices);
  state.counters["bytes"] = static_cast<double>(bytes);
}
void BM_ImportCatalogue(benchmark::State& state) {
  ImportCatalogue(state, catalogue_file::ImageKept::Kept);
}
BENCHMARK(BM_ImportCatalogue)->Name("BM_ImportCatalogue/6000")->Unit(benchmark::kMillisecond);
// The same file without the model image: the rows alone.
void BM_ImportCatalogueWithoutImage(benchmark::State& state) {
  ImportCatalogue(state, catalogue_file::ImageKept::LeftOut);
}
BENCHMARK(BM_ImportCatalogueWithoutImage)
    ->Name("BM_ImportCatalogueWithoutImage/6000")
    ->Unit(benchmark::kMillisecond);

// A header of a part column and N empty cells, as spreadsheets save the
// columns past the data, and a row under it: linear in N.
void BM_ReadCsvEmptyHeaderCells(benchmark::State& state) {
  const auto cells = static_cast<size_t>(state.range(0));
  const std::string text =
      "Mfr Part #" + std::string(cells, ',') + "\nOP07" + std::string(cells, ',') + "\n";
  for (auto _ : state) {
    importer::SourceTable table;
    std::string error;
    if (!importer::ReadCsv(text, "wide.csv", table, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(table.columns.data());
  }
}
BENCHMARK(BM_ReadCsvEmptyHeaderCells)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond);

// A whole category streamed in 64 KiB pieces (64 MiB of the generated rows
// again and again), --where keeping one maker's rows: the rows held are
// those kept, whatever the size of the file.
void BM_ReadCsvStreamed(benchmark::State& state) {
  const std::string& text = GeneratedExport();
  const std::string_view body(text.data() + text.find('\n') + 1, text.size() - text.find('\n') - 1);
  const size_t total = size_t{64} << 20;
  importer::ImportOptions options;
  options.where = {{"Manufacturer", "^Maker C$"}};
  size_t kept = 0, read = 0;
  for (auto _ : state) {
    size_t given = 0, at = 0;
    bool header = true;
    importer::SourceTable table;
    std::string error;
    bool ok = importer::ReadCsvStream(
        [&](std::string& piece) {
          if (header) {
            piece = text.substr(0, text.find('\n') + 1);
            header = false;
            return true;
          }
          if (given >= total) return false;
          piece.assign(body.substr(at, 65536));
          at = (at + piece.size()) % body.size();
          given += piece.size();
          return true;
        },
        "category.csv", table, error, importer::KeepRows(options));
    // The last piece may cut a row: a fault the file itself would not have.
    if (!ok && table.rows.empty()) state.SkipWithError(error.c_str());
    kept = table.rows.size();
    read = static_cast<size_t>(table.rowsRead);
  }
  state.counters["rows_read"] = static_cast<double>(read);
  state.counters["rows_kept"] = static_cast<double>(kept);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
}
BENCHMARK(BM_ReadCsvStreamed)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessavar::bench
