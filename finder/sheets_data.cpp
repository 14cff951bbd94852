/*
 * Writes the sheets of the chosen devices as CSV or JSON. Both formats take the same
 * ParameterData, built from the sheet lines by the sheet text helpers. CSV goes out record by
 * record inside the loops, while JSON is gathered in one tree and written once at the end.
 */
#include "finder/sheets_data.h"

#include <nlohmann/json.hpp>

#include "database/lookups.h"
#include "database/number_text.h"
#include "finder/sheet_text.h"
#include "finder/unit_spelling.h"
#include "info/parameter_info.h"
#include "platform/text/cp437.h"

namespace tessavar::finder {
namespace {

using json = nlohmann::ordered_json;

struct ParameterData {
  std::string key, label, value, unit, information;
  std::optional<double> number;
};

std::vector<ParameterData> SheetParameters(const database::Database& db, int device,
                                           const DataSheet& sheet) {
  std::vector<ParameterData> parameters;
  for (const SheetLine& line : sheet.lines) {
    ParameterData p{LineKey(line), line.label, line.value, {}, {}, {}};
    p.number = LineNumber(line);
    // A unit is given only beside a figure: a text value or an empty one leaves it empty, which
    // JSON writes as null.
    if (p.number) p.unit = LineUnit(line);
    info::InfoLines sentence = LineSentence(db, device, line);
    // The window's two lines become one sentence, with a blank between them only when both hold
    // text.
    for (const std::string* text : {&sentence.first, &sentence.second})
      if (!text->empty())
        p.information += (p.information.empty() ? "" : " ") + platform::Cp437ToUtf8(*text);
    parameters.push_back(std::move(p));
  }
  return parameters;
}

// A field with a comma, quote or line break is put in quotes and its own quotes are doubled, so
// a"b becomes "a""b"; other fields go out as they are.
void WriteCsvField(std::ostream& out, const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) {
    out << text;
    return;
  }
  out << '"';
  for (char c : text) out << (c == '"' ? "\"\"" : std::string(1, c));
  out << '"';
}

json TextOrNull(const std::string& text) {
  return text.empty() ? json(nullptr) : json(text);
}

}  // namespace

void WriteSheetsData(std::ostream& out, const database::Database& db,
                     const std::vector<int>& devices, Format format) {
  if (format == Format::Csv) out << "device,sheet,key,label,value,unit,information\r\n";
  json all = json::array();
  for (int d : devices) {
    std::string name = platform::Cp437ToUtf8(database::DeviceName(db, d));
    json sheets = json::array();
    for (const DataSheet& sheet : ReadDataSheets(db, d)) {
      json parameters = json::array();
      for (const ParameterData& p : SheetParameters(db, d, sheet)) {
        if (format == Format::Csv) {
          size_t n = 0;
          for (const std::string& field :
               {name, sheet.title, p.key, p.label, p.value, p.unit, p.information}) {
            if (n++ > 0) out << ',';
            WriteCsvField(out, field);
          }
          out << "\r\n";
          continue;
        }
        json value = p.number ? json(*p.number) : TextOrNull(p.value);
        // A whole figure is written without a fraction: 3.0 becomes 3, while 1.5 stays as it is.
        if (p.number && *p.number == static_cast<double>(static_cast<int64_t>(*p.number)))
          value = static_cast<int64_t>(*p.number);
        parameters.push_back({{"key", p.key},
                              {"label", p.label},
                              {"value", value},
                              {"unit", TextOrNull(p.unit)},
                              {"information", TextOrNull(p.information)}});
      }
      sheets.push_back({{"title", sheet.title}, {"parameters", parameters}});
    }
    all.push_back({{"name", name}, {"sheets", sheets}});
  }
  // Bytes that are not valid UTF-8 are replaced in the output, where the library's default would
  // throw.
  if (format == Format::Json)
    out << json{{"schema", kJsonSchema}, {"command", "show"}, {"devices", all}}.dump(
               2, ' ', false, json::error_handler_t::replace)
        << '\n';
}

}  // namespace tessavar::finder
