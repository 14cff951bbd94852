#include "importer/header_match.h"
#include "platform/ascii_case.h"

#include <algorithm>
#include <map>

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
    {"Maximum power supply range (vdd-vss)", T::SupplyMax},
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
};

// The catalogue column names --map accepts beside the dictionary parameters.
struct NamedMeaning {
  std::string_view name;
  Target target;
  ColumnMeaning::Side side = ColumnMeaning::Side::Either;
};
using Side = ColumnMeaning::Side;
constexpr NamedMeaning kNamed[] = {
    {"Name", T::PartNumber},
    {"DataBookPage", T::PartNumber},
    {"TemperatureRange", T::Temperature},
    {"TemperatureMin", T::TemperatureMin},
    {"TemperatureMax", T::TemperatureMax},
    {"VccSingle", T::SingleSupply},
    {"VccDual", T::DualSupply},
    {"VccSingleMin", T::SupplyMin, Side::Single},
    {"VccSingleMax", T::SupplyMax, Side::Single},
    {"VccDualMin", T::SupplyMin, Side::Dual},
    {"VccDualMax", T::SupplyMax, Side::Dual},
    {"AmplifiersPerPackage", T::Amplifiers},
    {"Technology", T::Technology},
    {"Noise", T::Noise},
};

bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80;
}

// "(Min)" and "(Max)" tell two columns apart; they are no abbreviation.
bool IsLimitWord(std::string_view w) {
  return w == "min" || w == "max" || w == "minimum" || w == "maximum";
}

// The words of a text, lower case, parenthesised parts left out (and kept
// in conditions when they hold a "=").
std::vector<std::string> Words(std::string_view text, std::string* condition = nullptr) {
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
      ++depth;
      continue;
    }
    if (c == ')' && depth > 0) {
      if (--depth == 0) {
        std::vector<std::string> within = Words(inside);
        if (within.size() == 1 && IsLimitWord(within.front()))
          words.push_back(within.front());
        else if (condition && inside.find('=') != std::string::npos)
          *condition = inside;
        inside.clear();
      }
      continue;
    }
    if (depth > 0) {
      inside += raw;
      continue;
    }
    if (IsWordCharacter(c))
      word += c;
    else
      flush();
  }
  flush();
  return words;
}

std::string Joined(std::vector<std::string> words) {
  std::sort(words.begin(), words.end());
  std::string key;
  for (const auto& w : words) key += (key.empty() ? "" : " ") + w;
  return key;
}

// The part after an abbreviation before a dash ("Vos - Input Offset
// Voltage"), or nothing when the header has no such part.
std::optional<std::string_view> AfterDash(std::string_view header) {
  size_t dash = header.find(" - ");
  if (dash == std::string_view::npos) return std::nullopt;
  // An abbreviation is one short word: "Vos", "GBP", "CMRR", not "Current".
  std::vector<std::string> before = Words(header.substr(0, dash));
  if (before.size() != 1 || before.front().size() > 4) return std::nullopt;
  return header.substr(dash + 3);
}

const std::map<std::string, ColumnMeaning>& KeyTable() {
  static const std::map<std::string, ColumnMeaning> table = [] {
    std::map<std::string, ColumnMeaning> t;
    for (const KnownHeader& k : KnownHeaders()) {
      t.emplace(HeaderKey(k.header), k.meaning);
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
      int rank = static_cast<int>(h.size());
      h.push_back({header, {target, parameter, rank, Side::Either, ""}});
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

ColumnMeaning MatchHeader(std::string_view header) {
  const auto& table = KeyTable();
  std::string condition;
  auto found = table.find(Joined(Words(header, &condition)));
  if (found == table.end()) {
    auto rest = AfterDash(header);
    if (!rest) return {};
    found = table.find(Joined(Words(*rest, &condition)));
    if (found == table.end()) return {};
  }
  ColumnMeaning m = found->second;
  m.condition = condition;
  return m;
}

std::optional<ColumnMeaning> MeaningOfColumnName(std::string_view name) {
  if (name == "-") return ColumnMeaning{};
  for (const NamedMeaning& n : kNamed)
    if (n.name == name) return ColumnMeaning{n.target, ParameterId::DataBookPage, -1, n.side, ""};
  for (const auto& p : database::ParameterCatalogue()) {
    if (p.source != database::ValueSource::Dictionary || p.id == ParameterId::DataBookPage)
      continue;
    if (p.name != name) continue;
    return ColumnMeaning{T::Value, p.id, -1, Side::Either, ""};
  }
  return std::nullopt;
}

std::string MapNames() {
  std::string names;
  for (const NamedMeaning& n : kNamed)
    names += std::string(names.empty() ? "" : ", ") + std::string(n.name);
  for (const auto& p : database::ParameterCatalogue())
    if (p.source == database::ValueSource::Dictionary && p.id != ParameterId::DataBookPage)
      names += ", " + std::string(p.name);
  return names + ", or - for none";
}

std::string MeaningName(const ColumnMeaning& m) {
  switch (m.target) {
    case T::Ignored:
      return "-";
    case T::PartNumber:
      return "Name, DataBookPage";
    case T::Manufacturer:
      return "(maker)";
    case T::Temperature:
      return "TemperatureMin, TemperatureMax";
    case T::TemperatureMin:
      return "TemperatureMin";
    case T::TemperatureMax:
      return "TemperatureMax";
    case T::SingleSupply:
      return "VccSingleMin, VccSingleMax";
    case T::DualSupply:
      return "VccDualMin, VccDualMax";
    case T::Supply:
      return "VccSingle or VccDual, by sign";
    case T::SupplyMin:
      return "VccSingleMin or VccDualMin";
    case T::SupplyMax:
      return "VccSingleMax or VccDualMax";
    case T::Value:
      return std::string(database::Parameter(m.parameter).name);
    case T::Noise:
      return "Noise10Hz, Noise10kHz, NoiseConditions";
    case T::Amplifiers:
      return "AmplifiersPerPackage";
    case T::Technology:
      return "Technology";
    case T::Features:
      return "Compensation, ShortCircuitProtection, LatchUpProtection, OffsetAdjust";
  }
  return "-";
}

}  // namespace tessavar::importer
