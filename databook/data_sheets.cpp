#include "databook/data_sheets.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "database/lookups.h"
#include "database/shown_values.h"
#include "databook/data_book_pages.h"
#include "screen/bars.h"

namespace tessavar::databook {
namespace {

using database::Database;
using database::ParameterId;
using database::SheetSide;
using enum database::ParameterId;

constexpr screen::Rect kSheetFrame = screen::kBookFrame;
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

void WriteEndingAt(screen::Screen& s, std::string_view text, int end, int row) {
  int start = end - static_cast<int>(text.size()) + 1;
  s.WriteAt(start < 1 ? 1 : start, row, text);
}

// The screen cell of a parameter on the sheet drawn, from the catalogue.
CellPlace PlaceOf(const SheetColumns& columns, ParameterId id) {
  const database::ParameterInfo& p = database::Parameter(id);
  const SheetColumn& column = columns.Of(p.side);
  return {LimitOf(column), column.top + p.sheetLine - 1};
}

struct SheetWriter {
  screen::Screen& s;
  const Database& db;
  const SheetColumns& columns;
  int device;
  bool processWritten = false;
  bool packageWritten = false;

  void WriteValue(ParameterId id, int limit, int row) {
    switch (database::Parameter(id).source) {
      case database::ValueSource::ProcessByte:
        if (!processWritten)
          WriteProcessCells(s, db, device,
                            {PlaceOf(columns, Technology), PlaceOf(columns, Compensation),
                             PlaceOf(columns, SupplyType)});
        processWritten = true;
        return;
      case database::ValueSource::PackageByte:
        if (!packageWritten)
          WritePackageCells(
              s, db, device,
              {PlaceOf(columns, AmplifiersPerPackage), PlaceOf(columns, ShortCircuitProtection),
               PlaceOf(columns, LatchUpProtection), PlaceOf(columns, OffsetAdjust)});
        packageWritten = true;
        return;
      case database::ValueSource::Pair:
      case database::ValueSource::DualSupply:
        WritePair(id, limit - 1, row);
        return;
      case database::ValueSource::Dictionary:
        WriteValueCell(s, Value(db, device, id), limit, row);
        return;
    }
  }

  // "min / max" when both ends are known, "from min" or "up to max" when
  // only one is; the dual supply's ends carry "±" signs.
  void WritePair(ParameterId id, int end, int row) {
    database::ShownRange ends = database::ShownEnds(db, device, id);
    std::string_view sign = id == VccDual ? "\xF1" : "";
    std::string minimum = ends.minimum.empty() ? "" : std::string(sign) + ends.minimum;
    std::string maximum = ends.maximum.empty() ? "" : std::string(sign) + ends.maximum;
    if (!minimum.empty() && !maximum.empty())
      WriteEndingAt(s, minimum + " / " + maximum, end, row);
    else if (!minimum.empty())
      WriteEndingAt(s, "from " + minimum, end, row);
    else if (!maximum.empty())
      WriteEndingAt(s, "up to " + maximum, end, row);
  }

  void WriteColumn(int sheet, SheetSide side) {
    const SheetColumn& column = columns.Of(side);
    for (int row = column.top; row <= column.bottom; ++row) {
      std::optional<ParameterId> id =
          database::ParameterAtSheetCell(sheet, side, row - column.top + 1);
      // The data book reference is written last, left-aligned.
      if (id && *id != DataBookPage) WriteValue(*id, LimitOf(column), row);
    }
  }
};

}  // namespace

SheetColumns ColumnsOfSheet(int sheet) {
  return Definition(sheet).columns;
}

SheetColumns DrawDataSheet(screen::Screen& s, const Database& db, int sheet, int device) {
  const SheetDefinition& definition = Definition(sheet);
  const SheetColumns& columns = definition.columns;
  screen::DrawMenuFrame(s, kSheetFrame, definition.title);
  s.Colours(s.scheme.menuItemColour, s.scheme.menuBackground);
  for (size_t i = 0; i < definition.leftLabels.size(); ++i)
    if (!definition.leftLabels[i].empty())
      s.WriteAt(kLeftLabelColumn, kNameRow + static_cast<int>(i), definition.leftLabels[i]);
  int rightLabelColumn = columns.left.valueColumn + columns.left.width + 1;
  for (size_t i = 0; i < definition.rightLabels.size(); ++i)
    if (!definition.rightLabels[i].empty())
      s.WriteAt(rightLabelColumn, columns.right.top + static_cast<int>(i),
                definition.rightLabels[i]);

  if (!db.HasDevice(device)) return columns;
  WriteEndingAt(s, database::DeviceName(db, device), LimitOf(columns.left) - 1, kNameRow);
  SheetWriter writer{s, db, columns, device};
  writer.WriteColumn(sheet, SheetSide::Left);
  writer.WriteColumn(sheet, SheetSide::Right);
  const database::ParameterInfo& reference = database::Parameter(DataBookPage);
  if (reference.sheet == sheet) {
    const SheetColumn& column = columns.Of(reference.side);
    std::string_view page = Value(db, device, DataBookPage);
    if (database::IsKnown(page))
      s.WriteAt(column.valueColumn + 1, column.top + reference.sheetLine - 1, page);
  }
  return columns;
}

}  // namespace tessavar::databook
