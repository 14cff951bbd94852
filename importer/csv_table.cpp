#include "importer/csv_table.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace tessavar::importer {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Checks UTF-8 piece by piece: a sequence cut by the end of a piece is
// finished by the next. Counts lines for the message.
class Utf8Check {
 public:
  // False at the first fault; line() is then its line.
  bool Feed(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
      // Runs of ASCII eight bytes at a time, their line ends counted.
      if (pending_ == 0) {
        for (uint64_t word; end - p >= 8; p += 8) {
          std::memcpy(&word, p, sizeof word);
          if (word & kHighBits) break;
          line_ += LineEndsIn(word);
        }
        if (p == end) break;
      }
      auto b = static_cast<unsigned char>(*p++);
      if (pending_ > 0) {
        if ((b & 0xC0) != 0x80) return false;
        --pending_;
        continue;
      }
      if (b == '\n') ++line_;
      size_t length = b < 0x80         ? 1
                      : (b >> 5) == 6  ? 2
                      : (b >> 4) == 14 ? 3
                      : (b >> 3) == 30 ? 4
                                       : 0;
      if (length == 0) return false;
      pending_ = length - 1;
    }
    return true;
  }
  bool Finished() const { return pending_ == 0; }
  size_t line() const { return line_; }

 private:
  static constexpr uint64_t kHighBits = 0x8080808080808080u;
  // The '\n' bytes among eight ASCII ones: a byte of word ^ '\n'... is zero
  // there, and below 0x80 adding 0x7F sets its high bit only where it is not.
  static int LineEndsIn(uint64_t word) {
    const uint64_t x = word ^ 0x0A0A0A0A0A0A0A0Au;
    return std::popcount(~(x + 0x7F7F7F7F7F7F7F7Fu) & kHighBits);
  }

  size_t pending_ = 0;
  size_t line_ = 1;
};

// Follows the quoting by the rules the parser applies (a quote opens a
// field only at its start; inside, a quote is doubled or ends the field
// before a separator or the line's end), to say what is wrong and where
// when the parser refuses the text.
class QuoteCheck {
 public:
  explicit QuoteCheck(char separator) : separator_(separator) {
    plain_.fill(true);
    for (char c : {'"', '\n', '\r', ' ', separator}) plain_[static_cast<unsigned char>(c)] = false;
  }
  void Feed(std::string_view text) {
    if (!fault_.empty()) return;
    for (char c : text) {
      // Any other byte only ends a field's start (outside quotes).
      if (plain_[static_cast<unsigned char>(c)] && !afterQuote_) {
        if (!quoted_) fieldStart_ = false;
        continue;
      }
      if (c == '\n') ++line_;
      if (afterQuote_) {
        afterQuote_ = false;
        if (c == '"') continue;  // a doubled quote
        quoted_ = false;
        if (c != separator_ && c != '\n' && c != '\r' && c != ' ') {
          fault_ = "line " + std::to_string(line_) +
                   ": a quote inside a quoted field must be doubled (\"\")";
          return;
        }
        fieldStart_ = c != ' ';
        continue;
      }
      if (quoted_) {
        afterQuote_ = c == '"';
        continue;
      }
      if (c == '"' && fieldStart_) {
        quoted_ = true;
        opened_ = line_;
        continue;
      }
      fieldStart_ = c == separator_ || c == '\n' || c == '\r' || (fieldStart_ && c == ' ');
    }
  }
  std::string Fault() const {
    if (!fault_.empty()) return fault_;
    if (quoted_ && !afterQuote_)
      return "line " + std::to_string(opened_) +
             ": a quoted field is never closed (a quote is missing)";
    return "the quoting is broken; a quote inside a quoted field must be doubled";
  }

 private:
  char separator_;
  std::array<bool, 256> plain_;  // the bytes of no meaning to the quoting
  bool quoted_ = false, afterQuote_ = false, fieldStart_ = true;
  size_t line_ = 1, opened_ = 1;
  std::string fault_;
};

bool BlankRecord(const std::vector<std::string>& record) {
  return std::all_of(record.begin(), record.end(), [](const std::string& s) { return s.empty(); });
}

// What the parser's callbacks fill: the header places the file's columns
// in the table, every later record becomes a row or a skipped record.
struct Collector {
  SourceTable& table;
  std::string name;
  char separator;
  const RowFilter& keep;
  std::vector<std::string> current;
  int records = 0;  // counted as the file's rows, the header being 1
  bool header = false;
  bool noHeader = false;
  std::vector<size_t> place;

  void Header() {
    if (BlankRecord(current)) {
      noHeader = true;
      return;
    }
    header = true;
    // The file's columns in the table's order, new header texts added. A
    // header repeated within the file is a column of its own, "(2)" added.
    // Spreadsheets save thousands of empty header cells: every lookup is
    // by hash, and each repeated text goes on from the number it reached.
    std::unordered_map<std::string, size_t> columnOf;
    for (size_t i = 0; i < table.columns.size(); ++i) columnOf.emplace(table.columns[i], i);
    std::unordered_set<size_t> used;
    std::unordered_map<std::string, int> nextNumber;
    for (const std::string& text : current) {
      std::string column = text;
      int& n = nextNumber.try_emplace(text, 2).first->second;
      for (;;) {
        auto [found, added] = columnOf.emplace(column, table.columns.size());
        if (added) table.columns.push_back(column);
        if (used.insert(found->second).second) {
          place.push_back(found->second);
          break;
        }
        column = text + " (" + std::to_string(n++) + ")";
      }
    }
    for (SourceRow& row : table.rows) row.cells.resize(table.columns.size());
  }

  void Record() {
    ++records;
    if (noHeader) return;
    if (!header) {
      Header();
      return;
    }
    if (BlankRecord(current)) return;
    ++table.rowsRead;
    // Empty fields past the header's last (a trailing separator) shift
    // nothing and are no fault.
    size_t fields = current.size();
    while (fields > place.size() && current[fields - 1].empty()) --fields;
    if (fields != place.size()) {
      table.skipped.push_back(name + " row " + std::to_string(records) + ": " +
                              std::to_string(fields) + " fields where the header has " +
                              std::to_string(place.size()) +
                              "; a separator inside an unquoted cell shifts every later one");
      return;
    }
    SourceRow row{name, records, std::vector<std::string>(table.columns.size()), separator != ','};
    for (size_t i = 0; i < fields; ++i) row.cells[place[i]] = std::move(current[i]);
    if (!keep || keep(table, row)) table.rows.push_back(std::move(row));
  }
};

void OnField(void* text, size_t length, void* data) {
  auto* c = static_cast<Collector*>(data);
  c->current.emplace_back(text ? static_cast<const char*>(text) : "", text ? length : 0);
}

void OnRecord(int, void* data) {
  auto* c = static_cast<Collector*>(data);
  c->Record();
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

bool ReadCsv(std::string_view bytes, std::string_view file, SourceTable& table, std::string& error,
             const RowFilter& keep) {
  bool given = false;
  return ReadCsvStream(
      [&](std::string& chunk) {
        if (given) return false;
        chunk.assign(bytes);
        given = true;
        return true;
      },
      file, table, error, keep);
}

bool ReadCsvStream(const ChunkSource& next, std::string_view file, SourceTable& table,
                   std::string& error, const RowFilter& keep) {
  const std::string name(file);
  // The start of the file up to the end of its header line, for the byte
  // order mark and the separator.
  std::string start, chunk;
  bool more = true, quoted = false, ended = false;
  for (size_t seen = 0; more && !ended;) {
    more = next(chunk);
    if (more) start += chunk;
    for (; seen < start.size() && !ended; ++seen) {
      if (start[seen] == '"') quoted = !quoted;
      ended = !quoted && (start[seen] == '\n' || start[seen] == '\r');
    }
  }
  std::string_view first(start);
  if (first.starts_with(kByteOrderMark)) first.remove_prefix(kByteOrderMark.size());
  std::unique_ptr<csv_parser, ParserDeleter> parser(new csv_parser);
  if (csv_init(parser.get(), CSV_STRICT | CSV_STRICT_FINI) != 0) {
    delete parser.release();
    error = name + ": out of memory";
    return false;
  }
  const char separator = DetectSeparator(first);
  csv_set_delim(parser.get(), static_cast<unsigned char>(separator));
  csv_set_space_func(parser.get(), IsBlank);
  Collector c{table, name, separator, keep, {}, 0, false, false, {}};
  Utf8Check utf8;
  QuoteCheck quotes(separator);
  auto feed = [&](std::string_view piece) {
    if (!utf8.Feed(piece)) {
      error = name + ": line " + std::to_string(utf8.line()) +
              " is not UTF-8; save the export as UTF-8 and import it again";
      return false;
    }
    quotes.Feed(piece);
    if (csv_parse(parser.get(), piece.data(), piece.size(), OnField, OnRecord, &c) !=
        piece.size()) {
      error = name + ": not a CSV table: " + quotes.Fault();
      return false;
    }
    return true;
  };
  if (!feed(first)) return false;
  while (more) {
    more = next(chunk);
    if (more && !feed(chunk)) return false;
  }
  if (!utf8.Finished()) {
    error = name + ": line " + std::to_string(utf8.line()) +
            " is not UTF-8; save the export as UTF-8 and import it again";
    return false;
  }
  if (csv_fini(parser.get(), OnField, OnRecord, &c) != CSV_SUCCESS) {
    error = name + ": not a CSV table: " + quotes.Fault();
    return false;
  }
  if (!c.header) {
    error = name + ": no header row";
    return false;
  }
  return true;
}

}  // namespace tessavar::importer
