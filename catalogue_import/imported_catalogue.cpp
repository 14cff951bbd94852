#include "catalogue_import/imported_catalogue.h"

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

CatalogueValue FigureValue(const ImportedDevice& d, std::string_view column) {
  if (std::optional<double> hz = NoiseColumnFrequency(column)) {
    auto at = d.noise.find(*hz);
    if (at != d.noise.end()) return at->second;
  }
  auto found = d.figures.find(std::string(column));
  return found == d.figures.end() ? CatalogueValue{} : CatalogueValue{found->second};
}

CatalogueValue ConditionsValue(const ImportedDevice& d, std::string_view column) {
  auto found = d.conditions.find(std::string(column));
  if (found == d.conditions.end() || found->second.empty()) return {};
  std::string phrases;
  for (const std::string& p : found->second) phrases += (phrases.empty() ? "" : "\n") + p;
  return phrases;
}

CatalogueValue TextColumn(const ImportedDevice& d, std::string_view column) {
  if (column == "Maker") return TextValue(d.maker);
  if (column == "Package") return TextValue(d.package);
  if (column == "Technology") return TextValue(d.technology);
  if (column == "DataBookPage") return TextValue(d.pageReference);
  if (column == "DatasheetUrl") return TextValue(d.datasheet);
  if (column == "SourcePartNumber") return TextValue(d.sourcePart);
  if (column == "SourceFile") return TextValue(d.sourceFile);
  return {};
}

CatalogueValue FlagColumn(const ImportedDevice& d, std::string_view column) {
  if (column == "Compensation") return FlagValue(d.compensated);
  if (column == "ShortCircuitProtection") return FlagValue(d.shortCircuitProtection);
  if (column == "LatchUpProtection") return FlagValue(d.latchUpProtection);
  if (column == "OffsetAdjust") return FlagValue(d.offsetAdjust);
  if (column == "RailToRailInput") return FlagValue(d.railToRailInput);
  if (column == "RailToRailOutput") return FlagValue(d.railToRailOutput);
  return {};
}

CatalogueRecord Record(const ImportedDevice& d) {
  CatalogueRecord record;
  for (const catalogue_file::CatalogueColumn& c : catalogue_file::CatalogueColumns()) {
    switch (c.type) {
      case ColumnType::PartNumber:
        record.emplace_back(d.part);
        break;
      case ColumnType::Text:
        record.push_back(TextColumn(d, c.name));
        break;
      case ColumnType::Count:
        record.push_back(d.amplifiers ? CatalogueValue{int64_t{*d.amplifiers}} : CatalogueValue{});
        break;
      case ColumnType::Flag:
        record.push_back(FlagColumn(d, c.name));
        break;
      case ColumnType::Supply:
        // The source never says with which supply its figures were measured.
        record.emplace_back();
        break;
      case ColumnType::Figure:
        record.push_back(FigureValue(d, c.name));
        break;
      case ColumnType::Conditions:
        record.push_back(ConditionsValue(d, c.name));
        break;
      case ColumnType::Row:
        record.push_back(d.sourceRow >= 1 ? CatalogueValue{int64_t{d.sourceRow}}
                                          : CatalogueValue{});
        break;
    }
  }
  return record;
}

}  // namespace

catalogue_file::Catalogue ImportedCatalogue(const importer::ImportResult& result) {
  catalogue_file::Catalogue catalogue;
  catalogue.devices.reserve(result.devices.size());
  for (const ImportedDevice& d : result.devices) catalogue.devices.push_back(Record(d));
  catalogue.notice = result.sources.notice;
  catalogue.logo = result.sources.logo;
  return catalogue;
}

}  // namespace tessavar::catalogue_import
