// Fuzzes tessavar-db import: the input is the options, then one to three
// CSV files, parted by the marker line (see fuzz_input.h). The options are
// lines "where COLUMN=REGEX", "map COLUMN=PARAMETER[:UNIT]", "limit N" and
// "columns". An import may refuse its input, with a message, but never
// crash; the sources of an import that succeeds must build as tessavar-db
// build builds them, numeric columns checked as without --lenient. The
// same table imported to the catalogue database gives each part number
// once, never empty, and a file SQLite makes.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_import/imported_catalogue.h"
#include "database/catalogue_build.h"
#include "fuzz/fuzz_input.h"
#include "importer/csv_table.h"
#include "importer/importer.h"
#include "tools/tessavar_db/number_texts.h"

using namespace tessavar;

namespace {

[[noreturn]] void Fault(const char* what, const std::vector<std::string>& messages) {
  std::fprintf(stderr, "import fault: %s\n", what);
  for (const auto& m : messages) std::fprintf(stderr, "  %s\n", m.c_str());
  std::abort();
}

// The standard library's regular expressions recurse once per character
// they match: long patterns are the user's own trouble and no part of the
// importer under test.
constexpr size_t kLongestPattern = 24;

bool ReadOptions(std::string_view text, importer::ImportOptions& o, bool& columns) {
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    auto option = [&](std::string_view word) -> std::optional<importer::ColumnOption> {
      if (!line.starts_with(word)) return std::nullopt;
      std::string_view rest = line.substr(word.size());
      size_t eq = rest.find('=');
      if (eq == std::string_view::npos || eq == 0) return std::nullopt;
      return importer::ColumnOption{std::string(rest.substr(0, eq)),
                                    std::string(rest.substr(eq + 1))};
    };
    if (auto w = option("where ")) {
      if (w->value.size() > kLongestPattern) return false;
      o.where.push_back(*w);
    } else if (auto m = option("map ")) {
      o.maps.push_back(*m);
    } else if (line.starts_with("limit ")) {
      size_t n = 0;
      std::string_view digits = line.substr(6);
      auto [p, e] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
      if (e == std::errc() && n > 0) o.limit = n;
    } else if (line == "columns") {
      columns = true;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput input = fuzz::SplitFuzzInput(data, size);
  if (input.files.size() < 2) return 0;
  importer::ImportOptions options;
  options.date = "2026-01-02";
  bool columns = false;
  auto text = [](std::span<const uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
  };
  if (!ReadOptions(text(input.files[0]), options, columns)) return 0;

  importer::SourceTable table;
  std::vector<std::string> names;
  for (size_t k = 1; k < input.files.size() && k <= 3; ++k) {
    std::string name = "input" + std::to_string(k) + ".csv", error;
    if (!importer::ReadCsv(text(input.files[k]), name, table, error)) {
      if (error.empty()) Fault("a refused CSV file without a message", {});
      return 0;
    }
    names.push_back(name);
  }
  if (columns) {
    std::string described;
    std::vector<std::string> errors;
    if (!importer::DescribeColumns(table, options, described, errors) && errors.empty())
      Fault("--columns refused without a message", {});
    return 0;
  }
  importer::ImportResult whole = importer::ImportCatalogue(table, names, options);
  if (whole.outcome != importer::ImportOutcome::Done) {
    if (whole.errors.empty()) Fault("a refused catalogue import without a message", {});
  } else {
    std::set<std::string> parts;
    for (const auto& device : whole.devices)
      if (device.part.empty() || !parts.insert(device.part).second)
        Fault("a part number empty or twice in the catalogue database", {device.part});
    std::string error;
    if (!catalogue_import::ImportedCatalogueFile(whole, error))
      Fault("no catalogue database made of the import", {error});
  }
  importer::ImportResult r = importer::Import(table, names, options);
  if (r.outcome != importer::ImportOutcome::Done) {
    if (r.errors.empty()) Fault("a refused import without a message", {});
    for (const auto& e : r.errors)
      if (e.starts_with("the imported catalogue:")) Fault("the import wrote what fails", r.errors);
    return 0;
  }
  if (r.report.empty() || r.summary.empty()) Fault("an import without its report", {});
  database::DatabaseImage image;
  database::Diagnostics d;
  bool built = database::BuildDatabaseImage(
      r.sources, image, d,
      [](const std::vector<database::CatalogueRow>& rows, std::string_view file,
         database::Diagnostics& diagnostics) {
        tools::CheckNumberTexts(rows, file, tools::NumberTexts::Refused, diagnostics);
      });
  if (!built || !d.errors.empty()) {
    std::vector<std::string> messages;
    for (const auto& e : d.errors) messages.push_back(database::FormatDiagnostic(e, "error"));
    Fault("tessavar-db build refuses what the import wrote", messages);
  }
  return 0;
}
