#pragma once
// tessavar-db import as pure work: the rows of distributors' exports in,
// the catalogue sources (catalogue.tsv, notice.txt, logo.txt) and the
// report out. Nothing here touches files.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "database/catalogue_build.h"
#include "importer/csv_table.h"
#include "importer/imported_device.h"

namespace tessavar::importer {

inline constexpr int kMaxDevices = 1000;

// "COLUMN=VALUE" of --where and --map; COLUMN is an input column's header.
struct ColumnOption {
  std::string column;
  std::string value;
};

struct ImportOptions {
  std::vector<ColumnOption> where;  // a row is kept when every named cell matches the regex
  std::optional<size_t> limit;      // the first N rows that pass
  std::vector<ColumnOption> maps;   // a column to a catalogue column, or "-" for none
  std::string date;                 // of the import, for the notice (YYYY-MM-DD)
};

enum class ImportOutcome : uint8_t { Done, BadInput };

struct ImportResult {
  ImportOutcome outcome = ImportOutcome::BadInput;
  std::vector<std::string> errors;      // when BadInput
  database::CatalogueSources sources;   // catalogue, notice and logo, UTF-8
  std::vector<ImportedDevice> devices;  // what was read, in catalogue order
  std::string report;                   // import-report.txt
  std::string summary;                  // for standard error
};

// The rows --where and --limit keep, decided as the rows are read. A
// pattern that cannot be compiled (RowPattern) keeps every row here; Import
// and DescribeColumns refuse it.
RowFilter KeepRows(const ImportOptions& options);

// inputs: the file names, in the order they were read into the table.
ImportResult Import(const SourceTable& table, const std::vector<std::string>& inputs,
                    const ImportOptions& options);

// --columns: how every column of the input maps, how many of the kept rows
// have a value in it and a few examples. False, with errors, when an
// option is bad.
bool DescribeColumns(const SourceTable& table, const ImportOptions& options, std::string& text,
                     std::vector<std::string>& errors);

}  // namespace tessavar::importer
