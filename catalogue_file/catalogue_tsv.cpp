/*
 * Turns tab-separated text into catalogue records and back, with the schema's column table
 * deciding how each cell is read and written. Parsing maps the header's cells to schema columns
 * first and goes no further if that fails; then each line's cells go through one RowReader, which
 * converts them by column type and files errors and warnings with their place. A bad row does not
 * stop the rows after it, so one run reports the problems of them all. Formatting writes the
 * columns in schema order and replaces characters that would break the layout.
 */
#include "catalogue_file/catalogue_tsv.h"

#include <charconv>
#include <cmath>
#include <span>
#include <unordered_map>

#include "catalogue_file/catalogue_schema.h"
#include "database/catalogue_text.h"
#include "database/number_text.h"

namespace tessavar::catalogue_file {
namespace {

using database::Diagnostic;
using database::Diagnostics;

constexpr std::string_view kPhraseSeparator = "|";
constexpr std::string_view kBarInPhrase = "\xC2\xA6";  // "¦" stands for a "|" in a phrase

// The cells are views into line, which callers rely on to work out a cell's offset by pointer
// difference. Empty cells are kept: "a", two tabs and "b" give three cells, and an empty line
// gives one.
std::vector<std::string_view> Cells(std::string_view line) {
  std::vector<std::string_view> cells;
  for (size_t start = 0;;) {
    size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return cells;
    start = tab + 1;
  }
}

// Characters (code points) before a byte offset, counted from 1.
int CharacterColumn(std::string_view line, size_t offset) {
  int column = 1;
  // UTF-8 continuation bytes (10xxxxxx) add nothing. In "é", a tab and "X", the X is at byte
  // offset 3 but in column 3, not 4.
  for (size_t i = 0; i < offset && i < line.size(); ++i)
    column += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
  return column;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Searches only the original text, so what was put in is not replaced again. An empty from would
// never let start move on.
std::string Replaced(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  for (size_t start = 0;;) {
    size_t at = text.find(from, start);
    out += text.substr(start, at == std::string_view::npos ? at : at - start);
    if (at == std::string_view::npos) return out;
    out += to;
    start = at + from.size();
  }
}

std::optional<int64_t> WholeNumber(std::string_view text) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12a" stops at the "a" and is refused, as are an empty text
  // and a number too large for int64_t.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The column a header name stands for.
int HeaderColumn(std::string_view name) {
  // Both spellings lead to the same column, so a header with Name and PartNumber is reported as
  // having a column twice.
  if (name == "Name") return ColumnIndex("PartNumber");
  if (name == "SupplyType") return ColumnIndex("MeasuredSupply");
  return ColumnIndex(name);
}

// A result has three outcomes: a value, an empty CatalogueValue for unknown, or nullopt once an
// error is filed. The file name and the diagnostics are held by reference and must outlive the
// reader.
class RowReader {
 public:
  RowReader(std::string_view file, NumberTexts numberTexts, Diagnostics& d)
      : file_(file), numberTexts_(numberTexts), d_(d) {}

  // A cell's value, or an error at its place; nullopt after an error.
  std::optional<CatalogueValue> Read(const CatalogueColumn& c, std::string_view cell, int line,
                                     int column) {
    // Set before any conversion, because Error and Warn take the place and column name from these
    // fields.
    line_ = line;
    column_ = column;
    name_ = c.name;
    switch (c.type) {
      case ColumnType::PartNumber:
        if (cell.empty()) return Error("no part number");
        return std::string(cell);
      case ColumnType::Text:
        return Text(cell);
      case ColumnType::Count: {
        if (cell.empty()) return CatalogueValue{};
        if (cell == "SING") return int64_t{1};
        if (cell == "DUAL") return int64_t{2};
        if (cell == "QUAD") return int64_t{4};
        auto n = WholeNumber(cell);
        if (!n || *n < 1) return Error("\"" + std::string(cell) + "\" is no count of at least 1");
        return *n;
      }
      case ColumnType::Row: {
        if (cell.empty()) return CatalogueValue{};
        auto n = WholeNumber(cell);
        if (!n || *n < 1) return Error("\"" + std::string(cell) + "\" is no row number");
        return *n;
      }
      case ColumnType::Flag:
        if (cell.empty() || cell == "NA") return CatalogueValue{};
        if (cell == "YES") return int64_t{1};
        // NO is stored as 0, which stays distinct from the unknown of an empty cell or NA.
        if (cell == "NO") return int64_t{0};
        return Error("\"" + std::string(cell) + "\" is none of YES, NO, NA");
      case ColumnType::Supply:
        if (cell.empty()) return CatalogueValue{};
        // Of a double entry the first named supply counts, so "SINGL/DUAL" is later written back
        // as SINGLE.
        if (cell == "SINGLE" || cell == "SINGL/DUAL") return std::string("SINGLE");
        if (cell == "DUAL" || cell == "DUAL/SINGL") return std::string("DUAL");
        return Error("\"" + std::string(cell) + "\" is no supply type");
      case ColumnType::Figure: {
        // Empty and the data book's "999" (not printed) are unknown.
        if (cell.empty() || cell == database::NotAvailable) return CatalogueValue{};
        std::optional<double> number = database::ParseNumber(cell);
        if (number && std::isfinite(*number)) return *number;
        std::string message = "\"" + std::string(cell) + "\" is no number";
        // Refused makes the text an error, which fails the whole parse; otherwise the row keeps an
        // unknown and only a warning is filed.
        if (numberTexts_ == NumberTexts::Refused) return Error(message);
        Warn(message + "; written as unknown");
        return CatalogueValue{};
      }
      case ColumnType::Conditions: {
        std::string phrases;
        // The condition tests cell, not rest: it only skips an empty cell, and the break after the
        // last phrase ends the loop. The cell "a | | b¦c" becomes "a", a line break and "b|c", the
        // blank phrase being dropped.
        for (std::string_view rest = cell; !cell.empty();) {
          size_t bar = rest.find(kPhraseSeparator);
          std::string_view phrase = Trimmed(rest.substr(0, bar));
          if (!phrase.empty())
            phrases += (phrases.empty() ? "" : "\n") + Replaced(phrase, kBarInPhrase, "|");
          if (bar == std::string_view::npos) break;
          rest.remove_prefix(bar + 1);
        }
        return phrases.empty() ? CatalogueValue{} : CatalogueValue{phrases};
      }
    }
    return CatalogueValue{};
  }

 private:
  static CatalogueValue Text(std::string_view cell) {
    return cell.empty() ? CatalogueValue{} : CatalogueValue{std::string(cell)};
  }
  std::string Place() const { return "column " + std::string(name_) + ": "; }
  std::nullopt_t Error(const std::string& message) {
    d_.errors.push_back({std::string(file_), line_, column_, Place() + message});
    return std::nullopt;
  }
  void Warn(const std::string& message) {
    d_.warnings.push_back({std::string(file_), line_, column_, Place() + message});
  }

  std::string_view file_;
  NumberTexts numberTexts_;
  Diagnostics& d_;
  int line_ = 0, column_ = 0;
  std::string_view name_;
};

// The shortest text that reads back to the same number: plain decimals
// where they stay short (0.000003), an exponent otherwise.
std::string FigureText(double value) {
  constexpr size_t kPlainLength = 20;
  // Room for the longest plain form of a double, which for the tiniest values runs to over 300
  // characters.
  char buffer[400];
  std::to_chars_result plain =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  // Tried first because the general form below picks whichever is shorter, 3e-06 for 0.000003. The
  // limit lets 1e19 (20 characters) stay plain, while 1e20 (21) becomes 1e+20.
  if (plain.ec == std::errc() && static_cast<size_t>(plain.ptr - buffer) <= kPlainLength)
    return std::string(buffer, plain.ptr);
  std::to_chars_result shortest = std::to_chars(buffer, buffer + sizeof buffer, value);
  return shortest.ec == std::errc() ? std::string(buffer, shortest.ptr) : std::string();
}

}  // namespace

bool ParseCatalogueTsv(std::string_view utf8, std::string_view file, NumberTexts numberTexts,
                       Catalogue& catalogue, Diagnostics& d) {
  // The diagnostics may already hold errors from earlier work, so success is judged by whether the
  // count grew.
  const size_t errorsBefore = d.errors.size();
  catalogue.devices.clear();
  std::vector<std::string_view> lines = database::SplitLines(utf8);
  if (lines.empty()) {
    d.errors.push_back({std::string(file), 1, 0, "no header line"});
    return false;
  }
  const std::span<const CatalogueColumn> columns = CatalogueColumns();
  // For each cell of a line, the column it fills.
  std::vector<int> target;
  std::vector<bool> seen(columns.size(), false);
  std::vector<std::string_view> header = Cells(lines[0]);
  for (size_t i = 0; i < header.size(); ++i) {
    const int c = HeaderColumn(header[i]);
    const int place =
        CharacterColumn(lines[0], static_cast<size_t>(header[i].data() - lines[0].data()));
    if (c < 0) {
      d.errors.push_back(
          {std::string(file), 1, place, "unknown column \"" + std::string(header[i]) + "\""});
    } else if (seen[c]) {
      d.errors.push_back(
          {std::string(file), 1, place, "column \"" + std::string(header[i]) + "\" comes twice"});
    } else {
      seen[c] = true;
    }
    // Unknown columns put a negative index here to keep target in step with the header's cells;
    // the return below comes before it could be used as an index.
    target.push_back(c);
  }
  const int partNumber = ColumnIndex("PartNumber");
  if (!seen[partNumber])
    d.errors.push_back({std::string(file), 1, 0, "no column PartNumber (or Name)"});
  if (d.errors.size() > errorsBefore) return false;

  RowReader reader(file, numberTexts, d);
  std::unordered_map<std::string, int> firstLine;
  for (size_t l = 1; l < lines.size(); ++l) {
    const int line = static_cast<int>(l) + 1;
    std::vector<std::string_view> cells = Cells(lines[l]);
    // With a cell missing or extra, the rest could land in the wrong columns, so the row is
    // dropped whole.
    if (cells.size() != header.size()) {
      d.errors.push_back({std::string(file), line, 0,
                          std::to_string(cells.size()) + " cells, the header has " +
                              std::to_string(header.size())});
      continue;
    }
    // Starts with every column unknown; columns absent from the header and cells that failed stay
    // so.
    CatalogueRecord record(columns.size());
    for (size_t i = 0; i < cells.size(); ++i) {
      const int place =
          CharacterColumn(lines[l], static_cast<size_t>(cells[i].data() - lines[l].data()));
      if (auto value = reader.Read(columns[target[i]], cells[i], line, place))
        record[target[i]] = std::move(*value);
    }
    if (const auto* name = std::get_if<std::string>(&record[partNumber])) {
      // emplace leaves an existing entry alone, so a third occurrence also points to the line of
      // the first.
      auto [at, fresh] = firstLine.emplace(*name, line);
      if (!fresh)
        d.errors.push_back(
            {std::string(file), line, 0,
             "part number \"" + *name + "\" is also on line " + std::to_string(at->second)});
    }
    // Rows with a bad cell or a repeated part number are added too, so after a false result
    // devices may hold incomplete records.
    catalogue.devices.push_back(std::move(record));
  }
  return d.errors.size() == errorsBefore;
}

std::string FormatCatalogueTsv(const Catalogue& catalogue, Diagnostics& d) {
  const std::span<const CatalogueColumn> columns = CatalogueColumns();
  std::string out;
  for (size_t c = 0; c < columns.size(); ++c) out += (c ? "\t" : "") + std::string(columns[c].name);
  out += '\n';
  for (size_t n = 0; n < catalogue.devices.size(); ++n) {
    const CatalogueRecord& record = catalogue.devices[n];
    for (size_t c = 0; c < columns.size(); ++c) {
      if (c) out += '\t';
      // A record shorter than the schema is written with empty cells at its end, keeping the cell
      // count equal to the header's.
      const CatalogueValue& v = c < record.size() ? record[c] : CatalogueValue{};
      if (const auto* i = std::get_if<int64_t>(&v)) {
        if (columns[c].type == ColumnType::Flag)
          out += *i ? "YES" : "NO";
        else
          out += std::to_string(*i);
      } else if (const auto* x = std::get_if<double>(&v)) {
        out += FigureText(*x);
      } else if (const auto* s = std::get_if<std::string>(&v)) {
        std::string text = *s;
        // Bars inside phrases must be replaced before line breaks become " | ", or the new
        // separators would be changed as well. "a", a line break and "b|c" give "a | b¦c", which
        // parsing turns back.
        if (columns[c].type == ColumnType::Conditions)
          text = Replaced(Replaced(text, "|", kBarInPhrase), "\n", " | ");
        // A tab left in the text would add a cell and a line break would split the row, so each
        // such character becomes one blank.
        if (text.find_first_of("\t\r\n") != std::string::npos) {
          for (char& ch : text)
            if (ch == '\t' || ch == '\r' || ch == '\n') ch = ' ';
          d.warnings.push_back({"", 0, 0,
                                "device " + std::to_string(n + 1) + ": " +
                                    std::string(columns[c].name) +
                                    " holds a tab or a line break, written as a blank"});
        }
        out += text;
      }
    }
    out += '\n';
  }
  return out;
}

}  // namespace tessavar::catalogue_file
