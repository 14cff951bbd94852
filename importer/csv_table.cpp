#include "importer/csv_table.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace tessavar::importer {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether the text is well-formed UTF-8; else the offset of the first fault.
bool ValidUtf8(std::string_view text, size_t& offset) {
  for (size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    size_t length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      offset = i;
      return false;
    }
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
        offset = i;
        return false;
      }
    }
    i += length;
  }
  return true;
}

size_t LineAt(std::string_view text, size_t offset) {
  return 1 + static_cast<size_t>(
                 std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

// What is wrong with the quoting of a text the parser refused, by the rules
// it parses (a quote opens a field only at its start; inside, a quote is
// doubled or ends the field before a separator or the line's end).
std::string QuotingFault(std::string_view text, char separator) {
  bool quoted = false, fieldStart = true;
  size_t opened = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') continue;
      if (i + 1 < text.size() && text[i + 1] == '"') {
        ++i;
        continue;
      }
      quoted = false;
      const char next = i + 1 < text.size() ? text[i + 1] : '\n';
      if (next != separator && next != '\n' && next != '\r' && next != ' ')
        return "line " + std::to_string(LineAt(text, i)) +
               ": a quote inside a quoted field must be doubled (\"\")";
      continue;
    }
    if (c == '"' && fieldStart) {
      quoted = true;
      opened = i;
      continue;
    }
    fieldStart = c == separator || c == '\n' || c == '\r' || (fieldStart && c == ' ');
  }
  if (quoted)
    return "line " + std::to_string(LineAt(text, opened)) +
           ": a quoted field is never closed (a quote is missing)";
  return "the quoting is broken; a quote inside a quoted field must be doubled";
}

// What the parser's callbacks fill.
struct Collector {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> current;
};

void OnField(void* text, size_t length, void* data) {
  auto* c = static_cast<Collector*>(data);
  c->current.emplace_back(text ? static_cast<const char*>(text) : "", text ? length : 0);
}

void OnRecord(int, void* data) {
  auto* c = static_cast<Collector*>(data);
  c->records.push_back(std::move(c->current));
  c->current.clear();
}

// Blanks around an unquoted field are not part of it; tabs may be the
// separator and so are never blanks.
int IsBlank(unsigned char c) {
  return c == ' ' ? 1 : 0;
}

struct ParserDeleter {
  void operator()(csv_parser* p) const {
    csv_free(p);
    delete p;
  }
};

bool BlankRecord(const std::vector<std::string>& record) {
  return std::all_of(record.begin(), record.end(), [](const std::string& s) { return s.empty(); });
}

}  // namespace

char DetectSeparator(std::string_view text) {
  std::array<std::pair<char, int>, 3> counts = {{{',', 0}, {';', 0}, {'\t', 0}}};
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == '\n' || c == '\r')) break;
    if (quoted) continue;
    for (auto& [separator, count] : counts) count += c == separator ? 1 : 0;
  }
  auto most = std::max_element(counts.begin(), counts.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; });
  return most->second == 0 ? ',' : most->first;
}

bool ReadCsv(std::string_view bytes, std::string_view file, SourceTable& table,
             std::string& error) {
  const std::string name(file);
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  size_t offset = 0;
  if (!ValidUtf8(bytes, offset)) {
    error = name + ": line " + std::to_string(LineAt(bytes, offset)) +
            " is not UTF-8; save the export as UTF-8 and import it again";
    return false;
  }
  std::unique_ptr<csv_parser, ParserDeleter> parser(new csv_parser);
  if (csv_init(parser.get(), CSV_STRICT | CSV_STRICT_FINI) != 0) {
    delete parser.release();
    error = name + ": out of memory";
    return false;
  }
  const char separator = DetectSeparator(bytes);
  csv_set_delim(parser.get(), static_cast<unsigned char>(separator));
  csv_set_space_func(parser.get(), IsBlank);
  Collector c;
  size_t read = csv_parse(parser.get(), bytes.data(), bytes.size(), OnField, OnRecord, &c);
  int status = read == bytes.size() ? csv_fini(parser.get(), OnField, OnRecord, &c)
                                    : csv_error(parser.get());
  if (status != CSV_SUCCESS) {
    error = name + ": not a CSV table: " + QuotingFault(bytes, separator);
    return false;
  }
  if (c.records.empty() || BlankRecord(c.records.front())) {
    error = name + ": no header row";
    return false;
  }
  // The file's columns in the table's order, new header texts added.
  // A header repeated within the file is a column of its own, "(2)" added.
  // Spreadsheets save thousands of empty header cells: every lookup is by
  // hash, and each repeated text goes on from the number it reached.
  std::unordered_map<std::string, size_t> columnOf;
  for (size_t i = 0; i < table.columns.size(); ++i) columnOf.emplace(table.columns[i], i);
  std::unordered_set<size_t> used;
  std::unordered_map<std::string, int> nextNumber;
  std::vector<size_t> place;
  for (const std::string& header : c.records.front()) {
    std::string name = header;
    int& n = nextNumber.try_emplace(header, 2).first->second;
    for (;;) {
      auto [found, added] = columnOf.emplace(name, table.columns.size());
      if (added) table.columns.push_back(name);
      if (used.insert(found->second).second) {
        place.push_back(found->second);
        break;
      }
      name = header + " (" + std::to_string(n++) + ")";
    }
  }
  for (SourceRow& row : table.rows) row.cells.resize(table.columns.size());
  for (size_t r = 1; r < c.records.size(); ++r) {
    const auto& record = c.records[r];
    if (BlankRecord(record)) continue;
    // Empty fields past the header's last (a trailing separator) shift
    // nothing and are no fault.
    size_t fields = record.size();
    while (fields > place.size() && record[fields - 1].empty()) --fields;
    if (fields != place.size()) {
      table.skipped.push_back(name + " row " + std::to_string(r + 1) + ": " +
                              std::to_string(fields) + " fields where the header has " +
                              std::to_string(place.size()) +
                              "; a separator inside an unquoted cell shifts every later one");
      continue;
    }
    SourceRow row{name, static_cast<int>(r + 1), std::vector<std::string>(table.columns.size()),
                  separator != ','};
    for (size_t i = 0; i < record.size() && i < place.size(); ++i) row.cells[place[i]] = record[i];
    table.rows.push_back(std::move(row));
  }
  return true;
}

}  // namespace tessavar::importer
