#include "databook/sheet_lines.h"

#include <array>
#include <optional>

#include "database/lookups.h"
#include "database/shown_values.h"
#include "databook/cell_writers.h"

namespace tessavar::databook {
namespace {

using database::Database;
using database::ParameterId;
using database::SheetSide;
using enum database::ParameterId;
using Alignment = PlacedText::Alignment;

constexpr int kNameRow = 8;
constexpr int kLeftLabelColumn = 3;

struct SheetDefinition {
  std::string_view title;
  SheetColumns columns;
  // The left labels from row 8 (the device-name label first), the right
  // labels from the right column's top row; unused entries are empty.
  std::array<std::string_view, 11> leftLabels;
  std::array<std::string_view, 11> rightLabels;
};

// Code page 437: \xF8 degree, \xE6 micro, \xE0 alpha, \xEA ohm.
constexpr std::array<SheetDefinition, 2> kSheets = {{
    {"DATA SHEET 1/2",
     {.left = {.top = 9, .bottom = 18, .valueColumn = 31, .width = 11},
      .right = {.top = 8, .bottom = 18, .valueColumn = 68, .width = 11}},
     {"Device Name ................", "Technology .................",
      "Compensed ..................", "Supply .....................",
      "Devices per package ........", "Short Circuit Protected ....",
      "Latch Up Protected .........", "Adjustable Offset ..........",
      "Temperature Range (\xF8"
      "C) .....",
      "Type Offset Drift (\xE6V/mo)...", "Chopper Frequency (Hz)......"},
     {"VCC (V) Min/Max (Dual) ..", "VCC (V) Min/Max (Single).",
      "VIO (\xE6V) Max at 25 \xF8"
      "C ...",
      "VIO (\xE6V) Max In Temp ....",
      "\xE0 VIO (\xE6V/\xF8"
      "C)............",
      "Typ IIO (nA) at 25 \xF8"
      "C ...",
      "Max IIO (nA) In Temp ....",
      "IIB Typ (nA) at 25 \xF8"
      "C ...",
      "IIB Max (nA) In Temp ....", "Input Resistance (M\xEA) ...", "Output Resistance (\xEA)...."}},
    {"DATA SHEET 2/2",
     {.left = {.top = 9, .bottom = 18, .valueColumn = 31, .width = 11},
      .right = {.top = 8, .bottom = 17, .valueColumn = 68, .width = 11}},
     {"Device Name ................",
      "AVD (V/mV) Min at 25 \xF8"
      "C ....",
      "AVD (V/mV) Min in Temp .....",
      "Neg VICR (V) Min at 25 \xF8"
      "C ..",
      "Pos VICR (V) Min at 25 \xF8"
      "C ..",
      "Neg VICR (V) Min in Temp ...", "Pos VICR (V) Min in Temp ...",
      "Vn Max at 10Hz and 25 \xF8"
      "C ...",
      "Vn Max at 10KHz and 25 \xF8"
      "C ..",
      "IOS (mA) at 25 \xF8"
      "C ..........",
      "Data Book reference ........"},
     {"CMRR (dB) Min at 25 \xF8"
      "C ..",
      "CMRR (dB) Min in Temp ...", "ICC (mA) Max at 25\xF8 C ...", "ICC (mA) Max In Temp ....",
      "Typ B1 (MHz) at 25 \xF8"
      "C ...",
      "Typ B1 (MHz) in Temp ....",
      "Pos SR (V/\xE6S) at 25 \xF8"
      "C ..",
      "Pos SR (V/\xE6S) in Temp ...",
      "Neg SR (V/\xE6S) at 25 \xF8"
      "C ..",
      "Neg SR (V/\xE6S) in Temp ...", ""}},
}};

// The facts sheet: one column of wide cells, its values left-aligned from
// one right of the cell's first column (as the data book reference).
constexpr SheetColumns kFactColumns = {
    .left = {.top = 9, .bottom = 18, .valueColumn = 31, .width = 48},
    .right = {.top = 0, .bottom = 0, .valueColumn = 0, .width = 0}};
// By the facts' sheet lines, from the left column's top row. \xFB root.
constexpr std::array<std::string_view, database::kFactCount> kFactLabels = {
    "Part Number ................", "Maker ......................",
    "Package ....................", "Amplifiers per package .....",
    "Technology .................", "Rail-to-Rail Input .........",
    "Rail-to-Rail Output ........", "Vn at 1KHz (nV/\xFBHz) ........",
    "Datasheet ..................", "Source Part Number ........."};

// The titles where the facts sheet follows the two.
constexpr std::array<std::string_view, 3> kTitlesOfThree = {"DATA SHEET 1/3", "DATA SHEET 2/3",
                                                            "DATA SHEET 3/3"};

const SheetDefinition& Definition(int sheet) {
  return kSheets[sheet == 2 ? 1 : 0];
}

// The limit column of a side's values: one right of the cursor cell.
int LimitOf(const SheetColumn& column) {
  return column.valueColumn + column.width;
}

std::string KnownOrEmpty(std::string_view text) {
  return database::IsKnown(text) ? std::string(text) : std::string();
}

// "min / max" when both ends are known, "from min" or "up to max" when
// only one is; the dual supply's ends carry "±" signs.
std::string RangeText(const Database& db, int device, ParameterId id) {
  database::ShownRange ends = database::ShownEnds(db, device, id);
  std::string_view sign = id == VccDual ? "\xF1" : "";
  std::string minimum = ends.minimum.empty() ? "" : std::string(sign) + ends.minimum;
  std::string maximum = ends.maximum.empty() ? "" : std::string(sign) + ends.maximum;
  if (!minimum.empty() && !maximum.empty()) return minimum + " / " + maximum;
  if (!minimum.empty()) return "from " + minimum;
  if (!maximum.empty()) return "up to " + maximum;
  return {};
}

// A value ends one left of its side's limit; the data book reference
// starts one right of its cell's first column and may run on past the cell.
PlacedText ValueOf(const Database& db, int device, ParameterId id, const SheetColumn& column,
                   int row) {
  if (id == DataBookPage)
    return {KnownOrEmpty(database::Value(db, device, id)), column.valueColumn + 1, row,
            Alignment::StartsAt};
  database::ValueSource source = database::Parameter(id).source;
  bool range = source == database::ValueSource::Pair || source == database::ValueSource::DualSupply;
  return {range ? RangeText(db, device, id) : KnownOrEmpty(CellText(db, device, id)),
          LimitOf(column) - 1, row, Alignment::EndsAt};
}

// The device-name line of every sheet.
PlacedText NameLabel() {
  return {std::string(kSheets[0].leftLabels[0]), kLeftLabelColumn, kNameRow, Alignment::StartsAt};
}
PlacedText NameOf(const Database& db, int device, const SheetColumns& columns) {
  return {db.HasDevice(device) ? std::string(database::DeviceName(db, device)) : std::string(),
          LimitOf(columns.left) - 1, kNameRow, Alignment::EndsAt};
}

SheetLines FactSheetLines(const Database& db, int device) {
  const SheetColumn& column = kFactColumns.left;
  SheetLines out{.title = kTitlesOfThree[2],
                 .columns = kFactColumns,
                 .nameLabel = NameLabel(),
                 .name = NameOf(db, device, kFactColumns),
                 .lines = {}};
  // The name starts where the values below it do.
  out.name.column = column.valueColumn + 1;
  out.name.alignment = Alignment::StartsAt;
  for (int row = column.top; row <= column.bottom; ++row) {
    std::optional<database::FactId> fact = database::FactAtSheetLine(row - column.top + 1);
    if (!fact) continue;
    PlacedText value;
    if (db.HasDevice(device))
      value = {database::FactText(db, device, *fact), column.valueColumn + 1, row,
               Alignment::StartsAt, column.width - 1};
    out.lines.push_back({ParameterId::DataBookPage,
                         fact,
                         {std::string(kFactLabels[static_cast<size_t>(*fact)]), kLeftLabelColumn,
                          row, Alignment::StartsAt},
                         std::move(value)});
  }
  return out;
}

}  // namespace

SheetColumns ColumnsOfSheet(int sheet) {
  return sheet == database::kFactSheet ? kFactColumns : Definition(sheet).columns;
}

int SheetCount(const Database& db) {
  return database::CarriesFacts(db) ? 3 : 2;
}

SheetLines DataSheetLines(const Database& db, int sheet, int device) {
  if (sheet == database::kFactSheet) return FactSheetLines(db, device);
  const SheetDefinition& definition = Definition(sheet);
  const SheetColumns& columns = definition.columns;
  const bool known = db.HasDevice(device);
  SheetLines out{
      .title = SheetCount(db) == 3 ? kTitlesOfThree[sheet == 2 ? 1 : 0] : definition.title,
      .columns = columns,
      .nameLabel = NameLabel(),
      .name = NameOf(db, device, columns),
      .lines = {}};
  // The right labels start one column after the left cells.
  const int rightLabelColumn = LimitOf(columns.left) + 1;
  for (SheetSide side : {SheetSide::Left, SheetSide::Right}) {
    const SheetColumn& column = columns.Of(side);
    const bool left = side == SheetSide::Left;
    for (int row = column.top; row <= column.bottom; ++row) {
      std::optional<ParameterId> id =
          database::ParameterAtSheetCell(sheet, side, row - column.top + 1);
      if (!id) continue;
      std::string_view label = left ? definition.leftLabels[row - kNameRow]
                                    : definition.rightLabels[row - columns.right.top];
      out.lines.push_back({*id,
                           std::nullopt,
                           {std::string(label), left ? kLeftLabelColumn : rightLabelColumn, row,
                            Alignment::StartsAt},
                           known ? ValueOf(db, device, *id, column, row) : PlacedText{}});
    }
  }
  return out;
}

}  // namespace tessavar::databook
