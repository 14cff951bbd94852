#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>

#include "database/catalogue.h"
#include "database/database_files.h"
#include "database/lookups.h"
#include "database/packed_fields.h"
#include "database/parameters.h"
#include "platform/cp437.h"

namespace tessavar::database {
namespace {

constexpr uint8_t kPhraseLength = 50;

std::vector<CatalogueColumn> MakeColumns() {
  using K = ColumnKind;
  std::vector<CatalogueColumn> c = {
      {"Name", K::Name, kNameOffset, -1, kNameLength},
      {"Technology", K::Technology, 0, -1, 0},
      {"Compensation", K::Compensation, 0, -1, 0},
      {"SupplyType", K::SupplyType, 0, -1, 0},
      {"AmplifiersPerPackage", K::Amplifiers, 0, -1, 0},
      {"ShortCircuitProtection", K::ShortCircuit, 0, -1, 0},
      {"LatchUpProtection", K::LatchUp, 0, -1, 0},
      {"OffsetAdjust", K::OffsetAdjust, 0, -1, 0},
      {"TemperatureMin", K::PairMinimum, 14, kTemperatureSection, 3},
      {"TemperatureMax", K::PairMaximum, 14, kTemperatureSection, 3},
      {"VccDualMin", K::Value, kDualMinimumOffset, kDualMinimumSection, 3},
      {"VccDualMax", K::Value, kDualMaximumOffset, kDualMaximumSection, 3},
      {"VccSingleMin", K::PairMinimum, 16, kSingleSupplySection, 3},
      {"VccSingleMax", K::PairMaximum, 16, kSingleSupplySection, 3},
  };
  for (const auto& p : ParameterCatalogue()) {
    if (p.source != ValueSource::Dictionary) continue;
    c.push_back({p.name, K::Value, p.recordOffset, p.section, kSectionLength[p.section]});
  }
  const std::pair<std::string_view, ParameterId> lists[] = {
      {"VioConditions", ParameterId::VioMax25},
      {"AlphaVioConditions", ParameterId::AlphaVio},
      {"DriftConditions", ParameterId::OffsetDrift},
      {"IioConditions", ParameterId::IioTyp25},
      {"IibConditions", ParameterId::IibTyp25},
      {"VicrConditions", ParameterId::VicrNeg25},
      {"AvdConditions", ParameterId::AvdMin25},
      {"CmrrConditions", ParameterId::CmrrMin25},
      {"IosConditions", ParameterId::Ios25},
      {"IccConditions", ParameterId::IccMax25},
      {"BandwidthConditions", ParameterId::Bandwidth25},
      {"SlewRateConditions", ParameterId::SlewRatePos25},
      {"NoiseConditions", ParameterId::Noise10Hz},
  };
  for (auto [name, id] : lists) {
    const auto& p = Parameter(id);
    c.push_back({name, K::Conditions, p.conditionOffset, kConditionSection, p.conditionMaximum});
  }
  return c;
}

// The texts each packed field can take, read off the decoder so that the two
// can never disagree, and the byte that gives each combination: the lowest
// such byte, and for the process byte one with bits 0-1 clear.
struct PackedTexts {
  std::vector<std::set<std::string_view>> texts;  // per packed column kind
  std::map<std::array<std::string_view, 3>, uint8_t> processBytes;
  std::map<std::array<std::string_view, 4>, uint8_t> packageBytes;
  PackedTexts() : texts(8) {
    for (int v = 0; v < 256; ++v) {
      auto p = DecodeProcessByte(static_cast<uint8_t>(v));
      auto k = DecodePackageByte(static_cast<uint8_t>(v));
      texts[1].insert(p.technology);
      texts[2].insert(p.compensation);
      texts[3].insert(p.supplyType);
      texts[4].insert(k.amplifiersPerPackage);
      texts[5].insert(k.shortCircuitProtection);
      texts[6].insert(k.latchUpProtection);
      texts[7].insert(k.offsetAdjust);
      if (v % 4 == 0)
        processBytes.emplace(std::array{p.technology, p.compensation, p.supplyType},
                             static_cast<uint8_t>(v));
      packageBytes.emplace(std::array{k.amplifiersPerPackage, k.shortCircuitProtection,
                                      k.latchUpProtection, k.offsetAdjust},
                           static_cast<uint8_t>(v));
    }
  }
};

const PackedTexts& Packed() {
  static const PackedTexts texts;
  return texts;
}

std::string AllowedTexts(const std::set<std::string_view>& texts) {
  std::string list;
  for (auto t : texts) {
    if (!list.empty()) list += ", ";
    list += t.empty() ? std::string("(empty)") : "\"" + std::string(t) + "\"";
  }
  return list;
}

// The byte with bits 0-1 clear that decodes to these texts.
uint8_t EncodeProcessByte(std::string_view technology, std::string_view compensation,
                          std::string_view supply) {
  const auto& bytes = Packed().processBytes;
  auto it = bytes.find({technology, compensation, supply});
  return it == bytes.end() ? 0 : it->second;
}

uint8_t EncodePackageByte(const std::array<std::string_view, 4>& texts) {
  const auto& bytes = Packed().packageBytes;
  auto it = bytes.find(texts);
  return it == bytes.end() ? 0 : it->second;
}

// A text that VELDRIN.ARR can hold: a carriage return would end its line and
// a Ctrl-Z the whole file.
std::string ArrTextProblem(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    auto b = static_cast<uint8_t>(text[i]);
    if (b == 13)
      return "character " + std::to_string(i + 1) +
             " is code 13 (\xE2\x99\xAA), which would end the line in VELDRIN.ARR";
    if (b == 26)
      return "character " + std::to_string(i + 1) +
             " is code 26 (\xE2\x86\x92), which would end the text of VELDRIN.ARR";
  }
  return {};
}

// Distinct texts of one section in order of first appearance.
template <typename Key>
class Distinct {
 public:
  // The entry of the key (1..255), adding it if new; 0 when the section is
  // full.
  int IndexOf(const Key& key) {
    auto it = index_.find(key);
    if (it != index_.end()) return it->second;
    if (order_.size() >= kDictionaryEntries) {
      full_ = true;
      return 0;
    }
    order_.push_back(key);
    int index = static_cast<int>(order_.size());
    index_.emplace(key, index);
    return index;
  }
  bool full() const { return full_; }
  const std::vector<Key>& order() const { return order_; }

 private:
  std::map<Key, int> index_;
  std::vector<Key> order_;
  bool full_ = false;
};

// Messages are UTF-8, like the source files.
std::string Quoted(std::string_view cp437) {
  return "\"" + platform::Cp437ToUtf8(cp437) + "\"";
}

}  // namespace

const std::vector<CatalogueColumn>& CatalogueColumns() {
  static const std::vector<CatalogueColumn> columns = MakeColumns();
  return columns;
}

std::string FormatDiagnostic(const Diagnostic& d, std::string_view severity) {
  std::string text;
  if (!d.file.empty()) {
    text = d.file;
    if (d.line > 0) text += ":" + std::to_string(d.line);
    if (d.line > 0 && d.column > 0) text += ":" + std::to_string(d.column);
    text += ": ";
  }
  return text + std::string(severity) + ": " + d.text;
}

Diagnostic CellMessage(std::string_view file, const CatalogueRow& row, int column,
                       std::string_view message) {
  Diagnostic d{std::string(file), row.line, 0, std::string(message)};
  const auto& columns = CatalogueColumns();
  if (column > 0) {
    std::string name = column <= static_cast<int>(columns.size())
                           ? " (" + std::string(columns[column - 1].name) + ")"
                           : "";
    d.text = "column " + std::to_string(column) + name + ": " + d.text;
    if (column <= static_cast<int>(row.cells.size())) d.column = row.cells[column - 1].column;
  }
  return d;
}

bool CompileCatalogue(const std::vector<CatalogueRow>& rows, std::string_view file, Database& db,
                      Diagnostics& d) {
  const auto& columns = CatalogueColumns();
  const size_t errorsBefore = d.errors.size();
  std::array<Distinct<std::string>, kSectionCount> values;
  std::array<Distinct<std::pair<std::string, std::string>>, 2> pairs;
  std::array<bool, kSectionCount> fullReported{};
  std::vector<DeviceRecord> records;

  for (size_t n = 0; n < rows.size(); ++n) {
    const CatalogueRow& row = rows[n];
    auto error = [&](int column, const std::string& message) {
      d.errors.push_back(CellMessage(file, row, column, message));
    };
    if (n == kMaxDevices) error(0, "more than 1000 devices; the device table holds 1000");
    if (row.cells.size() != columns.size()) {
      error(0, "has " + std::to_string(row.cells.size()) + " columns, the catalogue has " +
                   std::to_string(columns.size()));
      continue;
    }
    DeviceRecord record;
    auto& bytes = record.bytes;
    std::array<std::string_view, 8> packed{};
    // Enters a text into its section and returns its entry (0 for no text).
    auto enter = [&](int column, int section, const auto& key, auto& distinct) -> uint8_t {
      int index = distinct.IndexOf(key);
      if (distinct.full() && index == 0 && !fullReported[section]) {
        fullReported[section] = true;
        error(column, "more than 255 distinct " +
                          std::string(section == kConditionSection
                                          ? "condition phrases"
                                          : "values in section " + std::to_string(section)));
      }
      return static_cast<uint8_t>(index);
    };
    auto checkText = [&](int column, std::string_view text, size_t maximum,
                         std::string_view what) -> bool {
      if (text.size() > maximum) {
        error(column, std::string(what) + " " + Quoted(text) + " has " +
                          std::to_string(text.size()) + " characters; at most " +
                          std::to_string(maximum) + " fit");
        return false;
      }
      std::string problem = ArrTextProblem(text);
      if (!problem.empty()) {
        error(column, problem);
        return false;
      }
      return true;
    };

    for (size_t c = 0; c < columns.size(); ++c) {
      const CatalogueColumn& col = columns[c];
      const CatalogueCell& cell = row.cells[c];
      const int column = static_cast<int>(c + 1);
      switch (col.kind) {
        case ColumnKind::Name:
          if (cell.text.size() > kNameLength) {
            error(column, "name " + Quoted(cell.text) + " has " + std::to_string(cell.text.size()) +
                              " characters; at most 11 fit");
            break;
          }
          bytes[kNameOffset] = static_cast<uint8_t>(cell.text.size());
          std::copy(cell.text.begin(), cell.text.end(), bytes.begin() + kNameOffset + 1);
          break;
        case ColumnKind::Technology:
        case ColumnKind::Compensation:
        case ColumnKind::SupplyType:
        case ColumnKind::Amplifiers:
        case ColumnKind::ShortCircuit:
        case ColumnKind::LatchUp:
        case ColumnKind::OffsetAdjust: {
          const auto& allowed = Packed().texts[static_cast<int>(col.kind)];
          auto it = allowed.find(cell.text);
          if (it == allowed.end()) {
            error(column, "unknown text " + Quoted(cell.text) + "; it must be one of " +
                              AllowedTexts(allowed));
            break;
          }
          packed[static_cast<int>(col.kind)] = *it;
          break;
        }
        case ColumnKind::PairMinimum:
          break;  // entered with its maximum, the next column
        case ColumnKind::PairMaximum: {
          const CatalogueCell& minimum = row.cells[c - 1];
          bool ok = checkText(column - 1, minimum.text, col.maximum, "value");
          ok = checkText(column, cell.text, col.maximum, "value") && ok;
          if (!ok || (minimum.text.empty() && cell.text.empty())) break;
          int slot = col.section == kTemperatureSection ? 0 : 1;
          bytes[col.recordOffset] =
              enter(column, col.section, std::make_pair(minimum.text, cell.text), pairs[slot]);
          break;
        }
        case ColumnKind::Value:
          if (!checkText(column, cell.text, col.maximum, "value") || cell.text.empty()) break;
          bytes[col.recordOffset] = enter(column, col.section, cell.text, values[col.section]);
          break;
        case ColumnKind::Conditions: {
          if (cell.phrases.size() > col.maximum) {
            error(column, std::to_string(cell.phrases.size()) + " conditions; the field holds " +
                              std::to_string(col.maximum));
            break;
          }
          bytes[col.recordOffset] = static_cast<uint8_t>(cell.phrases.size());
          for (size_t i = 0; i < cell.phrases.size(); ++i) {
            const std::string& phrase = cell.phrases[i];
            if (phrase.empty()) {
              error(column, "condition " + std::to_string(i + 1) + " is empty");
              continue;
            }
            if (!checkText(column, phrase, kPhraseLength, "condition phrase")) continue;
            bytes[col.recordOffset + 1 + i] =
                enter(column, kConditionSection, phrase, values[kConditionSection]);
          }
          break;
        }
      }
    }
    bytes[kProcessByteOffset] = EncodeProcessByte(packed[1], packed[2], packed[3]);
    bytes[kPackageByteOffset] = EncodePackageByte({packed[4], packed[5], packed[6], packed[7]});
    if (records.size() < kMaxDevices) records.push_back(record);
  }
  if (d.errors.size() != errorsBefore) return false;

  ClearDatabase(db);
  for (int k = 0; k < kSectionCount; ++k) {
    if (k == kTemperatureSection || k == kSingleSupplySection) {
      const auto& order = pairs[k == kTemperatureSection ? 0 : 1].order();
      db.SectionCounts[k] = static_cast<uint8_t>(order.size());
      for (size_t i = 0; i < order.size(); ++i) {
        db.Dictionaries[k][i + 1] = order[i].first;
        db.PairMaxima[k == kTemperatureSection ? 0 : 1][i + 1] = order[i].second;
      }
    } else {
      const auto& order = values[k].order();
      db.SectionCounts[k] = static_cast<uint8_t>(order.size());
      for (size_t i = 0; i < order.size(); ++i) db.Dictionaries[k][i + 1] = order[i];
    }
  }
  ReadDictionaryNumbers(db);
  db.DeviceTable = std::move(records);
  db.DeviceCount = static_cast<int16_t>(db.DeviceTable.size());
  db.QWord = static_cast<uint16_t>(db.DeviceCount);
  return true;
}

std::vector<CatalogueRow> DecompileDatabase(const Database& db, Diagnostics& d) {
  const auto& columns = CatalogueColumns();
  std::vector<CatalogueRow> rows;
  std::array<std::vector<bool>, kSectionCount> used;
  for (auto& u : used) u.assign(kDictionaryEntries + 1, false);
  auto warn = [&](int device, const std::string& message) {
    d.warnings.push_back({"", 0, 0, "device " + std::to_string(device) + ": " + message});
  };

  for (int n = 1; n <= db.DeviceCount; ++n) {
    const DeviceRecord& record = db.Device(n);
    const auto& bytes = record.bytes;
    CatalogueRow row;
    row.line = n + 1;
    row.cells.resize(columns.size());
    const ProcessTexts process = DecodeProcessByte(record.ProcessByte());
    const PackageTexts package = DecodePackageByte(record.PackageByte());
    if (record.ProcessByte() & 0x03)
      warn(n, "bits 0-1 of the process byte are set; the text form does not keep them");
    if (bytes[kNameOffset] > kNameLength)
      warn(n, "name length " + std::to_string(bytes[kNameOffset]) + " read as 11");

    for (size_t c = 0; c < columns.size(); ++c) {
      const CatalogueColumn& col = columns[c];
      CatalogueCell& cell = row.cells[c];
      switch (col.kind) {
        case ColumnKind::Name:
          cell.text = record.DeviceName();
          break;
        case ColumnKind::Technology:
          cell.text = process.technology;
          break;
        case ColumnKind::Compensation:
          cell.text = process.compensation;
          break;
        case ColumnKind::SupplyType:
          cell.text = process.supplyType;
          break;
        case ColumnKind::Amplifiers:
          cell.text = package.amplifiersPerPackage;
          break;
        case ColumnKind::ShortCircuit:
          cell.text = package.shortCircuitProtection;
          break;
        case ColumnKind::LatchUp:
          cell.text = package.latchUpProtection;
          break;
        case ColumnKind::OffsetAdjust:
          cell.text = package.offsetAdjust;
          break;
        case ColumnKind::PairMinimum:
        case ColumnKind::PairMaximum:
        case ColumnKind::Value: {
          uint8_t index = bytes[col.recordOffset];
          used[col.section][index] = true;
          if (col.kind == ColumnKind::PairMaximum)
            cell.text = db.PairMaxima[col.section == kTemperatureSection ? 0 : 1][index];
          else
            cell.text = db.Dictionaries[col.section][index];
          break;
        }
        case ColumnKind::Conditions: {
          if (bytes[col.recordOffset] > col.maximum)
            warn(n, std::string(col.name) + " length " + std::to_string(bytes[col.recordOffset]) +
                        " read as " + std::to_string(col.maximum));
          for (char ch : record.ShortText(col.recordOffset, col.maximum)) {
            auto index = static_cast<uint8_t>(ch);
            used[kConditionSection][index] = true;
            std::string_view phrase = ConditionPhrase(db, index);
            if (phrase.empty()) {
              warn(n, std::string(col.name) + " names condition " + std::to_string(index) +
                          ", which has no text; left out");
              continue;
            }
            cell.phrases.emplace_back(phrase);
          }
          break;
        }
      }
    }
    rows.push_back(std::move(row));
  }
  for (int k = 0; k < kSectionCount; ++k) {
    int unused = 0;
    for (int i = 1; i <= db.SectionCounts[k]; ++i) unused += used[k][i] ? 0 : 1;
    if (unused > 0)
      d.warnings.push_back({"", 0, 0,
                            "section " + std::to_string(k) + ": " + std::to_string(unused) +
                                " of its entries are used by no device; the text form drops them"});
  }
  return rows;
}

}  // namespace tessavar::database
