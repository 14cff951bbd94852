#include "catalogue_import/imported_catalogue.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue_file/catalogue_schema.h"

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

using Getter = std::function<CatalogueValue(const ImportedDevice&)>;

Getter FigureGetter(std::string column) {
  if (std::optional<double> hz = NoiseColumnFrequency(column))
    return [hz = *hz, column](const ImportedDevice& d) -> CatalogueValue {
      if (auto at = d.noise.find(hz); at != d.noise.end()) return at->second;
      auto found = d.figures.find(column);
      return found == d.figures.end() ? CatalogueValue{} : CatalogueValue{found->second};
    };
  return [column](const ImportedDevice& d) -> CatalogueValue {
    auto found = d.figures.find(column);
    return found == d.figures.end() ? CatalogueValue{} : CatalogueValue{found->second};
  };
}

Getter ConditionsGetter(std::string column) {
  return [column](const ImportedDevice& d) -> CatalogueValue {
    auto found = d.conditions.find(column);
    if (found == d.conditions.end() || found->second.empty()) return {};
    std::string phrases;
    for (const std::string& p : found->second) phrases += (phrases.empty() ? "" : "\n") + p;
    return phrases;
  };
}

Getter TextGetter(std::string_view column) {
  struct Named {
    std::string_view column;
    std::string ImportedDevice::*field;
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
    if (n.column == column)
      return [field = n.field](const ImportedDevice& d) { return TextValue(d.*field); };
  return [](const ImportedDevice&) { return CatalogueValue{}; };
}

Getter FlagGetter(std::string_view column) {
  struct Named {
    std::string_view column;
    std::optional<bool> ImportedDevice::*field;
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
    if (n.column == column)
      return [field = n.field](const ImportedDevice& d) { return FlagValue(d.*field); };
  return [](const ImportedDevice&) { return CatalogueValue{}; };
}

// How each column of the device table is filled, in order.
std::vector<Getter> ColumnGetters() {
  std::vector<Getter> getters;
  for (const catalogue_file::CatalogueColumn& c : catalogue_file::CatalogueColumns()) {
    switch (c.type) {
      case ColumnType::PartNumber:
        getters.emplace_back([](const ImportedDevice& d) { return CatalogueValue{d.part}; });
        break;
      case ColumnType::Text:
        getters.push_back(TextGetter(c.name));
        break;
      case ColumnType::Count:
        getters.emplace_back([](const ImportedDevice& d) {
          return d.amplifiers ? CatalogueValue{int64_t{*d.amplifiers}} : CatalogueValue{};
        });
        break;
      case ColumnType::Flag:
        getters.push_back(FlagGetter(c.name));
        break;
      case ColumnType::Supply:
        // The source never says with which supply its figures were measured.
        getters.emplace_back([](const ImportedDevice&) { return CatalogueValue{}; });
        break;
      case ColumnType::Figure:
        getters.push_back(FigureGetter(std::string(c.name)));
        break;
      case ColumnType::Conditions:
        getters.push_back(ConditionsGetter(std::string(c.name)));
        break;
      case ColumnType::Row:
        getters.emplace_back([](const ImportedDevice& d) {
          return d.sourceRow >= 1 ? CatalogueValue{int64_t{d.sourceRow}} : CatalogueValue{};
        });
        break;
    }
  }
  return getters;
}

}  // namespace

catalogue_file::Catalogue ImportedCatalogue(const importer::ImportResult& result) {
  catalogue_file::Catalogue catalogue;
  catalogue.devices.reserve(result.devices.size());
  const std::vector<Getter> getters = ColumnGetters();
  for (const ImportedDevice& d : result.devices) {
    CatalogueRecord& record = catalogue.devices.emplace_back();
    record.reserve(getters.size());
    for (const Getter& get : getters) record.push_back(get(d));
  }
  catalogue.notice = result.sources.notice;
  catalogue.logo = result.sources.logo;
  return catalogue;
}

}  // namespace tessavar::catalogue_import
