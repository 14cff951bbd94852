#pragma once
// Distributors' CSV exports read as one table: UTF-8 with or without a
// byte-order mark, comma, semicolon or tab separated (told from the header
// line), quoted fields as RFC 4180 has them, CRLF or LF line ends. Several
// files are read one after the other; columns of the same header text are
// one column.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessavar::importer {

struct SourceRow {
  std::string file;                // the input it came from
  int row = 0;                     // the record's number, the header's being 1
  std::vector<std::string> cells;  // one per column of the table, UTF-8
  bool decimalComma = false;       // its file is separated by ";" or tabs
};

struct SourceTable {
  std::vector<std::string> columns;  // the header texts, first appearance first
  std::vector<SourceRow> rows;
  // Records left out, as "file row N: why" (more or fewer fields than the
  // header: a separator inside an unquoted cell shifts every later one).
  std::vector<std::string> skipped;
  int rowsRead = 0;  // data records read, whether kept, skipped or filtered out
};

// Whether a row just read is kept (--where and --limit as the rows come, so
// that memory follows the rows kept, not the file).
using RowFilter = std::function<bool(const SourceTable&, const SourceRow&)>;

// Hands out a file's bytes piece by piece: false at its end or on a fault
// (which the caller reports).
using ChunkSource = std::function<bool(std::string& chunk)>;

// The separator the header line uses most outside quotes: ',', ';' or '\t'.
char DetectSeparator(std::string_view text);

// Adds the rows of one file to the table. False, with a message naming the
// file, when the text is no CSV table (no header, broken quoting, not UTF-8).
bool ReadCsv(std::string_view bytes, std::string_view file, SourceTable& table, std::string& error,
             const RowFilter& keep = {});
// The same, streamed: the file is read in pieces and never held whole.
bool ReadCsvStream(const ChunkSource& next, std::string_view file, SourceTable& table,
                   std::string& error, const RowFilter& keep = {});

}  // namespace tessavar::importer
