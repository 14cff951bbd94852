#pragma once
// What a command writes, apart from its format: columns with their headers,
// the rows of devices (or of parameters), and, for the near misses, the
// criteria each row fails.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tessavar::finder {

enum class Format : uint8_t { Table, Csv, Json };

struct Column {
  std::string header;  // with its unit: "vio (µV)"
  bool numeric = false;
  bool emptyIsBlank = false;  // an empty cell is nothing to show, not "not available"
};

// A value: its text (UTF-8) and, for a figure, its number. Neither: not
// available.
struct Cell {
  std::string text;
  std::optional<double> number;
  bool marked = false;  // the best of its row (compare)
  bool available() const { return !text.empty(); }
};

// One failed criterion of a near miss.
struct Failure {
  std::string criterion;  // as typed
  std::string value;      // the device's figure or text with its unit; empty when it has none
  std::optional<double> number, bound, ratio;
  std::string description;  // "vio 620 > 500 µV (×1.24)"
};

struct Row {
  std::vector<Cell> cells;
  std::vector<Failure> fails;
};

struct Listing {
  std::vector<Column> columns;
  std::vector<Row> rows;      // the matches
  std::vector<Row> nearRows;  // the near misses, after the matches
  bool withNear = false;      // --near was asked: a column "fails"
  std::string nearHeading;    // the table's line before the near misses
};

// Aligned columns, "—" for what is not available, texts left and figures
// right; the near misses under their heading with their failures.
void WriteTable(std::ostream& out, const Listing& listing);
// RFC 4180: a header row, CRLF line ends, fields quoted where they must be;
// empty for what is not available.
void WriteCsv(std::ostream& out, const Listing& listing);
// An array of objects keyed by the headers: figures as numbers, null for
// what is not available, texts as texts.
void WriteJson(std::ostream& out, const Listing& listing);

void WriteListing(std::ostream& out, const Listing& listing, Format format);

}  // namespace tessavar::finder
