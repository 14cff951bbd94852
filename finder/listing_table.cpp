#include <algorithm>
#include <sstream>

#include "finder/listing.h"

namespace tessavar::finder {
namespace {

constexpr std::string_view kNotAvailable = "\xE2\x80\x94";  // —
constexpr std::string_view kBestMark = " *";

// Characters on the terminal: UTF-8 continuation bytes take no cell.
size_t Width(std::string_view text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Shown(const Column& column, const Cell& cell) {
  if (!cell.available()) return column.emptyIsBlank ? std::string() : std::string(kNotAvailable);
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

void Pad(std::ostream& out, std::string_view text, size_t width, bool right) {
  size_t fill = width > Width(text) ? width - Width(text) : 0;
  if (right) out << std::string(fill, ' ');
  out << text;
  if (!right) out << std::string(fill, ' ');
}

}  // namespace

void WriteTable(std::ostream& out, const Listing& listing) {
  const auto& columns = listing.columns;
  std::vector<size_t> widths(columns.size());
  for (size_t c = 0; c < columns.size(); ++c) widths[c] = Width(columns[c].header);
  for (const auto* rows : {&listing.rows, &listing.nearRows})
    for (const Row& row : *rows)
      for (size_t c = 0; c < columns.size() && c < row.cells.size(); ++c)
        widths[c] = std::max(widths[c], Width(Shown(columns[c], row.cells[c])));

  auto writeLine = [&](const std::vector<std::string>& texts, const std::string& tail) {
    std::ostringstream line;
    for (size_t c = 0; c < columns.size(); ++c) {
      if (c > 0) line << "  ";
      Pad(line, texts[c], widths[c], columns[c].numeric);
    }
    if (!tail.empty()) line << "  " << tail;
    std::string text = line.str();
    // No blanks after the last text of a line.
    text.erase(text.find_last_not_of(' ') + 1);
    out << text << '\n';
  };
  std::vector<std::string> headers;
  for (const Column& c : columns) headers.push_back(c.header);
  auto rowTexts = [&](const Row& row) {
    std::vector<std::string> texts;
    for (size_t c = 0; c < columns.size(); ++c)
      texts.push_back(c < row.cells.size() ? Shown(columns[c], row.cells[c])
                                           : std::string(kNotAvailable));
    return texts;
  };
  writeLine(headers, {});
  for (const Row& row : listing.rows) writeLine(rowTexts(row), {});
  if (!listing.withNear) return;
  out << '\n' << listing.nearHeading << '\n';
  if (listing.nearRows.empty()) return;
  writeLine(headers, "fails");
  for (const Row& row : listing.nearRows) writeLine(rowTexts(row), FailsText(row));
}

void WriteListing(std::ostream& out, const Listing& listing, Format format) {
  switch (format) {
    case Format::Table:
      WriteTable(out, listing);
      return;
    case Format::Csv:
      WriteCsv(out, listing);
      return;
    case Format::Json:
      WriteJson(out, listing);
      return;
  }
}

}  // namespace tessavar::finder
