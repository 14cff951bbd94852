#include "catalogue_file/catalogue_loading.h"

#include <map>
#include <optional>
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

class Filler {
 public:
  Filler(const Catalogue& catalogue, Database& db) : catalogue_(catalogue), db_(db) {}

  std::string Fill() {
    db_ = Database{};
    db_.format = database::DatabaseFormat::Catalogue;
    for (auto& d : db_.dictionaries) d.assign(1, {});
    for (auto& d : db_.pairMaxima) d.assign(1, {});
    for (auto& n : db_.numbers) n.assign(1, {});
    for (auto& n : db_.pairMaximumNumbers) n.assign(1, {});
    const auto& columns = database::CatalogueColumns();
    std::vector<int> places;  // the catalogue database's column of each classic column
    for (const auto& c : columns)
      places.push_back(ColumnIndex(c.name == "Name"         ? "PartNumber"
                                   : c.name == "SupplyType" ? "MeasuredSupply"
                                                            : c.name));
    db_.deviceTable.reserve(catalogue_.devices.size());
    db_.facts.reserve(catalogue_.devices.size());
    for (const CatalogueRecord& row : catalogue_.devices) {
      record_ = &row;
      DeviceRecord record;
      for (size_t c = 0; c < columns.size(); ++c) {
        if (places[c] < 0) continue;
        Column(columns[c], places[c], record);
      }
      Packed(record);
      db_.facts.push_back(Facts());
      db_.deviceTable.push_back(std::move(record));
      if (!error_.empty()) return error_;
    }
    for (int k = 0; k < database::kSectionCount; ++k)
      db_.sectionCounts[k] = static_cast<int>(db_.dictionaries[k].size()) - 1;
    db_.qWord = static_cast<uint16_t>(std::min<size_t>(db_.deviceTable.size(), 0xFFFF));
    db_.ResetMatchList();
    return error_;
  }

 private:
  const CatalogueValue& At(std::string_view column) const {
    static const CatalogueValue kNull;
    int place = ColumnIndex(column);
    return place < 0 ? kNull : (*record_)[place];
  }

  void Column(const database::CatalogueColumn& c, int place, DeviceRecord& record) {
    const CatalogueValue& v = (*record_)[place];
    switch (c.kind) {
      case ColumnKind::Name: {
        const std::string* text = TextOf(v);
        std::string part = text ? Cp437Of(*text) : std::string();
        record.name = names_.For(part);
        if (part != record.name) record.partNumber = std::move(part);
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
        if (const std::string* text = TextOf(v)) Conditions(c, *text, record);
        break;
      default:
        break;  // the packed fields, read together
    }
  }

  void Conditions(const database::CatalogueColumn& c, std::string_view phrases,
                  DeviceRecord& record) {
    int count = 0;
    for (std::string_view line : database::SplitLines(phrases)) {
      if (line.empty() || count == c.maximum) continue;
      ++count;
      record.fields[c.recordOffset + count] =
          EnterText(database::kConditionSection, CutText(Cp437Of(line), kPhraseLength));
    }
    record.fields[c.recordOffset] = static_cast<RecordField>(count);
  }

  // The two packed bytes. The supply type says which ranges the device has:
  // both give "SINGL/DUAL" or "DUAL/SINGL" by the supply it was measured
  // with; a device with neither is kept as measured (the search asks the
  // ranges themselves).
  void Packed(DeviceRecord& record) {
    const auto& texts = database::Packed().texts;
    std::string_view technology;
    if (const std::string* t = TextOf(At("Technology"))) {
      std::string upper = Cp437Of(*t);
      for (char& ch : upper)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
      auto known = texts[1].find(upper);
      if (known != texts[1].end()) technology = *known;
    }
    const bool single = FigureOf(At("VccSingleMin")) || FigureOf(At("VccSingleMax"));
    const bool dual = FigureOf(At("VccDualMin")) || FigureOf(At("VccDualMax"));
    const std::string* measured = TextOf(At("MeasuredSupply"));
    const bool measuredDual = measured ? *measured == "DUAL" : dual && !single;
    std::string_view supply = single && dual ? (measuredDual ? "DUAL/SINGL" : "SINGL/DUAL")
                              : dual         ? "DUAL"
                                             : "SINGLE";
    std::string_view compensation = FlagOf(At("Compensation")) == 1 ? "YES" : "NO";
    record.fields[database::kProcessByteOffset] =
        database::EncodeProcessByte(technology, compensation, supply);
    std::string_view amplifiers;
    if (auto n = WholeOf(At("AmplifiersPerPackage")))
      amplifiers = *n == 1 ? "SING" : *n == 2 ? "DUAL" : *n == 4 ? "QUAD" : "";
    record.fields[database::kPackageByteOffset] = database::EncodePackageByte(
        {amplifiers, FlagText(At("ShortCircuitProtection")), FlagText(At("LatchUpProtection")),
         FlagText(At("OffsetAdjust"))});
  }

  database::DeviceFacts Facts() {
    database::DeviceFacts f;
    auto text = [&](std::string_view column) {
      const std::string* t = TextOf(At(column));
      return t ? Cp437Of(*t) : std::string();
    };
    f.maker = text("Maker");
    f.package = text("Package");
    f.technology = text("Technology");
    f.datasheet = text("DatasheetUrl");
    f.sourcePartNumber = text("SourcePartNumber");
    f.railToRailInput = FlagOf(At("RailToRailInput"));
    f.railToRailOutput = FlagOf(At("RailToRailOutput"));
    if (auto n = WholeOf(At("AmplifiersPerPackage"))) f.amplifiers = static_cast<int>(*n);
    if (auto x = FigureOf(At("Noise1kHz"))) f.noise1kHz = ValueNumber::OfNumber(*x);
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

  const Catalogue& catalogue_;
  Database& db_;
  const CatalogueRecord* record_ = nullptr;
  database::ShownNames names_;
  std::array<std::map<double, RecordField>, database::kSectionCount> figures_;
  std::array<std::map<std::string, RecordField>, database::kSectionCount> texts_;
  std::array<std::map<PairKey, RecordField>, database::kSectionCount> pairs_;
  std::string error_;
};

}  // namespace

bool FillDatabase(const Catalogue& catalogue, database::Database& db, std::string& error) {
  error = Filler(catalogue, db).Fill();
  if (!error.empty()) db = Database{};
  return error.empty();
}

bool LoadCatalogueDatabase(const std::filesystem::path& path, database::Database& db,
                           platform::FileSystem& files, std::string& error) {
  CatalogueOpening opening = OpenCatalogueFile(path);
  if (!opening.catalogue) {
    const std::string named = path.string() + ": ";
    error = opening.error.rfind(named, 0) == 0 ? opening.error.substr(named.size()) : opening.error;
    return false;
  }
  if (!FillDatabase(*opening.catalogue, db, error)) return false;
  // The notice and logo as the screens read them; a text that does not
  // parse leaves an empty notice and a blank logo.
  database::Diagnostics ignored;
  std::vector<uint8_t> notice, logo;
  if (!database::ParseNoticeText(opening.catalogue->notice, "notice", notice, ignored))
    notice.clear();
  if (!database::ParseLogoText(opening.catalogue->logo, "logo", logo, ignored))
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
