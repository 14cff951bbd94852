// What an import writes stays what it was: the records and the report of
// each fixture against their kept copies (tests/golden), the file's bytes
// against a straightforward writer's (whether the records are made first or
// as they are written), and readings of texts that come again against the
// same texts read alone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalogue_file/catalogue_loading.h"
#include "catalogue_file/catalogue_schema.h"
#include "catalogue_file/catalogue_sqlite.h"
#include "catalogue_file/page_seal.h"
#include "catalogue_file/tests/same_model.h"
#include "catalogue_import/imported_catalogue.h"
#include "importer/importer.h"
#include "testing/temp_folder.h"

namespace tessavar::catalogue_import {
namespace {

using catalogue_file::Catalogue;
using catalogue_file::CatalogueRecord;
using catalogue_file::CatalogueValue;

namespace fs = std::filesystem;

struct Load {
  database::Database db;
  std::string error;
};

const std::string kFixtures = std::string(TESSAVAR_SOURCE_DIR) + "/importer/tests/fixtures/";
const std::string kGolden = std::string(TESSAVAR_SOURCE_DIR) + "/catalogue_import/tests/golden/";

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Input {
  std::string name;
  std::string text;
};

importer::ImportResult Imported(const std::vector<Input>& files) {
  importer::SourceTable table;
  std::vector<std::string> names;
  for (const Input& f : files) {
    std::string error;
    EXPECT_TRUE(importer::ReadCsv(f.text, f.name, table, error)) << error;
    names.push_back(f.name);
  }
  importer::ImportOptions options;
  options.date = "2026-12-21";
  return importer::ImportCatalogue(table, names, options);
}

// A value as text that tells its type and every bit of a figure.
std::string ValueText(const CatalogueValue& v) {
  if (std::holds_alternative<std::monostate>(v)) return "NULL";
  if (const auto* i = std::get_if<int64_t>(&v)) return "I:" + std::to_string(*i);
  if (const auto* x = std::get_if<double>(&v)) {
    char text[40];
    std::snprintf(text, sizeof text, "R:%.17g", *x);
    return text;
  }
  std::string text = "T:";
  for (char c : std::get<std::string>(v)) {
    if (c == '\\')
      text += "\\\\";
    else if (c == '\t')
      text += "\\t";
    else if (c == '\n')
      text += "\\n";
    else
      text += c;
  }
  return text;
}

std::string RecordsText(const Catalogue& c) {
  std::string text;
  for (const auto& column : catalogue_file::CatalogueColumns())
    text += std::string(column.name) +
            (&column == &catalogue_file::CatalogueColumns().back() ? "\n" : "\t");
  for (const CatalogueRecord& record : c.devices) {
    for (size_t i = 0; i < record.size(); ++i)
      text += ValueText(record[i]) + (i + 1 == record.size() ? "\n" : "\t");
  }
  return text;
}

// TESSAVAR_UPDATE_GOLDEN=1 writes the kept copies anew (after a change of
// the import's results that is meant).
void ExpectGolden(const std::string& name, const std::string& text) {
  const std::string path = kGolden + name;
  if (std::getenv("TESSAVAR_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  const std::string kept = FileText(path);
  ASSERT_FALSE(kept.empty()) << path << " is missing";
  EXPECT_EQ(text, kept) << name << " differs from its kept copy " << path;
}

TEST(ImportedFile, EachFixtureGivesItsKeptRecordsAndReport) {
  for (const char* fixture : {"catalogue_rows", "distributor_parametric", "european_semicolons",
                              "manufacturer_table", "precision_opamps", "shifted_fields"}) {
    SCOPED_TRACE(fixture);
    const std::string csv = std::string(fixture) + ".csv";
    importer::ImportResult r = Imported({{csv, FileText(kFixtures + csv)}});
    ASSERT_EQ(r.outcome, importer::ImportOutcome::Done);
    ExpectGolden(std::string(fixture) + ".records", RecordsText(ImportedCatalogue(r)));
    ExpectGolden(std::string(fixture) + ".report", r.report + "\n" + r.summary);
  }
}

// The file as the plainest writer makes it: the schema, every value of every
// device bound in one insert each (NULL too), each distinct list of phrases
// given its number as it first comes, all in one transaction in memory,
// its pages sealed at the end.
std::vector<uint8_t> StraightforwardFile(const Catalogue& c) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  EXPECT_TRUE(catalogue_file::KeepSealRoom(db));
  const std::string schema = "BEGIN;\n" + catalogue_file::SchemaStatements();
  EXPECT_EQ(sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  auto prepare = [&](const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sql;
    return s;
  };
  auto bind = [](sqlite3_stmt* s, int place, const CatalogueValue& v) {
    if (const auto* i = std::get_if<int64_t>(&v)) return sqlite3_bind_int64(s, place, *i);
    if (const auto* x = std::get_if<double>(&v)) return sqlite3_bind_double(s, place, *x);
    if (const auto* t = std::get_if<std::string>(&v))
      return sqlite3_bind_text(s, place, t->c_str(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    return sqlite3_bind_null(s, place);
  };
  sqlite3_stmt* info = prepare("INSERT INTO catalogue (key, value) VALUES (?, ?)");
  for (const auto& [key, value] : {std::pair{"notice", &c.notice}, std::pair{"logo", &c.logo}}) {
    sqlite3_reset(info);
    bind(info, 1, std::string(key));
    bind(info, 2, *value);
    EXPECT_EQ(sqlite3_step(info), SQLITE_DONE);
  }
  sqlite3_finalize(info);
  sqlite3_stmt* conditions = prepare("INSERT INTO conditions (id, phrases) VALUES (?, ?)");
  std::map<std::string, int64_t> ids;
  const auto columns = catalogue_file::CatalogueColumns();
  std::string insert = "INSERT INTO device (Number";
  for (const auto& column : columns) insert += ", " + std::string(column.name);
  insert += ") VALUES (?";
  for (size_t i = 0; i < columns.size(); ++i) insert += ", ?";
  sqlite3_stmt* row = prepare(insert + ")");
  for (size_t n = 0; n < c.devices.size(); ++n) {
    sqlite3_reset(row);
    sqlite3_bind_int64(row, 1, static_cast<int64_t>(n + 1));
    for (size_t i = 0; i < columns.size(); ++i) {
      CatalogueValue value = c.devices[n][i];
      if (columns[i].type == catalogue_file::ColumnType::Conditions &&
          std::holds_alternative<std::string>(value)) {
        auto [at, fresh] = ids.emplace(std::get<std::string>(value), ids.size() + 1);
        if (fresh) {
          sqlite3_reset(conditions);
          sqlite3_bind_int64(conditions, 1, at->second);
          bind(conditions, 2, at->first);
          EXPECT_EQ(sqlite3_step(conditions), SQLITE_DONE);
        }
        value = at->second;
      }
      bind(row, static_cast<int>(i + 2), value);
    }
    EXPECT_EQ(sqlite3_step(row), SQLITE_DONE) << sqlite3_errmsg(db);
  }
  sqlite3_finalize(row);
  sqlite3_finalize(conditions);
  EXPECT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_int64 size = 0;
  unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
  std::vector<uint8_t> out(bytes, bytes + size);
  sqlite3_free(bytes);
  sqlite3_close(db);
  EXPECT_TRUE(catalogue_file::SealPages(out));
  return out;
}

// Rows whose cells come again and again (as in real exports) beside cells
// that never do, more of them than a column's readings are kept for.
std::string GeneratedRows(char separator, size_t rows, const std::string& prefix) {
  const char* offsets[] = {"60uV", "0.5mV",    "1,5mV",     "4,5mV", "-",
                           "N/A",  "25uV@25C", "1mV ~ 2mV", "±3mV",  "  0.15 mV "};
  const char* supplies[] = {"1.8V~5.5V", "2,7V~5,5V", "-18V~-2.25V, 2.25V~18V", "±15V", "-"};
  const char* noise[] = {"8nV/√Hz@1kHz", "3.8nV/√Hz@10Hz", "12nV/√Hz", "6,5nV/√Hz@10kHz", ""};
  auto line = [&](const std::vector<std::string>& cells) {
    std::string text;
    for (const std::string& cell : cells) {
      if (!text.empty()) text += separator;
      const bool quoted = cell.find(separator) != std::string::npos;
      text += quoted ? "\"" + cell + "\"" : cell;
    }
    return text + "\n";
  };
  std::string text = line({"Mfr Part #", "Vos - input offset voltage", "Ib - input bias current",
                           "Supply voltage", "Input voltage noise density"});
  for (size_t i = 0; i < rows; ++i) {
    // A distinct bias current for every row, read in pA.
    text += line({prefix + std::to_string(i), offsets[i % std::size(offsets)],
                  std::to_string(i / 10) + "." + std::to_string(i % 10) + "pA",
                  supplies[(i / 3) % std::size(supplies)], noise[(i / 7) % std::size(noise)]});
  }
  return text;
}

TEST(ImportedFile, IsWhatInsertingEveryValueMakes) {
  for (const std::vector<Input>& files :
       {std::vector<Input>{{"catalogue_rows.csv", FileText(kFixtures + "catalogue_rows.csv")}},
        std::vector<Input>{{"a.csv", GeneratedRows(',', 1500, "TSA")},
                           {"b.csv", GeneratedRows(';', 800, "TSB")}}}) {
    importer::ImportResult r = Imported(files);
    ASSERT_EQ(r.outcome, importer::ImportOutcome::Done);
    const Catalogue c = ImportedCatalogue(r);
    std::string error;
    // The rows, without the model image the tool keeps beside them.
    std::optional<std::vector<uint8_t>> rows =
        catalogue_file::CatalogueFileBytes(c, error, catalogue_file::ImageKept::LeftOut);
    ASSERT_TRUE(rows) << error;
    EXPECT_TRUE(*rows == StraightforwardFile(c)) << files.front().name;
    std::optional<std::vector<uint8_t>> written = catalogue_file::CatalogueFileBytes(c, error);
    ASSERT_TRUE(written) << error;
    // The same file, each record made as it is written.
    std::optional<std::vector<uint8_t>> streamed = ImportedCatalogueFile(r, error);
    ASSERT_TRUE(streamed) << error;
    EXPECT_TRUE(*streamed == *written) << files.front().name;
  }
}

// The real rows and generated ones, written with their model image and
// without: both files open to the same model.
TEST(ImportedFile, OpensToTheSameModelByItsImageAsByItsRows) {
  const fs::path dir = tessavar::testing::MakeTempFolder("imported-image");
  importer::ImportResult r =
      Imported({{"catalogue_rows.csv", FileText(kFixtures + "catalogue_rows.csv")},
                {"a.csv", GeneratedRows(',', 1500, "TSA")}});
  ASSERT_EQ(r.outcome, importer::ImportOutcome::Done);
  std::string error;
  Load loads[2];
  for (auto image : {catalogue_file::ImageKept::Kept, catalogue_file::ImageKept::LeftOut}) {
    const Catalogue c = ImportedCatalogue(r);
    std::optional<std::vector<uint8_t>> bytes = catalogue_file::CatalogueFileBytes(c, error, image);
    ASSERT_TRUE(bytes) << error;
    const fs::path file = dir / (image == catalogue_file::ImageKept::Kept ? "with.db" : "rows.db");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()),
               static_cast<std::streamsize>(bytes->size()));
    Load& l = loads[image == catalogue_file::ImageKept::Kept ? 0 : 1];
    platform::FileSystem files(dir);
    ASSERT_TRUE(catalogue_file::LoadCatalogueDatabase(file, l.db, files, l.error)) << l.error;
  }
  ASSERT_EQ(loads[0].db.DeviceCount(), 1500 + 10);
  catalogue_file::testing::ExpectSameModel(loads[1].db, loads[0].db);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// A column's readings are kept by text, for each file's decimal commas
// ("4,5mV" is one figure in a file separated by ";", two in one separated
// by ","), up to a limit: every device reads as its row imported alone.
TEST(ImportedFile, TextsThatComeAgainReadAsEachRowAlone) {
  constexpr size_t kRows = 2600;  // more distinct bias currents than are kept
  const std::string commas = GeneratedRows(',', kRows, "TSA");
  const std::string semicolons = GeneratedRows(';', 300, "TSB");
  importer::ImportResult whole = Imported({{"a.csv", commas}, {"b.csv", semicolons}});
  ASSERT_EQ(whole.outcome, importer::ImportOutcome::Done);
  std::unordered_map<std::string, CatalogueRecord> byPart;
  for (CatalogueRecord& record : ImportedCatalogue(whole).devices)
    byPart[std::get<std::string>(record[0])] = std::move(record);
  ASSERT_EQ(byPart.size(), kRows + 300);
  const int sourceRow = catalogue_file::ColumnIndex("SourceRow");
  auto alone = [&](const std::string& name, const std::string& text, size_t row) {
    // The header and the row.
    size_t start = 0;
    for (size_t line = 0; line <= row; ++line) start = text.find('\n', start) + 1;
    const std::string header = text.substr(0, text.find('\n') + 1);
    const std::string line = text.substr(start, text.find('\n', start) + 1 - start);
    importer::ImportResult one = Imported({{name, header + line}});
    ASSERT_EQ(one.outcome, importer::ImportOutcome::Done);
    CatalogueRecord record = ImportedCatalogue(one).devices.at(0);
    const CatalogueRecord& inWhole = byPart.at(std::get<std::string>(record[0]));
    for (size_t i = 0; i < record.size(); ++i) {
      if (static_cast<int>(i) == sourceRow) continue;
      EXPECT_EQ(ValueText(record[i]), ValueText(inWhole[i]))
          << name << " " << line << catalogue_file::CatalogueColumns()[i].name;
    }
  };
  for (size_t row = 0; row < kRows; row += row < 2000 ? 97 : 11) alone("a.csv", commas, row);
  for (size_t row = 0; row < 300; row += 13) alone("b.csv", semicolons, row);
}

}  // namespace
}  // namespace tessavar::catalogue_import
