#include "catalogue_file/catalogue_loading.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <variant>

#include "catalogue_file/catalogue_schema.h"
#include "catalogue_file/catalogue_sqlite.h"
#include "database/catalogue.h"
#include "database/catalogue_text.h"
#include "database/decimal_text.h"
#include "database/device_names.h"
#include "database/file_names.h"
#include "database/packed_fields.h"
#include "database/parameters.h"
#include "platform/text/cp437.h"

namespace tessavar::catalogue_file {
namespace {

using database::ColumnKind;
using database::Database;
using database::DeviceRecord;
using database::ParameterId;
using database::RecordField;
using database::SafeSide;
using database::ValueNumber;

constexpr size_t kPhraseLength = 50;
constexpr size_t kPageLength = 20;

// A UTF-8 text in code page 437; a character the code page lacks reads "?".
std::string Cp437Of(std::string_view utf8) {
  // Plain ASCII, as most texts are, is the same in both.
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; }))
    return std::string(utf8);
  if (auto text = platform::Utf8ToCp437(utf8)) return *text;
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      out += static_cast<char>(byte);
    } else if ((byte & 0xC0) != 0x80) {
      size_t length = (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : 4;
      auto one = platform::Utf8ToCp437(utf8.substr(i, length));
      out += one && one->size() == 1 ? *one : "?";
    }
  }
  return out;
}

// A text cut to a field, with "»" where it was cut.
std::string CutText(std::string text, size_t length) {
  if (text.size() > length) text = text.substr(0, length - 1) + database::kCutMark;
  return text;
}

const std::string* TextOf(const CatalogueValue& v) {
  return std::get_if<std::string>(&v);
}
std::optional<double> FigureOf(const CatalogueValue& v) {
  if (const auto* x = std::get_if<double>(&v)) return *x;
  if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  return std::nullopt;
}
std::optional<int64_t> WholeOf(const CatalogueValue& v) {
  if (const auto* i = std::get_if<int64_t>(&v)) return *i;
  return std::nullopt;
}
int8_t FlagOf(const CatalogueValue& v) {
  auto n = WholeOf(v);
  return n ? static_cast<int8_t>(*n != 0) : int8_t{-1};
}
std::string_view FlagText(const CatalogueValue& v) {
  int8_t flag = FlagOf(v);
  return flag < 0 ? "NA" : flag ? "YES" : "NO";
}

// The side a display text may round to, so that a figure never looks better
// than it is.
SafeSide DisplaySide(ParameterId id, bool maximumEnd) {
  switch (database::Parameter(id).better) {
    case database::Better::Lower:
      return SafeSide::Away;
    case database::Better::Higher:
      return SafeSide::Toward;
    case database::Better::Wider:
      return maximumEnd ? SafeSide::Down : SafeSide::Up;
    case database::Better::Neither:
      break;
  }
  return SafeSide::Nearest;
}

// The parameter served by a record offset (for VccDual, either end's).
ParameterId ParameterAtOffset(int offset) {
  if (offset == database::kDualMaximumOffset) return ParameterId::VccDual;
  for (const auto& p : database::ParameterCatalogue())
    if (p.section >= 0 && p.recordOffset == offset) return p.id;
  return ParameterId::DataBookPage;
}

using PairKey = std::pair<std::optional<double>, std::optional<double>>;

// Hashes for the dictionaries' lookups: a figure hashes as the standard
// library hashes it (0 and -0 alike, as they compare equal); a text by its
// characters, looked up without a copy.
struct PairHash {
  size_t operator()(const PairKey& key) const {
    auto one = [](const std::optional<double>& x) { return x ? std::hash<double>{}(*x) : 1; };
    return one(key.first) * 0x9E3779B97F4A7C15ULL ^ one(key.second);
  }
};
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
template <typename Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

// The catalogue database's columns that the filler reads by name, found once.
struct Places {
  int technology = ColumnIndex("Technology"), vccSingleMin = ColumnIndex("VccSingleMin"),
      vccSingleMax = ColumnIndex("VccSingleMax"), vccDualMin = ColumnIndex("VccDualMin"),
      vccDualMax = ColumnIndex("VccDualMax"), measuredSupply = ColumnIndex("MeasuredSupply"),
      compensation = ColumnIndex("Compensation"), amplifiers = ColumnIndex("AmplifiersPerPackage"),
      shortCircuit = ColumnIndex("ShortCircuitProtection"),
      latchUp = ColumnIndex("LatchUpProtection"), offsetAdjust = ColumnIndex("OffsetAdjust"),
      maker = ColumnIndex("Maker"), package = ColumnIndex("Package"),
      datasheet = ColumnIndex("DatasheetUrl"), sourcePartNumber = ColumnIndex("SourcePartNumber"),
      railToRailInput = ColumnIndex("RailToRailInput"),
      railToRailOutput = ColumnIndex("RailToRailOutput"), noise1kHz = ColumnIndex("Noise1kHz");
};

// Fills the model one row at a time, as the rows are read.
class Filler : public CatalogueRows {
 public:
  explicit Filler(Database& db) : db_(db) {
    db_ = Database::Unfilled();
    db_.format = database::DatabaseFormat::Catalogue;
    const auto& columns = database::CatalogueColumns();
    for (size_t c = 0; c < columns.size(); ++c) {
      // the catalogue database's column of each classic column
      int place = ColumnIndex(columns[c].name == "Name"         ? "PartNumber"
                              : columns[c].name == "SupplyType" ? "MeasuredSupply"
                                                                : columns[c].name);
      if (place >= 0) read_.push_back({&columns[c], place});
    }
  }

  void Expect(size_t devices) override {
    db_.deviceTable.reserve(devices);
    db_.facts.reserve(devices);
  }

  std::string Take(const CatalogueRecord& row) override {
    record_ = &row;
    DeviceRecord& record = db_.deviceTable.emplace_back();
    partNumber_ = {};
    for (const auto& [column, place] : read_) Column(*column, place, record);
    Packed(record);
    db_.facts.push_back(Facts());
    return error_;
  }

  // Once every row is in: the counts, the search's columns and the match
  // list.
  std::string Finish() {
    // What only the reading needed goes before the columns are made, so
    // that the two are never held at once (the start-up's peak).
    names_ = {};
    figures_ = {};
    texts_ = {};
    pairs_ = {};
    conditions_ = {};
    db_.fieldColumns.Build(db_);
    for (int k = 0; k < database::kSectionCount; ++k)
      db_.sectionCounts[k] = static_cast<int>(db_.dictionaries[k].size()) - 1;
    db_.qWord = static_cast<uint16_t>(std::min<size_t>(db_.deviceTable.size(), 0xFFFF));
    db_.factTexts.Seal();
    db_.ResetMatchList();
    return error_;
  }

 private:
  const CatalogueValue& At(int place) const {
    static const CatalogueValue kNull;
    return place < 0 ? kNull : (*record_)[place];
  }

  void Column(const database::CatalogueColumn& c, int place, DeviceRecord& record) {
    const CatalogueValue& v = (*record_)[place];
    switch (c.kind) {
      case ColumnKind::Name: {
        const std::string* text = TextOf(v);
        std::string part = text ? Cp437Of(*text) : std::string();
        record.name = names_.For(part);
        partNumber_ = part != record.DeviceName() ? db_.factTexts.Add(part) : database::TextSpan{};
        break;
      }
      case ColumnKind::PairMinimum:
        break;  // entered with its maximum, the next column
      case ColumnKind::PairMaximum: {
        const CatalogueValue& minimum = (*record_)[place - 1];
        PairKey key{FigureOf(minimum), FigureOf(v)};
        if (key.first || key.second) record.fields[c.recordOffset] = EnterPair(c, key);
        break;
      }
      case ColumnKind::Value:
        if (const std::string* text = TextOf(v)) {
          record.fields[c.recordOffset] =
              EnterText(c.section, CutText(Cp437Of(*text), kPageLength));
        } else if (auto x = FigureOf(v)) {
          record.fields[c.recordOffset] =
              EnterFigure(c.section, *x,
                          DisplaySide(ParameterAtOffset(c.recordOffset),
                                      c.recordOffset == database::kDualMaximumOffset));
        }
        break;
      case ColumnKind::Conditions:
        if (const std::string* text = TextOf(v)) Conditions(c, place, *text, record);
        break;
      default:
        break;  // the packed fields, read together
    }
  }

  // A column's phrases; each distinct text of a column is split and entered
  // once (the column's own maximum says how many phrases it keeps).
  void Conditions(const database::CatalogueColumn& c, int place, const std::string& phrases,
                  DeviceRecord& record) {
    auto& known = conditions_[place];
    auto found = known.find(phrases);
    if (found == known.end()) {
      std::vector<RecordField> entries;
      for (std::string_view line : database::SplitLines(phrases)) {
        if (line.empty() || static_cast<int>(entries.size()) == c.maximum) continue;
        entries.push_back(
            EnterText(database::kConditionSection, CutText(Cp437Of(line), kPhraseLength)));
      }
      found = known.emplace(phrases, std::move(entries)).first;
    }
    const std::vector<RecordField>& entries = found->second;
    std::copy(entries.begin(), entries.end(), record.fields.begin() + c.recordOffset + 1);
    record.fields[c.recordOffset] = static_cast<RecordField>(entries.size());
  }

  // The two packed bytes. The supply type says which ranges the device has:
  // both give "SINGL/DUAL" or "DUAL/SINGL" by the supply it was measured
  // with; a device with neither is kept as measured (the search asks the
  // ranges themselves).
  void Packed(DeviceRecord& record) {
    const auto& texts = database::Packed().texts;
    std::string_view technology;
    if (const std::string* t = TextOf(At(places_.technology))) {
      std::string upper = Cp437Of(*t);
      for (char& ch : upper)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
      auto known = texts[1].find(upper);
      if (known != texts[1].end()) technology = *known;
    }
    const bool single = FigureOf(At(places_.vccSingleMin)) || FigureOf(At(places_.vccSingleMax));
    const bool dual = FigureOf(At(places_.vccDualMin)) || FigureOf(At(places_.vccDualMax));
    const std::string* measured = TextOf(At(places_.measuredSupply));
    const bool measuredDual = measured ? *measured == "DUAL" : dual && !single;
    std::string_view supply = single && dual ? (measuredDual ? "DUAL/SINGL" : "SINGL/DUAL")
                              : dual         ? "DUAL"
                                             : "SINGLE";
    std::string_view compensation = FlagOf(At(places_.compensation)) == 1 ? "YES" : "NO";
    record.fields[database::kProcessByteOffset] =
        database::EncodeProcessByte(technology, compensation, supply);
    std::string_view amplifiers;
    if (auto n = WholeOf(At(places_.amplifiers)))
      amplifiers = *n == 1 ? "SING" : *n == 2 ? "DUAL" : *n == 4 ? "QUAD" : "";
    record.fields[database::kPackageByteOffset] = database::EncodePackageByte(
        {amplifiers, FlagText(At(places_.shortCircuit)), FlagText(At(places_.latchUp)),
         FlagText(At(places_.offsetAdjust))});
  }

  database::DeviceFacts Facts() {
    database::FactTexts& texts = db_.factTexts;
    database::DeviceFacts f;
    auto text = [&](int place) {
      const std::string* t = TextOf(At(place));
      return t ? Cp437Of(*t) : std::string();
    };
    f.maker = texts.Shared(text(places_.maker));
    f.package = texts.Shared(text(places_.package));
    f.technology = texts.Shared(text(places_.technology));
    // A family's devices follow one another and share their data sheet.
    std::string datasheet = text(places_.datasheet);
    f.datasheet = texts.Text(datasheet_) == datasheet ? datasheet_ : texts.Add(datasheet);
    datasheet_ = f.datasheet;
    f.sourcePartNumber = texts.Add(text(places_.sourcePartNumber));
    f.partNumber = partNumber_;
    if (texts.Full() && error_.empty())
      error_ = "more than 65535 distinct makers, packages and technologies, or 4 GiB of texts";
    f.railToRailInput = FlagOf(At(places_.railToRailInput));
    f.railToRailOutput = FlagOf(At(places_.railToRailOutput));
    f.compensated = FlagOf(At(places_.compensation));
    if (auto n = WholeOf(At(places_.amplifiers))) f.amplifiers = static_cast<int>(*n);
    if (auto x = FigureOf(At(places_.noise1kHz))) f.noise1kHz = ValueNumber::OfNumber(*x);
    return f;
  }

  // A new entry of a section; 0 (and the error told) when it is full.
  RecordField NewEntry(int section) {
    size_t index = db_.dictionaries[section].size();
    if (index > static_cast<size_t>(database::kMaxEntries)) {
      if (error_.empty())
        error_ = "more than " + std::to_string(database::kMaxEntries) +
                 " distinct values in section " + std::to_string(section);
      return 0;
    }
    return static_cast<RecordField>(index);
  }

  RecordField EnterFigure(int section, double x, SafeSide side) {
    auto [it, added] = figures_[section].try_emplace(x, 0);
    if (!added) return it->second;
    RecordField index = NewEntry(section);
    if (index == 0) return 0;
    db_.dictionaries[section].push_back(
        database::FieldText(x, database::kSectionLength[section], side));
    db_.numbers[section].push_back(ValueNumber::OfNumber(x));
    return it->second = index;
  }

  RecordField EnterText(int section, std::string text) {
    auto [it, added] = texts_[section].try_emplace(text, 0);
    if (!added) return it->second;
    RecordField index = NewEntry(section);
    if (index == 0) return 0;
    db_.numbers[section].push_back(ValueNumber::Of(text));
    db_.dictionaries[section].push_back(std::move(text));
    return it->second = index;
  }

  RecordField EnterPair(const database::CatalogueColumn& c, const PairKey& key) {
    auto [it, added] = pairs_[c.section].try_emplace(key, 0);
    if (!added) return it->second;
    RecordField index = NewEntry(c.section);
    if (index == 0) return 0;
    const ParameterId id = ParameterAtOffset(c.recordOffset);
    const size_t width = database::kSectionLength[c.section];
    auto end = [&](const std::optional<double>& x, bool maximum) {
      return x ? database::FieldText(*x, width, DisplaySide(id, maximum)) : std::string();
    };
    db_.dictionaries[c.section].push_back(end(key.first, false));
    db_.MaximaOf(c.section).push_back(end(key.second, true));
    db_.numbers[c.section].push_back(key.first ? ValueNumber::OfNumber(*key.first) : ValueNumber{});
    db_.MaximumNumbersOf(c.section).push_back(key.second ? ValueNumber::OfNumber(*key.second)
                                                         : ValueNumber{});
    return it->second = index;
  }

  Database& db_;
  const Places places_;
  // The classic columns filled, each with its place in a row.
  std::vector<std::pair<const database::CatalogueColumn*, int>> read_;
  const CatalogueRecord* record_ = nullptr;
  database::ShownNames names_;
  // The row's full part number where the shown name is cut; the last data
  // sheet link kept.
  database::TextSpan partNumber_, datasheet_;
  std::array<std::unordered_map<double, RecordField>, database::kSectionCount> figures_;
  std::array<TextMap<RecordField>, database::kSectionCount> texts_;
  std::array<std::unordered_map<PairKey, RecordField, PairHash>, database::kSectionCount> pairs_;
  // By a row's place: the entries of each distinct text of conditions.
  std::unordered_map<int, TextMap<std::vector<RecordField>>> conditions_;
  std::string error_;
};

}  // namespace

bool FillDatabase(const Catalogue& catalogue, database::Database& db, std::string& error) {
  Filler filler(db);
  filler.Expect(catalogue.devices.size());
  error.clear();
  for (const CatalogueRecord& row : catalogue.devices)
    if (error = filler.Take(row); !error.empty()) break;
  if (error.empty()) error = filler.Finish();
  if (!error.empty()) db = Database{};
  return error.empty();
}

bool LoadCatalogueDatabase(const std::filesystem::path& path, database::Database& db,
                           platform::FileSystem& files, std::string& error) {
  // The rows go into the model as they are read: the catalogue itself is
  // never held whole.
  Catalogue info;
  Filler filler(db);
  error = ReadCatalogueFile(path, info, filler);
  const std::string named = path.string() + ": ";
  if (error.rfind(named, 0) == 0) error.erase(0, named.size());
  if (error.empty()) error = filler.Finish();
  if (!error.empty()) {
    db = Database{};
    return false;
  }
  // The notice and logo as the screens read them; a text that does not
  // parse leaves an empty notice and a blank logo.
  database::Diagnostics ignored;
  std::vector<uint8_t> notice, logo;
  if (!database::ParseNoticeText(info.notice, "notice", notice, ignored)) notice.clear();
  if (!database::ParseLogoText(info.logo, "logo", logo, ignored))
    logo.assign(database::kLogoBytes, 0);
  files.Hold(database::kNoticeFile, std::move(notice));
  files.Hold(database::kLogoFile, std::move(logo));
  return true;
}

bool StartOnCatalogue(const std::filesystem::path& path, database::Database& db,
                      platform::FileSystem& files, std::string& error) {
  if (LoadCatalogueDatabase(path, db, files, error)) return true;
  error = path.string() + "\n" + error;
  return false;
}

}  // namespace tessavar::catalogue_file
