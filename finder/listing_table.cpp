/*
 * Writes a Listing as an aligned text table, or hands it to the CSV or JSON writer when one of
 * those formats is asked. WriteTable measures the columns over both row sets, then drops or
 * shortens some to bring the line within whole.width as far as the columns allow, and copies what
 * is left into a smaller Listing whose columns and widths share the same indexes. The header, the
 * rows and the near rows are written from that copy. Shown makes the cell texts both for measuring
 * and for writing, so the two agree.
 */
#include <algorithm>
#include <sstream>

#include "finder/listing.h"

namespace tessavar::finder {
namespace {

constexpr std::string_view kNotAvailable = "\xE2\x80\x94";  // —
constexpr std::string_view kBestMark = " *";

// Characters on the terminal: UTF-8 continuation bytes take no cell.
size_t Width(std::string_view text) {
  // The mask keeps the top two bits, so it works whether char is signed or not: of the two bytes
  // of "é", C3 and A9, only the first is counted.
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Shown(const Column& column, const Cell& cell) {
  if (!cell.available()) return column.emptyIsBlank ? std::string() : std::string(kNotAvailable);
  // The mark is part of the text here, so the column is measured with room for it.
  return cell.marked ? cell.text + std::string(kBestMark) : cell.text;
}

std::string FailsText(const Row& row) {
  std::string text;
  for (const Failure& f : row.fails) {
    if (!text.empty()) text += "; ";
    text += f.description;
  }
  return text;
}

// The text cut to width characters, its last one "…", where it is longer.
std::string CutTo(const std::string& text, size_t width) {
  if (Width(text) <= width || width == 0) return text;
  std::string cut;
  size_t shown = 0;
  for (char c : text) {
    bool starts = (c & 0xC0) != 0x80;
    // Stops at the first byte of the character numbered width, which leaves one cell for the "…"
    // and splits no character: "ABCDE" at width 4 gives "ABC…".
    if (starts && ++shown == width) break;
    cut += c;
  }
  return cut + "\xE2\x80\xA6";  // …
}

void Pad(std::ostream& out, std::string_view text, size_t width, bool right) {
  // The sizes are unsigned: without the test, a text wider than its column would ask for a huge
  // run of blanks.
  size_t fill = width > Width(text) ? width - Width(text) : 0;
  if (right) out << std::string(fill, ' ');
  out << text;
  if (!right) out << std::string(fill, ' ');
}

}  // namespace

std::vector<std::string> WriteTable(std::ostream& out, const Listing& whole) {
  std::vector<size_t> wholeWidths(whole.columns.size());
  for (size_t c = 0; c < whole.columns.size(); ++c) wholeWidths[c] = Width(whole.columns[c].header);
  for (const auto* rows : {&whole.rows, &whole.nearRows})
    for (const Row& row : *rows)
      for (size_t c = 0; c < whole.columns.size() && c < row.cells.size(); ++c)
        wholeWidths[c] = std::max(wholeWidths[c], Width(Shown(whole.columns[c], row.cells[c])));
  // Narrowed to the width: the columns not kept go, the rightmost first.
  std::vector<bool> shown(whole.columns.size(), true);
  // Two blanks stand between shown columns and none before the first: widths of 10, 6 and 8 make
  // 10 + 8 + 10 = 28.
  auto lineWidth = [&] {
    size_t width = 0, count = 0;
    for (size_t c = 0; c < shown.size(); ++c)
      if (shown[c]) width += wholeWidths[c] + (count++ > 0 ? 2 : 0);
    return width;
  };
  std::vector<std::string> dropped;
  // The line is measured anew at each step, so dropping stops as soon as it fits: at 28 against a
  // limit of 20, losing the last column of 8 leaves 18. A whole.width of 0 means no limit.
  for (size_t c = shown.size(); whole.width > 0 && c-- > 0 && lineWidth() > whole.width;) {
    if (whole.columns[c].keep) continue;
    shown[c] = false;
    // Columns go from right to left, so inserting at the front returns the headers in column
    // order.
    dropped.insert(dropped.begin(), whole.columns[c].header);
  }
  // Still too wide: the columns that may be cut give up what the line is
  // over, down to their header's width.
  for (size_t c = 0; whole.width > 0 && c < shown.size() && lineWidth() > whole.width; ++c) {
    if (!shown[c] || !whole.columns[c].cut) continue;
    size_t over = lineWidth() - whole.width;
    // At least 2, so that a cut text keeps one character before its "…".
    size_t least = std::max<size_t>(Width(whole.columns[c].header), 2);
    wholeWidths[c] = std::max(least, wholeWidths[c] > over ? wholeWidths[c] - over : 0);
  }
  Listing listing;
  std::vector<size_t> widths;
  for (size_t c = 0; c < shown.size(); ++c) {
    if (!shown[c]) continue;
    listing.columns.push_back(whole.columns[c]);
    widths.push_back(wholeWidths[c]);
  }
  auto narrowed = [&](const Row& row) {
    // A row with fewer cells than columns stays short here; rowTexts fills the gap with the dash.
    Row r{row.key, {}, row.fails};
    for (size_t c = 0; c < shown.size() && c < row.cells.size(); ++c)
      if (shown[c]) r.cells.push_back(row.cells[c]);
    return r;
  };
  for (const Row& row : whole.rows) listing.rows.push_back(narrowed(row));
  for (const Row& row : whole.nearRows) listing.nearRows.push_back(narrowed(row));
  listing.withNear = whole.withNear;
  listing.nearHeading = whole.nearHeading;
  const auto& columns = listing.columns;

  auto writeLine = [&](const std::vector<std::string>& texts, const std::string& tail) {
    std::ostringstream line;
    for (size_t c = 0; c < columns.size(); ++c) {
      if (c > 0) line << "  ";
      Pad(line, texts[c], widths[c], columns[c].numeric);
    }
    if (!tail.empty()) line << "  " << tail;
    // If the line is all blanks, find_last_not_of gives npos, and npos + 1 is 0, so the whole text
    // is erased.
    std::string text = line.str();
    // No blanks after the last text of a line.
    text.erase(text.find_last_not_of(' ') + 1);
    out << text << '\n';
  };
  std::vector<std::string> headers;
  for (const Column& c : columns) headers.push_back(c.header);
  auto rowTexts = [&](const Row& row) {
    std::vector<std::string> texts;
    for (size_t c = 0; c < columns.size(); ++c) {
      std::string text =
          c < row.cells.size() ? Shown(columns[c], row.cells[c]) : std::string(kNotAvailable);
      texts.push_back(columns[c].cut ? CutTo(text, widths[c]) : text);
    }
    return texts;
  };
  writeLine(headers, {});
  for (const Row& row : listing.rows) writeLine(rowTexts(row), {});
  if (!listing.withNear) return dropped;
  out << '\n' << listing.nearHeading << '\n';
  // With no near rows the heading stands alone, without a second header line.
  if (listing.nearRows.empty()) return dropped;
  writeLine(headers, "fails");
  for (const Row& row : listing.nearRows) writeLine(rowTexts(row), FailsText(row));
  return dropped;
}

// The returned headers are those of the columns a table had to drop; the other formats return
// none.
std::vector<std::string> WriteListing(std::ostream& out, const Listing& listing, Format format) {
  switch (format) {
    case Format::Table:
      return WriteTable(out, listing);
    case Format::Csv:
      WriteCsv(out, listing);
      break;
    case Format::Json:
      WriteJson(out, listing);
      break;
  }
  return {};
}

}  // namespace tessavar::finder
