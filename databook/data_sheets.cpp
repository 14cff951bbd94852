/*
 * Puts the lines that DataSheetLines lays out for one device onto the screen: frame, labels, then
 * values. The column ranges that come with the lines are handed back so that the caller can move a
 * cursor over the value cells.
 */
#include "databook/data_sheets.h"

#include "database/device_names.h"
#include "databook/cell_writers.h"
#include "screen/bars.h"

namespace tessavar::databook {
namespace {

constexpr screen::Rect kSheetFrame = screen::kBookFrame;

void Draw(screen::Screen& s, const PlacedText& t) {
  std::string text = t.text;
  // A width of 0 means no limit. Otherwise the cut mark takes the last place: at width 8, a text
  // of 10 characters keeps 7 and the mark.
  if (t.width > 0 && static_cast<int>(text.size()) > t.width)
    text = text.substr(0, t.width - 1) + database::kCutMark;
  if (t.alignment == PlacedText::Alignment::EndsAt)
    WriteEndingAt(s, text, t.column, t.row);
  else
    s.WriteAt(t.column, t.row, text);
}

}  // namespace

SheetColumns DrawDataSheet(screen::Screen& s, const database::Database& db, int sheet, int device) {
  const SheetLines sheetLines = DataSheetLines(db, sheet, device);
  screen::DrawMenuFrame(s, kSheetFrame, sheetLines.title);
  s.Colours(s.scheme.menuItemColour, s.scheme.menuBackground);
  Draw(s, sheetLines.nameLabel);
  for (const SheetLine& line : sheetLines.lines) Draw(s, line.label);
  // For a number that is no device the sheet keeps its labels without values, and the caller still
  // gets usable columns.
  if (!db.HasDevice(device)) return sheetLines.columns;
  Draw(s, sheetLines.name);
  // The values that end at their limit first, the left-aligned data book
  // reference last.
  for (PlacedText::Alignment alignment :
       {PlacedText::Alignment::EndsAt, PlacedText::Alignment::StartsAt})
    for (const SheetLine& line : sheetLines.lines)
      if (!line.value.text.empty() && line.value.alignment == alignment) Draw(s, line.value);
  return sheetLines.columns;
}

}  // namespace tessavar::databook
