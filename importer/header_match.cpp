/*
 * Tells what each column of an export holds by reducing its header to a key of sorted lower-case
 * words and looking that key up. KnownHeaders lists the spellings in winning order, KeyTable turns
 * them into keys, and MatchHeader searches the keys and adds the condition and unit that the
 * header itself carries. MeaningOfColumnName is the other way in, from an exact name given to
 * --map, and MeaningName turns a meaning back into text. Both tables are built on first use and
 * not changed afterwards, so the place of a row decides which of two equal keys counts.
 */
#include "importer/header_match.h"
#include "platform/text/ascii_case.h"

#include <algorithm>
#include <map>
#include <variant>

#include "importer/catalogue_ref.h"

namespace tessavar::importer {
namespace {

using database::ParameterId;
using T = Target;

struct Entry {
  std::string_view header;
  Target target;
};

// The known headers, in the order in which they win when two columns of an
// export give the same parameter. Each is written as one distributor spells
// it; the match ignores case, punctuation, word order and abbreviations.
// First those of what is no single parameter ...
constexpr Entry kLeading[] = {
    {"Manufacturer Part Number", T::PartNumber},
    {"Mfr Part #", T::PartNumber},
    {"Manufacturer Product Number", T::PartNumber},
    {"Mfr. No", T::PartNumber},
    {"Mfr Part Number", T::PartNumber},
    {"Part Number", T::PartNumber},
    {"MPN", T::PartNumber},
    {"Manufacturer", T::Manufacturer},
    {"Mfr", T::Manufacturer},
    {"Operating Temperature", T::Temperature},
    {"Operating Temperature Range", T::Temperature},
    {"Temperature Range", T::Temperature},
    {"Minimum Operating Temperature", T::TemperatureMin},
    {"Maximum Operating Temperature", T::TemperatureMax},
    {"Single supply", T::SingleSupply},
    {"Single Supply Voltage", T::SingleSupply},
    {"Dual supply", T::DualSupply},
    {"Dual Supply Voltage", T::DualSupply},
    {"Supply voltage", T::Supply},
    {"Supply Voltage Range", T::Supply},
    {"Operating Supply Voltage", T::Supply},
    {"Voltage - Supply Span (Min)", T::SupplyMin},
    {"Supply Voltage - Min", T::SupplyMin},
    {"Voltage - Supply Span (Max)", T::SupplyMax},
    {"Supply Voltage - Max", T::SupplyMax},
    {"Maximum power supply range (vdd-vss)", T::SupplySpan},
};
// ... then the headers of the dictionary parameters, as their rows in the
// parameter catalogue give them, then these.
constexpr Entry kTrailing[] = {
    {"en - Input Voltage Noise Density", T::Noise},
    {"Voltage Noise Density", T::Noise},
    {"Noise density (en)", T::Noise},
    {"Input Voltage Noise", T::Noise},
    {"Number of Circuits", T::Amplifiers},
    {"Number of Channels", T::Amplifiers},
    {"Channels per Package", T::Amplifiers},
    {"Amplifier Type", T::Technology},
    {"Technology", T::Technology},
    {"Features", T::Features},
    {"Package", T::Package},
    {"Package / Case", T::Package},
    {"Supplier Device Package", T::Package},
    {"Rail to rail", T::RailToRail},
    {"Output Type", T::OutputType},
    {"Datasheet", T::Datasheet},
    {"Datasheets", T::Datasheet},
    {"Datasheet URL", T::Datasheet},
    {"LCSC Part", T::SourcePart},
    {"Distributor Part Number", T::SourcePart},
    {"Supplier Part Number", T::SourcePart},
};

// What --map accepts beside the dictionary parameters: catalogue columns,
// the ranges by their parameter's name, and the noise by its word.
struct NamedMeaning {
  // A ColumnRef stands for one column's name, a ParameterId for the parameter's own name, which
  // covers both its ends, and a text for itself; NameOf tells them apart.
  std::variant<ColumnRef, ParameterId, std::string_view> name;
  Target target;
  ColumnMeaning::Side side = ColumnMeaning::Side::Either;
};
using Side = ColumnMeaning::Side;
using P = ParameterId;
const NamedMeaning kNamed[] = {
    {kNameColumn, T::PartNumber},
    {ColumnOf(P::DataBookPage), T::PageText},
    {P::TemperatureRange, T::Temperature},
    {MinimumOf(P::TemperatureRange), T::TemperatureMin},
    {MaximumOf(P::TemperatureRange), T::TemperatureMax},
    {P::VccSingle, T::SingleSupply},
    {P::VccDual, T::DualSupply},
    {MinimumOf(P::VccSingle), T::SupplyMin, Side::Single},
    {MaximumOf(P::VccSingle), T::SupplyMax, Side::Single},
    {MinimumOf(P::VccDual), T::SupplyMin, Side::Dual},
    {MaximumOf(P::VccDual), T::SupplyMax, Side::Dual},
    {ColumnOf(P::AmplifiersPerPackage), T::Amplifiers},
    {ColumnOf(P::Technology), T::Technology},
    {std::string_view("Noise"), T::Noise},
};

std::string NameOf(const NamedMeaning& n) {
  if (auto* column = std::get_if<ColumnRef>(&n.name)) return ColumnName(*column);
  if (auto* parameter = std::get_if<ParameterId>(&n.name))
    return std::string(database::Parameter(*parameter).name);
  return std::string(std::get<std::string_view>(n.name));
}

// Expects a letter already in lower case: a capital would end the word. Bytes from 0x80 up count
// as part of a word, so a UTF-8 character such as µ is not torn apart; the cast is needed where
// char is signed.
bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80;
}

// "(Min)" and "(Max)" tell two columns apart; they are no abbreviation.
bool IsLimitWord(std::string_view w) {
  return w == "min" || w == "max" || w == "minimum" || w == "maximum";
}

// What a header says beside its words.
struct HeaderExtras {
  // The text between the parentheses in its own letter case, without them: "(g=1)" gives "g=1".
  std::string condition;
  std::string unit;
};

// The words of a text, lower case, parenthesised parts left out (and kept
// as the condition when they hold a "=", as the unit when they are one).
std::vector<std::string> Words(std::string_view text, HeaderExtras* extras = nullptr) {
  std::vector<std::string> words;
  std::string word;
  int depth = 0;
  std::string inside;
  auto flush = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (char raw : text) {
    char c = platform::LowerAscii(raw);
    if (c == '(') {
      flush();
      // Inner parentheses only raise the depth and are not copied, so "(a (b))" is judged as "a
      // b".
      ++depth;
      continue;
    }
    if (c == ')' && depth > 0) {
      if (--depth == 0) {
        // The inner text holds no parentheses any more, so this call goes no deeper.
        std::vector<std::string> within = Words(inside);
        // A lone limit word joins the key: "Voltage - Supply Span (Max)" becomes "max span supply
        // voltage", apart from the (Min) column. A "=" is looked for before a unit, and a later
        // part of the same kind replaces an earlier one.
        if (within.size() == 1 && IsLimitWord(within.front()))
          words.push_back(within.front());
        else if (extras && inside.find('=') != std::string::npos)
          extras->condition = inside;
        else if (extras && IsUnitText(inside))
          extras->unit = std::string(inside);
        inside.clear();
      }
      continue;
    }
    if (depth > 0) {
      // The raw character, not the lowered one, since a condition or unit is handed on as written.
      inside += raw;
      continue;
    }
    if (IsWordCharacter(c))
      word += c;
    else
      flush();
  }
  // The last word has no separator after it. Text behind a parenthesis that is not closed stays in
  // inside and is dropped.
  flush();
  return words;
}

// Takes a copy to sort, which makes word order meaningless. Repeated words stay: "Rail to rail"
// gives "rail rail to".
std::string Joined(std::vector<std::string> words) {
  std::sort(words.begin(), words.end());
  std::string key;
  for (const auto& w : words) key += (key.empty() ? "" : " ") + w;
  return key;
}

// The part after an abbreviation before a dash ("Vos - Input Offset
// Voltage"), or nothing when the header has no such part.
std::optional<std::string_view> AfterDash(std::string_view header) {
  // The blanks are part of the search, so the hyphens of "Rail-to-Rail" do not split a header.
  size_t dash = header.find(" - ");
  if (dash == std::string_view::npos) return std::nullopt;
  // An abbreviation is one short word: "Vos", "GBP", "CMRR", not "Current".
  std::vector<std::string> before = Words(header.substr(0, dash));
  // Four bytes at most: "Vos - Input Offset Voltage" is split, while "Voltage - Supply Span (Min)"
  // is not, its first word having seven.
  if (before.size() != 1 || before.front().size() > 4) return std::nullopt;
  return header.substr(dash + 3);
}

const std::map<std::string, ColumnMeaning>& KeyTable() {
  static const std::map<std::string, ColumnMeaning> table = [] {
    std::map<std::string, ColumnMeaning> t;
    for (const KnownHeader& k : KnownHeaders()) {
      // emplace leaves an existing key alone, so the earlier row of KnownHeaders wins.
      t.emplace(HeaderKey(k.header), k.meaning);
      // Enters the header without its abbreviation too: "en - Input Voltage Noise Density" is
      // found as "density en input noise voltage" and as "density input noise voltage".
      if (auto rest = AfterDash(k.header)) t.emplace(HeaderKey(*rest), k.meaning);
    }
    return t;
  }();
  return table;
}

}  // namespace

const std::vector<KnownHeader>& KnownHeaders() {
  static const std::vector<KnownHeader> headers = [] {
    std::vector<KnownHeader> h;
    auto add = [&](std::string_view header, Target target, ParameterId parameter) {
      // The size before the row is added is the row's own index: "Manufacturer Part Number" gets 0
      // and "MPN" 6. WinningOrder in the importer sorts by it, so moving a row changes which
      // column wins.
      int rank = static_cast<int>(h.size());
      h.push_back({header, {target, parameter, rank, Side::Either, "", ""}});
    };
    for (const Entry& e : kLeading) add(e.header, e.target, ParameterId::DataBookPage);
    for (const database::ParameterInfo& p : database::ParameterCatalogue())
      for (std::string_view header : p.importHeaders) add(header, T::Value, p.id);
    for (const Entry& e : kTrailing) add(e.header, e.target, ParameterId::DataBookPage);
    return h;
  }();
  return headers;
}

std::string HeaderKey(std::string_view header) {
  return Joined(Words(header));
}

bool IsUnitOf(std::string_view text, database::Dimension dimension) {
  // An empty text would leave the bare figure "1" below, which names no unit.
  if (text.empty() || dimension == database::Dimension::None) return false;
  // The text is a unit if a figure written before it can be read: "mA" is tried as "1mA".
  std::string figure = "1" + std::string(text);
  return database::ReadQuantity(figure, {dimension, 0}).status == database::QuantityStatus::Ok;
}

database::Dimension DimensionOf(const ColumnMeaning& m) {
  using database::Dimension;
  switch (m.target) {
    case T::Temperature:
    case T::TemperatureMin:
    case T::TemperatureMax:
      return Dimension::Temperature;
    case T::SingleSupply:
    case T::DualSupply:
    case T::Supply:
    case T::SupplyMin:
    case T::SupplyMax:
    case T::SupplySpan:
      return Dimension::Voltage;
    case T::Value:
      return database::UnitOf(m.parameter).dimension;
    case T::Noise:
      return Dimension::NoiseDensity;
    default:
      return Dimension::None;
  }
}

bool IsUnitText(std::string_view text) {
  using database::Dimension;
  // The first dimension that reads the text settles it. One that is not in this list is not
  // recognised as a unit in a header, though IsUnitOf may know it.
  for (Dimension d :
       {Dimension::Temperature, Dimension::Voltage, Dimension::Current, Dimension::Frequency,
        Dimension::Resistance, Dimension::Decibels, Dimension::SlewRate, Dimension::NoiseDensity,
        Dimension::VoltageDrift, Dimension::VoltageAging})
    if (IsUnitOf(text, d)) return true;
  return false;
}

ColumnMeaning MatchHeader(std::string_view header) {
  const auto& table = KeyTable();
  HeaderExtras extras;
  // The whole header comes first, for known headers that contain a dash themselves. The call also
  // fills extras, which is why they are read only after the search.
  auto found = table.find(Joined(Words(header, &extras)));
  if (found == table.end()) {
    auto rest = AfterDash(header);
    if (!rest) return {};
    found = table.find(Joined(Words(*rest, &extras)));
    if (found == table.end()) return {};
  }
  // A copy, since the table is shared; the condition and unit belong to this one header, the rank
  // to the table row.
  ColumnMeaning m = found->second;
  m.condition = extras.condition;
  m.unit = extras.unit;
  return m;
}

std::optional<ColumnMeaning> MeaningOfColumnName(std::string_view name) {
  // "-" is a known name that means Ignored; an unknown name gives nullopt, which Prepare reports
  // as an error.
  if (name == "-") return ColumnMeaning{};
  // Searched before the dictionary parameters, so a name found here keeps its special target. The
  // rank -1 sorts ahead of the table's ranks, which start at 0.
  for (const NamedMeaning& n : kNamed)
    if (NameOf(n) == name)
      return ColumnMeaning{n.target, ParameterId::DataBookPage, -1, n.side, "", ""};
  for (const auto& p : database::ParameterCatalogue()) {
    // DataBookPage is reached through kNamed as PageText. MapNames applies the same test; if the
    // two differ, messages offer names that are refused here.
    if (p.source != database::ValueSource::Dictionary || p.id == ParameterId::DataBookPage)
      continue;
    if (p.name != name) continue;
    return ColumnMeaning{T::Value, p.id, -1, Side::Either, "", ""};
  }
  return std::nullopt;
}

std::string MapNames() {
  std::string names;
  for (const NamedMeaning& n : kNamed) names += (names.empty() ? "" : ", ") + NameOf(n);
  for (const auto& p : database::ParameterCatalogue())
    if (p.source == database::ValueSource::Dictionary && p.id != ParameterId::DataBookPage)
      names += ", " + std::string(p.name);
  return names + ", or - for none";
}

std::string MeaningName(const ColumnMeaning& m) {
  using P = ParameterId;
  // The joint tells how the columns relate: ", " where one input column can serve both, " or "
  // where the value decides. The switch has no default case, so a compiler can warn when a new
  // Target is left out.
  auto both = [](ColumnRef a, ColumnRef b, std::string_view joint) {
    return ColumnName(a) + std::string(joint) + ColumnName(b);
  };
  switch (m.target) {
    case T::Ignored:
      return "-";
    case T::PartNumber:
      return both(kNameColumn, ColumnOf(P::DataBookPage), ", ");
    case T::PageText:
      return ColumnName(ColumnOf(P::DataBookPage));
    case T::Manufacturer:
      return "(maker)";
    case T::Temperature:
      return both(MinimumOf(P::TemperatureRange), MaximumOf(P::TemperatureRange), ", ");
    case T::TemperatureMin:
      return ColumnName(MinimumOf(P::TemperatureRange));
    case T::TemperatureMax:
      return ColumnName(MaximumOf(P::TemperatureRange));
    case T::SingleSupply:
      return both(MinimumOf(P::VccSingle), MaximumOf(P::VccSingle), ", ");
    case T::DualSupply:
      return both(MinimumOf(P::VccDual), MaximumOf(P::VccDual), ", ");
    case T::Supply:
      return std::string(database::Parameter(P::VccSingle).name) + " or " +
             std::string(database::Parameter(P::VccDual).name) + ", by sign";
    case T::SupplyMin:
      return both(MinimumOf(P::VccSingle), MinimumOf(P::VccDual), " or ");
    case T::SupplyMax:
      return both(MaximumOf(P::VccSingle), MaximumOf(P::VccDual), " or ");
    case T::SupplySpan:
      return ColumnName(MaximumOf(P::VccSingle)) + ", where no dual supply is given";
    case T::Value:
      return std::string(database::Parameter(m.parameter).name);
    case T::Noise:
      return both(ColumnOf(P::Noise10Hz), ColumnOf(P::Noise10kHz), ", ") + ", NoiseConditions";
    case T::Amplifiers:
      return ColumnName(ColumnOf(P::AmplifiersPerPackage));
    case T::Technology:
      return ColumnName(ColumnOf(P::Technology));
    case T::Package:
      return "Package";
    case T::RailToRail:
      return "RailToRailInput, RailToRailOutput";
    case T::OutputType:
      return "RailToRailOutput";
    case T::Datasheet:
      return "DatasheetUrl";
    case T::SourcePart:
      return "SourcePartNumber";
    case T::Features:
      return both(ColumnOf(P::Compensation), ColumnOf(P::ShortCircuitProtection), ", ") + ", " +
             both(ColumnOf(P::LatchUpProtection), ColumnOf(P::OffsetAdjust), ", ");
  }
  return "-";
}

}  // namespace tessavar::importer
