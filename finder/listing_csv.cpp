#include "finder/listing.h"

namespace tessavar::finder {
namespace {

// Quoted when it holds a comma, a quote or a line break, quotes doubled.
void WriteField(std::ostream& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out << text;
    return;
  }
  out << '"';
  for (char c : text) {
    if (c == '"') out << '"';
    out << c;
  }
  out << '"';
}

void WriteRecord(std::ostream& out, const std::vector<std::string>& fields) {
  // A record of one empty field would be a blank line, which readers skip.
  if (fields.size() == 1 && fields.front().empty()) {
    out << "\"\"\r\n";
    return;
  }
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out << ',';
    WriteField(out, fields[i]);
  }
  out << "\r\n";
}

std::vector<std::string> Fields(const Listing& listing, const Row& row) {
  std::vector<std::string> fields;
  for (size_t c = 0; c < listing.columns.size(); ++c)
    fields.push_back(c < row.cells.size() ? row.cells[c].text : std::string());
  if (listing.withNear) {
    std::string fails;
    for (const Failure& f : row.fails) {
      if (!fails.empty()) fails += "; ";
      fails += f.description;
    }
    fields.push_back(fails);
  }
  return fields;
}

}  // namespace

void WriteCsv(std::ostream& out, const Listing& listing) {
  std::vector<std::string> headers;
  for (const Column& c : listing.columns) headers.push_back(c.header);
  if (listing.withNear) headers.push_back("fails");
  WriteRecord(out, headers);
  for (const Row& row : listing.rows) WriteRecord(out, Fields(listing, row));
  for (const Row& row : listing.nearRows) WriteRecord(out, Fields(listing, row));
}

}  // namespace tessavar::finder
