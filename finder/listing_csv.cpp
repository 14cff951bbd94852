#include <string>
#include <string_view>

#include "finder/listing.h"

namespace tessavar::finder {
namespace {

// The records are made in a buffer that goes to the stream in pieces of
// about this size: one write a piece instead of a few a field.
constexpr size_t kPiece = 64 * 1024;

bool NeedsQuotes(std::string_view text) {
  for (char c : text)
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  return false;
}

// Quoted when it holds a comma, a quote or a line break, quotes doubled.
void AppendField(std::string& out, std::string_view text) {
  if (!NeedsQuotes(text)) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// fields(append) appends each field of the record in turn.
template <typename Fields>
void AppendRecord(std::string& out, size_t count, Fields fields) {
  size_t start = out.size();
  size_t field = 0;
  fields([&](std::string_view text) {
    if (field++ > 0) out += ',';
    AppendField(out, text);
  });
  // A record of one empty field would be a blank line, which readers skip.
  if (count == 1 && out.size() == start) out += "\"\"";
  out += "\r\n";
}

size_t FieldCount(const Listing& listing) {
  return listing.columns.size() + (listing.withNear ? 1 : 0);
}

}  // namespace

CsvWriter::CsvWriter(std::ostream& out, const Listing& listing) : out_(out), listing_(listing) {
  buffer_.reserve(kPiece + 1024);
  AppendRecord(buffer_, FieldCount(listing), [&](auto append) {
    for (const Column& c : listing.columns) append(c.header);
    if (listing.withNear) append("fails");
  });
}

void CsvWriter::Write(const Row& row) {
  const size_t columns = listing_.columns.size();
  AppendRecord(buffer_, FieldCount(listing_), [&](auto append) {
    for (size_t c = 0; c < columns; ++c)
      append(c < row.cells.size() ? std::string_view(row.cells[c].text) : std::string_view());
    if (!listing_.withNear) return;
    std::string fails;
    for (const Failure& f : row.fails) {
      if (!fails.empty()) fails += "; ";
      fails += f.description;
    }
    append(fails);
  });
  if (buffer_.size() >= kPiece) Finish();
}

void CsvWriter::Finish() {
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
}

void WriteCsv(std::ostream& out, const Listing& listing) {
  CsvWriter csv(out, listing);
  for (const Row& row : listing.rows) csv.Write(row);
  for (const Row& row : listing.nearRows) csv.Write(row);
}

}  // namespace tessavar::finder
