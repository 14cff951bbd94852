/*
 * Reads a device's data sheets as the data book lays them out and turns their text into UTF-8.
 * Each line carries either a fact or a parameter id, and line.fact decides which table the key,
 * unit, figure and sentence are then looked up in. A caller reads the sheets first and passes
 * their lines back to these helpers.
 */
#include "finder/sheet_text.h"

#include "database/number_text.h"
#include "databook/sheet_lines.h"
#include "finder/unit_spelling.h"
#include "info/fact_info.h"
#include "platform/text/cp437.h"

namespace tessavar::finder {
namespace {

// A sheet text in UTF-8 without the blanks around it, and for a label
// without its leader of dots.
std::string Trimmed(std::string text, bool dots) {
  while (!text.empty() && (text.back() == ' ' || (dots && text.back() == '.'))) text.pop_back();
  // A text of nothing but blanks is already empty here, so the search gives npos and the result is
  // empty.
  size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : platform::Cp437ToUtf8(text.substr(start));
}

}  // namespace

std::vector<DataSheet> ReadDataSheets(const database::Database& db, int device) {
  std::vector<DataSheet> sheets;
  const int count = databook::SheetCount(db);
  for (int sheet = 1; sheet <= count; ++sheet) {
    databook::SheetLines lines = databook::DataSheetLines(db, sheet, device);
    DataSheet out{platform::Cp437ToUtf8(lines.title), {}};
    for (const databook::SheetLine& line : lines.lines)
      out.lines.push_back(
          {line.id, line.fact, Trimmed(line.label.text, true), Trimmed(line.value.text, false)});
    sheets.push_back(std::move(out));
  }
  return sheets;
}

std::string LineKey(const SheetLine& line) {
  return std::string(line.fact ? database::Fact(*line.fact).name
                               : database::Parameter(line.id).name);
}

std::string LineUnit(const SheetLine& line) {
  return line.fact ? platform::Cp437ToUtf8(database::Fact(*line.fact).unit) : UnitSpelling(line.id);
}

std::optional<double> LineNumber(const SheetLine& line) {
  // A fact counts as a figure when it has a unit, a parameter when its value comes from the
  // dictionary. The data book page is kept out by name, so it stays text even though it may parse
  // as a number.
  bool figure = line.fact
                    ? !database::Fact(*line.fact).unit.empty()
                    : database::Parameter(line.id).source == database::ValueSource::Dictionary &&
                          line.id != database::ParameterId::DataBookPage;
  return figure ? database::ParseNumber(line.value) : std::nullopt;
}

info::InfoLines LineSentence(const database::Database& db, int device, const SheetLine& line) {
  return line.fact ? info::FactSentence(db, device, *line.fact)
                   : info::ParameterSentence(db, device, line.id);
}

}  // namespace tessavar::finder
