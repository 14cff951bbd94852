// The CSV importer in a web page: the page writes the dropped or chosen CSV
// exports into /import and calls tessavar_import_csv; this reads them as
// `tessavar-db import` does, builds the five files as `tessavar-db build`
// does and writes them into /import/database. What the terminal tool would
// say (the report, or why nothing was written) is left for the page.
#include <emscripten.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "database/catalogue_build.h"
#include "database/file_names.h"
#include "importer/csv_table.h"
#include "importer/importer.h"
#include "tools/tessavar_db/messages.h"
#include "tools/tessavar_db/number_texts.h"

namespace {

using tessavar::database::DatabaseImage;
using tessavar::database::Diagnostics;
namespace importer = tessavar::importer;

std::string said;  // the text tessavar_import_text hands out

std::string ToolLine(const std::string& text) {
  return std::string(tessavar::tools::kToolName) + ": " + text + "\n";
}

// As the terminal tool refuses: every error, then that nothing was written.
bool Refuse(const std::vector<std::string>& errors) {
  said.clear();
  for (const auto& e : errors) said += ToolLine(e);
  said += ToolLine("nothing written");
  return false;
}

std::string Today() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return text;
}

bool ReadWhole(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

bool Run(const std::vector<std::string>& names) {
  importer::ImportOptions options;
  options.date = Today();
  importer::SourceTable table;
  std::vector<std::string> errors;
  for (size_t i = 0; i < names.size(); ++i) {
    std::string bytes, error;
    if (!ReadWhole("/import/" + std::to_string(i), bytes))
      errors.push_back(names[i] + ": cannot be read");
    else if (!importer::ReadCsv(bytes, names[i], table, error, importer::KeepRows(options)))
      errors.push_back(error);
  }
  if (!errors.empty()) return Refuse(errors);
  importer::ImportResult result = importer::Import(table, names, options);
  if (result.outcome != importer::ImportOutcome::Done) return Refuse(result.errors);

  // The build step, with its check of the numeric columns.
  Diagnostics d;
  DatabaseImage image;
  auto numbers = [](const std::vector<tessavar::database::CatalogueRow>& rows,
                    std::string_view file, Diagnostics& diagnostics) {
    tessavar::tools::CheckNumberTexts(rows, file, tessavar::tools::NumberTexts::Refused,
                                      diagnostics);
  };
  if (!tessavar::database::BuildDatabaseImage(result.sources, image, d, numbers)) {
    for (const auto& e : d.errors)
      errors.push_back("the imported catalogue: " +
                       tessavar::database::FormatDiagnostic(e, "error"));
    return Refuse(errors);
  }
  const std::vector<uint8_t>* files[] = {&image.q, &image.arr, &image.dat, &image.copy, &image.ghv};
  for (size_t i = 0; i < std::size(files); ++i) {
    std::string path = std::string("/import/database/") + tessavar::database::kDatabaseFileNames[i];
    if (!WriteWhole(path, *files[i])) return Refuse({path + ": cannot be written"});
  }
  said = result.summary + "\n" + result.report;
  return true;
}

}  // namespace

extern "C" {

// names: the CSV files' names, one a line, in the order of /import/0, 1, ...
// 1 when the five files are in /import/database, 0 when the import was
// refused; tessavar_import_text says why, or holds the report.
EMSCRIPTEN_KEEPALIVE int tessavar_import_csv(const char* names) {
  std::vector<std::string> list;
  std::istringstream lines(names);
  for (std::string name; std::getline(lines, name);) list.push_back(name);
  return Run(list) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tessavar_import_text() {
  return said.c_str();
}
}
