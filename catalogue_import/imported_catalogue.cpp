#include "catalogue_import/imported_catalogue.h"

#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalogue_file/catalogue_schema.h"
#include "catalogue_file/catalogue_sqlite.h"

namespace tessavar::catalogue_import {
namespace {

using catalogue_file::CatalogueRecord;
using catalogue_file::CatalogueValue;
using catalogue_file::ColumnType;
using importer::ImportedDevice;

CatalogueValue TextValue(const std::string& text) {
  return text.empty() ? CatalogueValue{} : CatalogueValue{text};
}

CatalogueValue FlagValue(const std::optional<bool>& flag) {
  return flag ? CatalogueValue{int64_t{*flag ? 1 : 0}} : CatalogueValue{};
}

// The noise figures by the frequency their column names.
std::optional<double> NoiseColumnFrequency(std::string_view column) {
  if (column == "Noise10Hz") return 10;
  if (column == "Noise1kHz") return 1000;
  if (column == "Noise10kHz") return 10000;
  return std::nullopt;
}

using TextField = std::string ImportedDevice::*;
using FlagField = std::optional<bool> ImportedDevice::*;

// How a column of the device table is filled: the kind of value and, for a
// text or a flag, the device's field that holds it.
struct ColumnPlan {
  ColumnType type = ColumnType::Supply;
  TextField text = nullptr;
  FlagField flag = nullptr;
  std::optional<double> noiseHz;  // of a noise figure
};

TextField TextFieldOf(std::string_view column) {
  struct Named {
    std::string_view column;
    TextField field;
  };
  static const Named kTexts[] = {
      {"Maker", &ImportedDevice::maker},
      {"Package", &ImportedDevice::package},
      {"Technology", &ImportedDevice::technology},
      {"DataBookPage", &ImportedDevice::pageReference},
      {"DatasheetUrl", &ImportedDevice::datasheet},
      {"SourcePartNumber", &ImportedDevice::sourcePart},
      {"SourceFile", &ImportedDevice::sourceFile},
  };
  for (const Named& n : kTexts)
    if (n.column == column) return n.field;
  return nullptr;
}

FlagField FlagFieldOf(std::string_view column) {
  struct Named {
    std::string_view column;
    FlagField field;
  };
  static const Named kFlags[] = {
      {"Compensation", &ImportedDevice::compensated},
      {"ShortCircuitProtection", &ImportedDevice::shortCircuitProtection},
      {"LatchUpProtection", &ImportedDevice::latchUpProtection},
      {"OffsetAdjust", &ImportedDevice::offsetAdjust},
      {"RailToRailInput", &ImportedDevice::railToRailInput},
      {"RailToRailOutput", &ImportedDevice::railToRailOutput},
  };
  for (const Named& n : kFlags)
    if (n.column == column) return n.field;
  return nullptr;
}

// The plan of every column, in order, and the columns by name.
struct Plan {
  std::vector<ColumnPlan> columns;
  std::unordered_map<std::string_view, size_t> byName;
};

Plan MakePlan() {
  Plan plan;
  const std::span<const catalogue_file::CatalogueColumn> columns =
      catalogue_file::CatalogueColumns();
  for (size_t i = 0; i < columns.size(); ++i) {
    const catalogue_file::CatalogueColumn& c = columns[i];
    ColumnPlan& p = plan.columns.emplace_back();
    p.type = c.type;
    if (c.type == ColumnType::Text) p.text = TextFieldOf(c.name);
    if (c.type == ColumnType::Flag) p.flag = FlagFieldOf(c.name);
    if (c.type == ColumnType::Figure) p.noiseHz = NoiseColumnFrequency(c.name);
    plan.byName.emplace(c.name, i);
  }
  return plan;
}

// The phrases of a conditions column, one a line; NULL for none.
CatalogueValue ConditionsValue(const std::vector<std::string>& phrases) {
  if (phrases.empty()) return {};
  std::string text;
  for (const std::string& p : phrases) text += (text.empty() ? "" : "\n") + p;
  return text;
}

// Makes the records of devices one after another.
class RecordMaker {
 public:
  // The record of one device. The figures and conditions the device has
  // are placed by their column names (a device has a few of the many).
  void Fill(const ImportedDevice& d, CatalogueRecord& record);

 private:
  const Plan& plan = ThePlan();
  std::vector<const double*> figureAt;  // by column, of the device being made
  std::vector<const std::vector<std::string>*> conditionsAt;

  static const Plan& ThePlan() {
    static const Plan kPlan = MakePlan();
    return kPlan;
  }
};

void RecordMaker::Fill(const ImportedDevice& d, CatalogueRecord& record) {
  figureAt.assign(plan.columns.size(), nullptr);
  conditionsAt.assign(plan.columns.size(), nullptr);
  for (const auto& [column, value] : d.figures)
    if (auto at = plan.byName.find(column); at != plan.byName.end()) figureAt[at->second] = &value;
  for (const auto& [column, phrases] : d.conditions)
    if (auto at = plan.byName.find(column); at != plan.byName.end())
      conditionsAt[at->second] = &phrases;
  record.resize(plan.columns.size());
  for (size_t i = 0; i < plan.columns.size(); ++i) {
    const ColumnPlan& p = plan.columns[i];
    CatalogueValue& value = record[i];
    value = {};  // the record may be the last device's
    switch (p.type) {
      case ColumnType::PartNumber:
        value = d.part;
        break;
      case ColumnType::Text:
        if (p.text) value = TextValue(d.*p.text);
        break;
      case ColumnType::Count:
        if (d.amplifiers) value = int64_t{*d.amplifiers};
        break;
      case ColumnType::Flag:
        if (p.flag) value = FlagValue(d.*p.flag);
        break;
      case ColumnType::Supply:
        // The source never says with which supply its figures were measured.
        break;
      case ColumnType::Figure:
        if (p.noiseHz) {
          if (auto at = d.noise.find(*p.noiseHz); at != d.noise.end()) {
            value = at->second;
            break;
          }
        }
        if (figureAt[i]) value = *figureAt[i];
        break;
      case ColumnType::Conditions:
        if (conditionsAt[i]) value = ConditionsValue(*conditionsAt[i]);
        break;
      case ColumnType::Row:
        if (d.sourceRow >= 1) value = int64_t{d.sourceRow};
        break;
    }
  }
}

}  // namespace

catalogue_file::Catalogue ImportedCatalogue(const importer::ImportResult& result) {
  catalogue_file::Catalogue catalogue;
  catalogue.devices.reserve(result.devices.size());
  RecordMaker maker;
  for (const ImportedDevice& d : result.devices) maker.Fill(d, catalogue.devices.emplace_back());
  catalogue.notice = result.sources.notice;
  catalogue.logo = result.sources.logo;
  return catalogue;
}

std::optional<std::vector<uint8_t>> ImportedCatalogueFile(const importer::ImportResult& result,
                                                          std::string& error,
                                                          catalogue_file::ImageKept image) {
  RecordMaker maker;
  CatalogueRecord record;
  size_t next = 0;
  return catalogue_file::CatalogueFileBytes(
      result.sources.notice, result.sources.logo,
      [&]() -> const CatalogueRecord* {
        if (next == result.devices.size()) return nullptr;
        maker.Fill(result.devices[next++], record);
        return &record;
      },
      error, image);
}

}  // namespace tessavar::catalogue_import
