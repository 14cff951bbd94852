#pragma once
// Catalogue database files for the tests of their opening: a valid file of
// generated devices, and the ways to spoil one, some found by the first,
// quick part of an opening (the header, the catalogue table), some only by
// the integrity check and the rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue_file/catalogue_schema.h"
#include "catalogue_file/catalogue_sqlite.h"
#include "catalogue_file/tests/run_sql.h"

namespace tessavar::catalogue_file::testing {

inline void WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Devices "PART-1".., each with an offset and a maker.
inline Catalogue PartCatalogue(int devices) {
  Catalogue c;
  for (int i = 1; i <= devices; ++i) {
    CatalogueRecord r(CatalogueColumns().size());
    r[0] = "PART-" + std::to_string(i);
    r[ColumnIndex("VioMax25")] = i * 0.125;
    r[ColumnIndex("Maker")] = std::string("Maker");
    c.devices.push_back(r);
  }
  return c;
}

// A valid file of PartCatalogue's devices, its notice and logo the texts
// given.
inline void WriteCatalogue(const std::filesystem::path& path, int devices,
                           const std::string& notice = "A CATALOGUE OF OUR OWN\n\n",
                           const std::string& logo = "") {
  Catalogue c = PartCatalogue(devices);
  c.notice = notice;
  c.logo = logo;
  std::string error;
  auto bytes = CatalogueFileBytes(c, error);
  ASSERT_TRUE(bytes) << error;
  WriteFileBytes(path, *bytes);
}

// The page in the middle of the file overwritten with garbage: one of the
// device table's, which only the integrity check and the rows read.
inline void SpoilMiddlePage(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes = FileBytes(path);
  ASSERT_GE(bytes.size(), 100u);
  const size_t pageSize = size_t{bytes[16]} << 8 | bytes[17];
  const size_t pages = bytes.size() / pageSize;
  ASSERT_GE(pages, 8u) << "too few pages to spoil one in the middle";
  const size_t at = pages / 2 * pageSize;
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(at),
            bytes.begin() + static_cast<std::ptrdiff_t>(at + pageSize), uint8_t{0xA5});
  WriteFileBytes(path, bytes);
}

// A file in order but for its one device, whose conditions are not there:
// its rows are refused.
inline void WriteRowWithoutItsConditions(const std::filesystem::path& path) {
  std::filesystem::remove(path);
  RunSql(path, SchemaStatements() +
                   "INSERT INTO catalogue (key, value) VALUES ('notice', 'N'), ('logo', '');"
                   "INSERT INTO device (Number, PartNumber, VioConditions) VALUES (1, 'A', 5);");
}

// A file written without the unique index, whose fourth device has the part
// number of its second.
inline void WritePartNumberTwice(const std::filesystem::path& path) {
  std::filesystem::remove(path);
  std::string schema = SchemaStatements();
  schema.replace(schema.find("PartNumber TEXT NOT NULL UNIQUE"), 31, "PartNumber TEXT NOT NULL");
  RunSql(path, schema +
                   "INSERT INTO catalogue (key, value) VALUES ('notice', 'N'), ('logo', '');"
                   "INSERT INTO device (Number, PartNumber) VALUES (1, 'A'), (2, 'B'), (3, 'C'), "
                   "(5, 'B');");
}

}  // namespace tessavar::catalogue_file::testing
