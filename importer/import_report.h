#pragma once
// What an import did, counted as it goes and written out as
// import-report.txt and a short summary for standard error.
#include <map>
#include <string>
#include <vector>

namespace tessavar::importer {

// An example of a case, counted.
struct Tally {
  int count = 0;
  std::string example;  // the first, UTF-8
  void Add(const std::string& what) {
    if (count++ == 0) example = what;
  }
};

// The rules that change a figure as it is read, each counted per column.
inline constexpr const char* kRuleUnitFromHeader = "bare figures in the unit the header names";
inline constexpr const char* kRuleDecimalComma = "decimal commas read as points";
inline constexpr const char* kRuleRoundedSafe =
    "rounded toward the side that cannot make a device look better";
inline constexpr const char* kRuleMagnitude = "negative figures read as their magnitude";

// One catalogue column.
struct ColumnReport {
  std::map<std::string, Tally> rules;    // rule -> figures it changed
  std::map<std::string, int> sources;    // source header -> devices whose value came from it
  int devices = 0;                       // devices with a value
  Tally rounded;                         // values rounded to fit the field
  Tally conflicts;                       // two source columns that disagree
  std::map<std::string, Tally> leftOut;  // reason -> figures not written
  Tally asConditions;                    // figures kept as condition phrases instead
  // The fit to 255 distinct texts.
  int merged = 0;
  int devicesChanged = 0;
  std::string largestChange;
};

struct ImportReport {
  std::vector<std::string> inputs;
  int rowsRead = 0;
  int rowsKept = 0;  // after --where and --limit
  int devices = 0;
  std::map<std::string, ColumnReport> columns;  // by catalogue column name
  std::vector<std::string> columnOrder;         // catalogue columns in table order
  std::vector<std::string> sourceColumns;       // "header: meaning" of every input column
  std::vector<std::string> skippedRows;         // "file row N: reason"
  std::vector<std::string> shortenedNames;      // "PART -> NAME"
  std::vector<std::string> notes;               // what was assumed, once each
  // Noise figures at a frequency the classic files have no column for.
  Tally noiseElsewhere;

  ColumnReport& Column(const std::string& name) { return columns[name]; }
};

// The text of import-report.txt.
std::string FormatReport(const ImportReport& r);
// The lines for standard error.
std::string FormatSummary(const ImportReport& r);

}  // namespace tessavar::importer
