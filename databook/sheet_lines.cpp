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

}  // namespace

SheetColumns ColumnsOfSheet(int sheet) {
  return Definition(sheet).columns;
}

SheetLines DataSheetLines(const Database& db, int sheet, int device) {
  const SheetDefinition& definition = Definition(sheet);
  const SheetColumns& columns = definition.columns;
  const bool known = db.HasDevice(device);
  SheetLines out{.title = definition.title,
                 .columns = columns,
                 .nameLabel = {std::string(definition.leftLabels[0]), kLeftLabelColumn, kNameRow,
                               Alignment::StartsAt},
                 .name = {known ? std::string(database::DeviceName(db, device)) : std::string(),
                          LimitOf(columns.left) - 1, kNameRow, Alignment::EndsAt},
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
                           {std::string(label), left ? kLeftLabelColumn : rightLabelColumn, row,
                            Alignment::StartsAt},
                           known ? ValueOf(db, device, *id, column, row) : PlacedText{}});
    }
  }
  return out;
}

}  // namespace tessavar::databook
