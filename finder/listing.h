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
  std::string key = {};       // ASCII, without unit: "vio" (JSON)
  std::string unit = {};      // the unit of its figures: "µV"; empty for texts and counts
  bool keep = true;           // kept when a table is narrowed to the terminal's width
  // Its texts may be cut, with a mark, where a narrowed table still does not
  // fit (the full part numbers).
  bool cut = false;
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
  std::string field;      // its field's key: "vio"
  std::string value;      // the device's figure or text with its unit; empty when it has none
  std::optional<double> number, bound, ratio;
  std::optional<double> kelvin;  // a temperature's distance from its bound
  std::string description;       // "vio 620 > 500 µV (×1.24)"
};

struct Row {
  std::string key;  // a parameter row's ASCII name (compare): "VioMax25"
  std::vector<Cell> cells;
  std::vector<Failure> fails;
};

// What the rows are: devices (find) or the parameters of devices (compare).
enum class ListingKind : uint8_t { Devices, Parameters };

// The version of the JSON written; a change that a reader written for it
// could trip over gets a new number.
inline constexpr int kJsonSchema = 1;

struct Listing {
  ListingKind kind = ListingKind::Devices;
  std::string command = "find";  // the command word of the JSON's devices
  std::vector<Column> columns;
  std::vector<Row> rows;      // the matches
  std::vector<Row> nearRows;  // the near misses, after the matches
  bool withNear = false;      // --near was asked: a column "fails"
  std::string nearHeading;    // the table's line before the near misses
  // Devices: how many pass and how many miss narrowly, before --limit.
  size_t total = 0, nearTotal = 0;
  // The table's width on a terminal: columns that are not kept are left out
  // from the right until the lines fit; 0 for no limit (a pipe, a file).
  size_t width = 0;
};

// Aligned columns, "—" for what is not available, texts left and figures
// right; the near misses under their heading with their failures. Returns
// the headers of the columns left out to fit the width.
std::vector<std::string> WriteTable(std::ostream& out, const Listing& listing);
// RFC 4180: a header row, CRLF line ends, fields quoted where they must be;
// empty for what is not available.
void WriteCsv(std::ostream& out, const Listing& listing);

// The same CSV written a row at a time, as the rows are made, so that no row
// needs to be held: the header when made (from the listing's columns and
// withNear; its rows are not read), then each row written; Finish (or the
// end of the writer) sends what is left.
class CsvWriter {
 public:
  CsvWriter(std::ostream& out, const Listing& listing);
  CsvWriter(const CsvWriter&) = delete;
  CsvWriter& operator=(const CsvWriter&) = delete;
  ~CsvWriter() { Finish(); }
  void Write(const Row& row);
  void Finish();

 private:
  std::ostream& out_;
  const Listing& listing_;
  std::string buffer_;  // the records not yet sent
};

// One object, "schema": kJsonSchema, keyed in ASCII without units: the
// fields with their units, then the rows; figures as numbers in their
// field's unit, null for what is not available, texts as texts.
//   devices: {"schema", "command": "find" (or design, alternatives), "fields": [{"key", "unit"}],
//             "total", "near_total", "devices": [{KEY: value, ..., "fails"}],
//             "near": [...]}, each failure {"criterion", "field", "value",
//             "bound", "ratio", "kelvin"}
//   parameters: {"schema", "command": "compare", "devices": [NAME],
//                "parameters": [{"key", "label", "unit", "values", "best"}]}
void WriteJson(std::ostream& out, const Listing& listing);

// The headers of the columns a table left out (none for the others).
std::vector<std::string> WriteListing(std::ostream& out, const Listing& listing, Format format);

}  // namespace tessavar::finder
