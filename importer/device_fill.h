#pragma once
// One device's catalogue row from the cells of its source row: every
// mapped column read, converted into the data book's unit and written as
// its field holds it; what could not be written is counted in the report.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "database/catalogue.h"
#include "database/decimal_text.h"
#include "importer/catalogue_ref.h"
#include "importer/csv_table.h"
#include "importer/header_match.h"
#include "importer/import_report.h"
#include "importer/imported_device.h"
#include "importer/value_reader.h"

namespace tessavar::importer {

// The rounding rules of figures live with the database's texts.
using database::SafeSide;

struct MappedColumn {
  size_t index = 0;  // in the source table
  std::string header;
  ColumnMeaning meaning;
};

// The side a figure of a catalogue column may be rounded or merged to: by
// which way the parameter is better, the low end of a range up and the
// high end down.
SafeSide SafeSideOf(ColumnRef column);

// What the figures are written for: the classic fields (fitted to their
// lengths, counted where that changes them) or the catalogue database
// (kept as read; the classic row is still made, and not reported on).
enum class FigureFit : uint8_t { ClassicFields, FullPrecision };

class DeviceFiller {
 public:
  // columns: the mapped columns, in winning order (rank, then table order).
  DeviceFiller(std::vector<MappedColumn> columns, ImportReport& report,
               FigureFit fit = FigureFit::ClassicFields);

  // The row of a device (Name and DataBookPage are left to the caller);
  // texts in code page 437. part names the device in the report; reading
  // receives what was read at full precision.
  database::CatalogueRow Fill(const SourceRow& row, const std::string& part,
                              ImportedDevice& reading);

 private:
  // The columns of a target, or of a dictionary parameter, in winning order
  // (found once, for every device).
  const std::vector<const MappedColumn*>& Sources(Target t) const;
  const std::vector<const MappedColumn*>& ValueSources(database::ParameterId p) const;
  void FillValues(const SourceRow& row, database::CatalogueRow& out);
  void FillTemperature(const SourceRow& row, database::CatalogueRow& out);
  void FillSupply(const SourceRow& row, database::CatalogueRow& out);
  void FillNoise(const SourceRow& row, database::CatalogueRow& out);
  void FillPacked(const SourceRow& row, database::CatalogueRow& out);
  // The facts only the catalogue database holds: package, rail-to-rail,
  // datasheet link, the distributor's number, the row's place.
  void FillFacts(const SourceRow& row);
  // The figures of a cell; nothing for no value, nor for a text that is no
  // figure of the unit (counted as left out of the column). Valid until the
  // next call.
  const std::vector<Figure>* Figures(const SourceRow& row, const MappedColumn& from,
                                     database::Unit unit, ColumnRef column);
  // ReadValueText of a cell's text, each distinct text of a column read once
  // (most come again: "1.8V~5.5V", "-", the same few hundred figures).
  const ValueReading& Reading(std::string_view text, const MappedColumn& from, database::Unit unit,
                              bool decimalComma);
  // Writes a figure into a column, fitted to its length; false when it
  // does not fit (counted).
  bool Put(database::CatalogueRow& out, ColumnRef column, double value, const MappedColumn& from);
  // The magnitude of a negative figure where only that is meant ("-100dB"
  // of a rejection ratio), counted.
  double Magnitude(double value, database::ParameterId p, ColumnRef column,
                   const MappedColumn& from, std::string_view text);
  void AddPhrase(database::CatalogueRow& out, database::ParameterId p, const std::string& phrase);
  void LeftOut(ColumnRef column, const std::string& reason, const MappedColumn& from,
               std::string_view text);
  ColumnReport& Report(ColumnRef column);
  // The count of devices a column's value came from a source for; header
  // must outlive the filler (a mapped column's, or a constant).
  int& SourceCount(ColumnReport& report, const std::string& header);

  std::vector<MappedColumn> columns_;
  ImportReport& report_;
  FigureFit fit_;
  std::vector<ColumnReport*> reports_;  // by catalogue column, once looked up
  // The reports of the facts by their column names, constants.
  std::map<std::string_view, ColumnReport*> namedReports_;
  // Each source's count, once looked up (a map's entries stay put).
  std::map<std::pair<const ColumnReport*, const std::string*>, int*> sourceCounts_;
  // The readings of each column by text, as many as kReadingsKept (the rest
  // are read each time into uncached_).
  struct ReadingsOf {
    const MappedColumn* from;
    database::Dimension dimension;
    int exponent;
    bool decimalComma;
    auto operator<=>(const ReadingsOf&) const = default;
  };
  // Found by a view of the text, a key made only for a new one.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using Readings = std::unordered_map<std::string, ValueReading, TextHash, std::equal_to<>>;
  static constexpr size_t kReadingsKept = 2048;
  std::map<ReadingsOf, Readings> readings_;
  ValueReading uncached_;
  std::vector<std::vector<const MappedColumn*>> targetSources_;  // by Target
  std::vector<std::vector<const MappedColumn*>> valueSources_;   // by ParameterId
  std::string part_;                   // the device being filled, for examples
  ImportedDevice* reading_ = nullptr;  // and what was read of it
};

}  // namespace tessavar::importer
