/*
 * Writes an ImportReport out as text: FormatReport gives the full report, section by section, and
 * FormatSummary the totals in a few lines. Both only read the counts, so they must be called after
 * the last step that changes figures or devices. Report lines go through Line, which keeps text
 * from the input files from breaking the layout.
 */
#include "importer/import_report.h"

#include "platform/text/shown_text.h"

namespace tessavar::importer {
namespace {

// A line of the report: what came from the input files is shown escaped.
std::string Line(const std::string& text) {
  // The line break is added after the escaping, so it alone ends the line.
  return platform::ShownText(text, platform::LineEnds::Escaped) + "\n";
}

// 0 takes the plural: "0 devices", "1 device", "2 devices".
std::string Counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string FormatReport(const ImportReport& r) {
  std::string out = Line("Import report");
  out += Line("");
  out += Line("Inputs:");
  for (const auto& in : r.inputs) out += Line("  " + in);
  out += Line("Rows read: " + std::to_string(r.rowsRead));
  out += Line("Rows kept (after --where and --limit): " + std::to_string(r.rowsKept));
  out += Line("Devices imported: " + std::to_string(r.devices));
  out += Line("");
  out += Line("Input columns and what they give:");
  for (const auto& c : r.sourceColumns) out += Line("  " + c);
  out += Line("");
  // One total per rule over all columns; a figure counted under two columns counts twice here.
  std::map<std::string, int> rules;
  for (const auto& [name, c] : r.columns)
    for (const auto& [rule, t] : c.rules) rules[rule] += t.count;
  out += Line("Rules that changed figures:");
  if (rules.empty()) out += Line("  none");
  for (const auto& [rule, n] : rules) out += Line("  " + rule + ": " + std::to_string(n));
  out += Line("");
  if (r.noiseElsewhere.count)
    out += Line("Noise at other frequencies than 10 Hz and 10 kHz: " +
                std::to_string(r.noiseElsewhere.count) + " (e.g. " + r.noiseElsewhere.example +
                "); read as figures at their frequency, in the classic files a condition phrase");
  out += Line("Catalogue columns:");
  // Only names in columnOrder are written, in that order, and one without a ColumnReport is passed
  // over. A column counted under a name that is not listed there shows up in the totals but not
  // here.
  for (const std::string& name : r.columnOrder) {
    auto found = r.columns.find(name);
    if (found == r.columns.end()) continue;
    const ColumnReport& c = found->second;
    // The headers come in the map's sorted order, not by how many devices they served.
    std::string from;
    for (const auto& [header, n] : c.sources)
      from += (from.empty() ? "" : ", ") + ("\"" + header + "\" " + std::to_string(n));
    out += Line("  " + name + ": " + Counted(c.devices, "device", "devices") + " with a value" +
                (from.empty() ? "" : "; from " + from));
    // From here a line is written only for what occurred; its example is the first case, as Tally
    // keeps it.
    if (c.rounded.count)
      out += Line("    rounded to fit the field: " + std::to_string(c.rounded.count) + " (e.g. " +
                  c.rounded.example + ")");
    for (const auto& [rule, t] : c.rules)
      out += Line("    " + rule + ": " + std::to_string(t.count) + " (e.g. " + t.example + ")");
    if (c.conflicts.count)
      out += Line("    conflicts between columns, the first kept: " +
                  std::to_string(c.conflicts.count) + " (e.g. " + c.conflicts.example + ")");
    if (c.asConditions.count)
      out += Line("    figures at another condition, kept as condition phrases: " +
                  std::to_string(c.asConditions.count) + " (e.g. " + c.asConditions.example + ")");
    for (const auto& [reason, t] : c.leftOut)
      out += Line("    left out, " + reason + ": " + std::to_string(t.count) + " (e.g. " +
                  t.example + ")");
    // Set by FitSections in the importer; for a pair of columns the counts stand under the maximum
    // alone.
    if (c.merged)
      out += Line("    more than 255 distinct texts: " + std::to_string(c.merged) +
                  " merged into their nearest, " + Counted(c.devicesChanged, "device", "devices") +
                  " changed; largest change " + c.largestChange);
  }
  out += Line("");
  out += Line("Notes:");
  for (const auto& n : r.notes) out += Line("  " + n);
  out += Line("");
  out += Line("Rows not used: " + std::to_string(r.skippedRows.size()));
  for (const auto& s : r.skippedRows) out += Line("  " + s);
  out += Line("");
  out += Line("Names shortened: " + std::to_string(r.shortenedNames.size()));
  for (const auto& s : r.shortenedNames) out += Line("  " + s);
  return out;
}

std::string FormatSummary(const ImportReport& r) {
  int rounded = 0, leftOut = 0, conflicts = 0, columns = 0;
  // Goes over every counted column, also one that columnOrder does not name.
  for (const auto& [name, c] : r.columns) {
    rounded += c.rounded.count;
    conflicts += c.conflicts.count;
    for (const auto& [reason, t] : c.leftOut) leftOut += t.count;
    // A column can have a report without a single device, for instance when all its figures were
    // left out, and then does not count as filled.
    columns += c.devices > 0 ? 1 : 0;
  }
  std::string out = "tessavar-db import: " + std::to_string(r.rowsRead) + " rows read, " +
                    std::to_string(r.rowsKept) + " kept, " + std::to_string(r.devices) +
                    " devices imported\n";
  out += "  " + Counted(columns, "catalogue column", "catalogue columns") + " filled; " +
         Counted(rounded, "value", "values") + " rounded, " + std::to_string(leftOut) +
         " left out, " + Counted(conflicts, "conflict", "conflicts") + ", " +
         Counted(static_cast<int>(r.shortenedNames.size()), "name", "names") + " shortened, " +
         Counted(static_cast<int>(r.skippedRows.size()), "row", "rows") + " not used\n";
  return out;
}

}  // namespace tessavar::importer
