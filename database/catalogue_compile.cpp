/*
 * Turns parsed catalogue rows into the in-memory database and turns such a database back into
 * rows. Both directions walk the same column table, so a cell's place in a row decides how it is
 * read and where it goes in the device record. Compiling takes one row at a time: texts are
 * collected by section and replaced by entry numbers, while faults are added to the diagnostics
 * and work goes on. The database is filled only when compiling added no error. The way back looks
 * the numbers up again and warns of what the text form drops.
 */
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
#include "platform/text/cp437.h"

namespace tessavar::database {
namespace {

// Counted in code page 437 characters, one byte each, as the cells hold them.
constexpr uint8_t kPhraseLength = 50;

// Fixed columns come first, then the dictionary values in the order of ParameterCatalogue, then
// the condition lists. This order is the file format itself: moving a column makes catalogues with
// the old header unreadable. A PairMaximum must directly follow its PairMinimum, because
// CompileRow takes the minimum from the cell before.
std::vector<CatalogueColumn> MakeColumns() {
  using K = ColumnKind;
  // After the name and kind come the record offset, the section and the longest text. Both halves
  // of a pair give the same offset, since one entry number stands for the two texts. The packed
  // columns carry no offset or limit here; CompileRow writes them together into two bytes.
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
    // Parameters with another source have no dictionary text to enter, so they get no column.
    if (p.source != ValueSource::Dictionary) continue;
    c.push_back({p.name, K::Value, p.recordOffset, p.section, kSectionLength[p.section]});
  }
  // Each list borrows its record offset and its limit from one parameter. VicrConditions, for
  // instance, takes both from VicrNeg25.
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

// The set is sorted, so the list comes out in byte order; an empty text, where allowed, stands
// first and is spelled out to be visible in the message.
std::string AllowedTexts(const std::set<std::string_view>& texts) {
  std::string list;
  for (auto t : texts) {
    if (!list.empty()) list += ", ";
    list += t.empty() ? std::string("(empty)") : "\"" + std::string(t) + "\"";
  }
  return list;
}

// A text that VELDRIN.ARR can hold: a carriage return would end its line and
// a Ctrl-Z the whole file.
std::string ArrTextProblem(std::string_view text) {
  // Only the first offending character is told; an empty result means the text can be stored.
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
    // Known keys are looked up before the size is tested, so a full section still hands out the
    // entries it has. Only a new key gets 0 then.
    auto it = index_.find(key);
    if (it != index_.end()) return it->second;
    if (order_.size() >= kDictionaryEntries) {
      full_ = true;
      return 0;
    }
    order_.push_back(key);
    // Taken after the push, so the first key gets 1 and 0 stays free to mean no entry.
    int index = static_cast<int>(order_.size());
    index_.emplace(key, index);
    return index;
  }
  bool full() const { return full_; }
  const std::vector<Key>& order() const { return order_; }

 private:
  // The map finds a key quickly and the vector keeps the order; the number in the map is the key's
  // place in the vector plus one, so both must grow together.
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
  // Built once, on the first call, and kept until the program ends, so callers may hold the
  // reference.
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

// The column argument counts catalogue columns from 1, and 0 means the whole row. The column
// stored in the diagnostic is a different count: the character at which the cell starts in its
// line.
Diagnostic CellMessage(std::string_view file, const CatalogueRow& row, int column,
                       std::string_view message) {
  Diagnostic d{std::string(file), row.line, 0, std::string(message)};
  const auto& columns = CatalogueColumns();
  if (column > 0) {
    // A number past the end of the table is given without a name.
    std::string name = column <= static_cast<int>(columns.size())
                           ? " (" + std::string(columns[column - 1].name) + ")"
                           : "";
    d.text = "column " + std::to_string(column) + name + ": " + d.text;
    if (column <= static_cast<int>(row.cells.size())) d.column = row.cells[column - 1].column;
  }
  return d;
}

namespace {

// Compiles the rows one by one into device records and the dictionaries,
// one function per column kind; every error is told and compiling goes on.
class CatalogueCompiler {
 public:
  CatalogueCompiler(std::string_view file, Diagnostics& d) : file_(file), d_(d) {}

  void CompileRow(size_t n, const CatalogueRow& row) {
    const auto& columns = CatalogueColumns();
    // Set before the first Error, which takes the line and the cell places from this row.
    row_ = &row;
    // Rows count from 0, so this is true for the 1001st row alone and the message comes once.
    // Later rows are still checked, but the test at the end of this function keeps them out of the
    // table.
    if (n == kMaxDevices) Error(0, "more than 1000 devices; the device table holds 1000");
    // The loop below indexes cells by column, so a row of another width cannot be read further.
    if (row.cells.size() != columns.size()) {
      Error(0, "has " + std::to_string(row.cells.size()) + " columns, the catalogue has " +
                   std::to_string(columns.size()));
      return;
    }
    DeviceRecord record;
    // Indexed by the number of the column kind. A refused text leaves its place empty; the bytes
    // are still encoded, but the error keeps the record from reaching the database.
    std::array<std::string_view, 8> packed{};
    for (size_t c = 0; c < columns.size(); ++c) {
      const CatalogueColumn& col = columns[c];
      const CatalogueCell& cell = row.cells[c];
      const int column = static_cast<int>(c + 1);
      switch (col.kind) {
        case ColumnKind::Name:
          Name(column, cell, record);
          break;
        case ColumnKind::Technology:
        case ColumnKind::Compensation:
        case ColumnKind::SupplyType:
        case ColumnKind::Amplifiers:
        case ColumnKind::ShortCircuit:
        case ColumnKind::LatchUp:
        case ColumnKind::OffsetAdjust:
          PackedText(column, col, cell, packed);
          break;
        case ColumnKind::PairMinimum:
          break;  // entered with its maximum, the next column
        case ColumnKind::PairMaximum:
          Pair(column, col, row.cells[c - 1], cell, record);
          break;
        case ColumnKind::Value:
          Value(column, col, cell, record);
          break;
        case ColumnKind::Conditions:
          ConditionList(column, col, cell, record);
          break;
      }
    }
    // The fixed indexes 1 to 7 must agree with the order of ColumnKind, because PackedText files
    // each text under the number of its kind.
    record.fields[kProcessByteOffset] = EncodeProcessByte(packed[1], packed[2], packed[3]);
    record.fields[kPackageByteOffset] =
        EncodePackageByte({packed[4], packed[5], packed[6], packed[7]});
    if (records_.size() < kMaxDevices) records_.push_back(record);
  }

  // The dictionaries in order of first appearance and the records.
  void Fill(Database& db) {
    // Cleared first, because the loop below writes only the entries in use.
    ClearDatabase(db);
    for (int k = 0; k < kSectionCount; ++k) {
      if (IsPairSection(k)) {
        const auto& order = pairs_[k].order();
        db.sectionCounts[k] = static_cast<int>(order.size());
        // Shifted by one to match IndexOf: the first text collected goes to entry 1.
        for (size_t i = 0; i < order.size(); ++i) {
          db.dictionaries[k][i + 1] = order[i].first;
          db.MaximaOf(k)[i + 1] = order[i].second;
        }
      } else {
        const auto& order = values_[k].order();
        db.sectionCounts[k] = static_cast<int>(order.size());
        for (size_t i = 0; i < order.size(); ++i) db.dictionaries[k][i + 1] = order[i];
      }
    }
    // Must follow the loop, so that it finds the dictionaries filled.
    ReadDictionaryNumbers(db);
    // The records are moved out, so Fill can serve only once per compiler. The device count is
    // taken after the table is in place.
    db.deviceTable = std::move(records_);
    db.ResetMatchList();
    db.qWord = static_cast<uint16_t>(db.DeviceCount());
  }

 private:
  void Error(int column, const std::string& message) {
    d_.errors.push_back(CellMessage(file_, *row_, column, message));
  }

  // The name is kept in the record itself and enters no section, so it is tested for length alone.
  // An empty name is accepted with length 0.
  void Name(int column, const CatalogueCell& cell, DeviceRecord& record) {
    if (cell.text.size() > kNameLength) {
      Error(column, "name " + Quoted(cell.text) + " has " + std::to_string(cell.text.size()) +
                        " characters; at most 11 fit");
      return;
    }
    record.name = cell.text;
    record.fields[kNameOffset] = static_cast<RecordField>(cell.text.size());
  }

  // One of the texts a packed field can take; encoded with the others of its
  // byte once the row is read.
  void PackedText(int column, const CatalogueColumn& col, const CatalogueCell& cell,
                  std::array<std::string_view, 8>& packed) {
    // The match is exact, including case and blanks. An empty cell passes only if the column's set
    // holds an empty text.
    const auto& allowed = Packed().texts[static_cast<int>(col.kind)];
    auto it = allowed.find(cell.text);
    if (it == allowed.end()) {
      Error(column,
            "unknown text " + Quoted(cell.text) + "; it must be one of " + AllowedTexts(allowed));
      return;
    }
    packed[static_cast<int>(col.kind)] = *it;
  }

  // A minimum and maximum, one entry of a pair section; column is the
  // maximum's, the minimum stands before it.
  void Pair(int column, const CatalogueColumn& col, const CatalogueCell& minimum,
            const CatalogueCell& maximum, DeviceRecord& record) {
    bool ok = CheckText(column - 1, minimum.text, col.maximum, "value");
    // The call stands before "&& ok" so that the maximum is checked even when the minimum has
    // failed, and both errors are told.
    ok = CheckText(column, maximum.text, col.maximum, "value") && ok;
    // With both texts empty nothing is entered. With one of them empty the pair still gets an
    // entry.
    if (!ok || (minimum.text.empty() && maximum.text.empty())) return;
    // The two texts form one key: "-55" with "125" and "-55" with "85" take two entries, although
    // the minimum is the same.
    record.fields[col.recordOffset] =
        Enter(column, col.section, std::make_pair(minimum.text, maximum.text), pairs_[col.section]);
  }

  void Value(int column, const CatalogueColumn& col, const CatalogueCell& cell,
             DeviceRecord& record) {
    // An empty cell takes no entry and leaves the field as the new record had it.
    if (!CheckText(column, cell.text, col.maximum, "value") || cell.text.empty()) return;
    record.fields[col.recordOffset] = Enter(column, col.section, cell.text, values_[col.section]);
  }

  // The count of phrases, then the entry of each.
  void ConditionList(int column, const CatalogueColumn& col, const CatalogueCell& cell,
                     DeviceRecord& record) {
    if (cell.phrases.size() > col.maximum) {
      Error(column, std::to_string(cell.phrases.size()) + " conditions; the field holds " +
                        std::to_string(col.maximum));
      return;
    }
    // Two phrases with entries 4 and 9 give the bytes 2, 4, 9 from the record offset on.
    record.fields[col.recordOffset] = static_cast<uint8_t>(cell.phrases.size());
    for (size_t i = 0; i < cell.phrases.size(); ++i) {
      const std::string& phrase = cell.phrases[i];
      // Comes from a cell such as "a||b", where nothing stands between two bars.
      if (phrase.empty()) {
        Error(column, "condition " + std::to_string(i + 1) + " is empty");
        continue;
      }
      if (!CheckText(column, phrase, kPhraseLength, "condition phrase")) continue;
      // The condition columns share one section, so a phrase used in several columns takes a
      // single entry.
      record.fields[col.recordOffset + 1 + i] =
          Enter(column, kConditionSection, phrase, values_[kConditionSection]);
    }
  }

  // Enters a text into its section and returns its entry (0 for no text).
  template <typename Key>
  uint8_t Enter(int column, int section, const Key& key, Distinct<Key>& distinct) {
    // A 256th distinct text gets 0. The flag limits the message to one per section, at the first
    // cell that did not fit. Other numbers are at most 255 and fit the byte.
    int index = distinct.IndexOf(key);
    if (distinct.full() && index == 0 && !fullReported_[section]) {
      fullReported_[section] = true;
      Error(column, "more than 255 distinct " +
                        std::string(section == kConditionSection
                                        ? "condition phrases"
                                        : "values in section " + std::to_string(section)));
    }
    return static_cast<uint8_t>(index);
  }

  // Stops at the first problem, so a text that is too long is not also tested for its characters.
  bool CheckText(int column, std::string_view text, size_t maximum, std::string_view what) {
    if (text.size() > maximum) {
      Error(column, std::string(what) + " " + Quoted(text) + " has " + std::to_string(text.size()) +
                        " characters; at most " + std::to_string(maximum) + " fit");
      return false;
    }
    std::string problem = ArrTextProblem(text);
    if (!problem.empty()) {
      Error(column, problem);
      return false;
    }
    return true;
  }

  // The compiler keeps a view and references only: the file name and the diagnostics must outlive
  // it, and the row must last through its CompileRow call.
  std::string_view file_;
  Diagnostics& d_;
  const CatalogueRow* row_ = nullptr;
  std::array<Distinct<std::string>, kSectionCount> values_;
  // Of the pair sections only; the others stay empty.
  std::array<Distinct<std::pair<std::string, std::string>>, kSectionCount> pairs_;
  std::array<bool, kSectionCount> fullReported_{};
  std::vector<DeviceRecord> records_;
};

}  // namespace

bool CompileCatalogue(const std::vector<CatalogueRow>& rows, std::string_view file, Database& db,
                      Diagnostics& d) {
  // The diagnostics may already hold errors of an earlier step, so only those added here decide.
  // On failure the database is left untouched; no rows at all compile to a database without
  // devices.
  const size_t errorsBefore = d.errors.size();
  CatalogueCompiler compiler(file, d);
  for (size_t n = 0; n < rows.size(); ++n) compiler.CompileRow(n, rows[n]);
  if (d.errors.size() != errorsBefore) return false;
  compiler.Fill(db);
  return true;
}

// Each device gives one row, in table order. Entry numbers are not kept: a later compile numbers
// the texts afresh by first appearance, so they may differ from the ones read here.
std::vector<CatalogueRow> DecompileDatabase(const Database& db, Diagnostics& d) {
  const auto& columns = CatalogueColumns();
  std::vector<CatalogueRow> rows;
  // One flag for each dictionary entry, set when a device refers to it, to count the unused ones
  // at the end.
  std::array<std::vector<bool>, kSectionCount> used;
  for (int k = 0; k < kSectionCount; ++k) used[k].assign(db.dictionaries[k].size(), false);
  auto warn = [&](int device, const std::string& message) {
    d.warnings.push_back({"", 0, 0, "device " + std::to_string(device) + ": " + message});
  };

  for (int n = 1; n <= db.DeviceCount(); ++n) {
    const DeviceRecord& record = db.Device(n);
    const auto& bytes = record.fields;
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
          RecordField index = bytes[col.recordOffset];
          // A number beyond the dictionary leaves the cell empty instead of reading past the end.
          if (index >= used[col.section].size()) break;
          used[col.section][index] = true;
          if (col.kind == ColumnKind::PairMaximum)
            cell.text = db.MaximaOf(col.section)[index];
          else
            cell.text = db.dictionaries[col.section][index];
          break;
        }
        case ColumnKind::Conditions: {
          if (bytes[col.recordOffset] > col.maximum)
            warn(n, std::string(col.name) + " length " + std::to_string(bytes[col.recordOffset]) +
                        " read as " + std::to_string(col.maximum));
          for (RecordField index : record.ShortText(col.recordOffset, col.maximum)) {
            // Marked before the phrase is looked at, so an entry without text is not reported a
            // second time as unused.
            if (index < used[kConditionSection].size()) used[kConditionSection][index] = true;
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
    // Starts at 1 because entry 0 stands for no text. The second bound guards against a section
    // count larger than its dictionary.
    for (int i = 1; i <= db.sectionCounts[k] && i < static_cast<int>(used[k].size()); ++i)
      unused += used[k][i] ? 0 : 1;
    if (unused > 0)
      d.warnings.push_back({"", 0, 0,
                            "section " + std::to_string(k) + ": " + std::to_string(unused) +
                                " of its entries are used by no device; the text form drops them"});
  }
  return rows;
}

}  // namespace tessavar::database
