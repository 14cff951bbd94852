#include "finder/sheet_text.h"

#include "databook/sheet_lines.h"
#include "platform/text/cp437.h"

namespace tessavar::finder {
namespace {

// A sheet text in UTF-8 without the blanks around it, and for a label
// without its leader of dots.
std::string Trimmed(std::string text, bool dots) {
  while (!text.empty() && (text.back() == ' ' || (dots && text.back() == '.'))) text.pop_back();
  size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : platform::Cp437ToUtf8(text.substr(start));
}

}  // namespace

std::vector<DataSheet> ReadDataSheets(const database::Database& db, int device) {
  std::vector<DataSheet> sheets;
  for (int sheet : {1, 2}) {
    databook::SheetLines lines = databook::DataSheetLines(db, sheet, device);
    DataSheet out{platform::Cp437ToUtf8(lines.title), {}};
    for (const databook::SheetLine& line : lines.lines)
      out.lines.push_back(
          {line.id, Trimmed(line.label.text, true), Trimmed(line.value.text, false)});
    sheets.push_back(std::move(out));
  }
  return sheets;
}

}  // namespace tessavar::finder
