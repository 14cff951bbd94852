/*
 * Draws one page of the device table: frame, column separators, headings, and up to ten devices
 * with their names and values. DrawDataBookPage looks up the page's constant definition, writes
 * the names of the row group, and then fills one row of cells per name written. The source of each
 * parameter decides which writer fills its cell. Nothing is remembered between calls. The returned
 * DrawnPage tells the caller which cells and rows a cursor can reach, and whether the list goes on
 * after this group.
 */
#include "databook/data_book_pages.h"

#include <optional>

#include "database/lookups.h"
#include "database/parameters.h"
#include "database/shown_values.h"
#include "screen/bars.h"

namespace tessavar::databook {
namespace {

using database::Database;
using database::ParameterId;
using enum database::ParameterId;

constexpr screen::Rect kPageFrame = screen::kBookFrame;
constexpr int kFirstHeadingRow = kPageFrame.Inner().top;
constexpr int kLabelColumn = 55;
constexpr char kSeparator = '\xB3';

struct Heading {
  std::string_view text;
  uint8_t column;
  uint8_t row;
};

// A page with n cells uses n + 1 entries of columnBounds, because both outer edges count: eight
// cells fill all nine. The sixteen headings are enough for two lines over each of eight cells.
struct PageDefinition {
  std::string_view title;
  PageLayout layout;
  std::array<Heading, 16> headings;  // unused entries have an empty text
};

// Code page 437: \xE0 alpha, \xF8 degree.
constexpr std::array<PageDefinition, kPageCount> kPages = {{
    {"DATA BOOK 1/6",
     {.cellCount = 8, .columnBounds = {13, 29, 34, 45, 50, 55, 61, 68, 80}},
     {{{"TECHNOLOGY", 16, 7},
       {"COMP", 30, 7},
       {"VCC-SUPPLY", 35, 7},
       {"QT", 47, 7},
       {"SC", 52, 7},
       {"LATCH", 56, 7},
       {"UP", 58, 8},
       {"OFFSET", 62, 7},
       {"ADJUST", 62, 8},
       {"TEMPERATURE", 69, 7},
       {"MIN     MAX", 69, 8}}}},
    {"DATA BOOK 2/6",
     {.cellCount = 8, .columnBounds = {13, 23, 32, 41, 49, 57, 64, 72, 80}},
     {{{"VCC (V)", 14, 7},
       {" Min  Max", 14, 8},
       {"VCC (V)", 24, 7},
       {"Min  Max", 24, 8},
       {"VIO Max", 33, 7},
       {"at 25 C", 33, 8},
       {"VIO Max", 42, 7},
       {"In Temp", 42, 8},
       {" \xE0VIO", 50, 7},
       {"In Temp", 50, 8},
       {"OFFSET", 58, 7},
       {"DRIFT", 58, 8},
       {"IIO TYP", 65, 7},
       {"at 25 C", 65, 8},
       {"IIO Max", 73, 7},
       {"In Temp", 73, 8}}}},
    {"DATA BOOK 3/6",
     {.cellCount = 6, .columnBounds = {13, 23, 32, 43, 55, 68, 80}},
     {{{" IIB TYP", 14, 7},
       {" at 25\xF8"
        "C",
        14, 8},
       {" IIB Max", 24, 7},
       {" In Temp", 24, 8},
       {" VICR Min", 33, 7},
       {"<0 at 25\xF8"
        "C",
        33, 8},
       {" VICR Min", 44, 7},
       {" >0 at 25C", 44, 8},
       {"  VICR Min", 56, 7},
       {" <0 in Temp", 56, 8},
       {"  VICR Min", 69, 7},
       {" >0 in Temp", 69, 8}}}},
    {"DATA BOOK 4/6",
     {.cellCount = 8, .columnBounds = {13, 21, 30, 38, 48, 57, 66, 75, 80}},
     {{{"AVD Min", 14, 7},
       {"at 25 C", 14, 8},
       {"AVD Min", 22, 7},
       {"In Temp", 22, 8},
       {"CHOPPER", 31, 7},
       {"  (Hz) ", 31, 8},
       {"Ri TYP  ", 39, 7},
       {"  Input ", 39, 8},
       {"Ro TYP  ", 49, 7},
       {"  Output", 49, 8},
       {"CMRR Min", 58, 7},
       {"at 25 C", 58, 8},
       {"CMRR Min", 67, 7},
       {" In Temp", 67, 8},
       {" IOS", 76, 7}}}},
    {"DATA BOOK 5/6",
     {.cellCount = 8, .columnBounds = {13, 22, 30, 39, 48, 55, 64, 72, 80}},
     {{{"ICC Max", 14, 7},
       {"at 25 C", 14, 8},
       {"ICC Max", 23, 7},
       {"In Temp", 23, 8},
       {"TYP. B1", 31, 7},
       {"at 25 C", 31, 8},
       {"TYP. B1", 40, 7},
       {"in Temp", 40, 8},
       {"Pos SR", 49, 7},
       {"at 25C", 49, 8},
       {"Pos SR", 56, 7},
       {"In Temp", 56, 8},
       {"Neg SR", 65, 7},
       {"At 25C", 65, 8},
       {"Neg SR", 73, 7},
       {"In Temp", 73, 8}}}},
    {"DATA BOOK 6/6",
     {.cellCount = 3, .columnBounds = {13, 25, 38, 59}},
     {{{"Vn Max 10Hz", 14, 7},
       {"  at 25 C", 14, 8},
       {"Vn Max 10KHz", 26, 7},
       {"   at 25 C", 26, 8},
       {"Page from Data Book", 39, 7}}}},
}};

// Where the minimum of a two-value cell ends, counted from the cell's left
// bound; its maximum ends at the cell's right edge.
constexpr int kDualMinimumEnd = 4;  // after the "±" sign
// For a cell between bounds 23 and 32 the minimum ends at column 26 and the maximum at 31.
constexpr int kPairMinimumEnd = 3;

// A page number outside 1 to 6 falls back to page 1, so the index stays inside kPages.
const PageDefinition& Definition(int page) {
  return kPages[page < 1 || page > kPageCount ? 0 : page - 1];
}

// The limit column of a parameter's cell on the page drawn.
int LimitOf(const PageLayout& layout, ParameterId id) {
  // bookColumn is a cell number, so this gives the bound on the cell's right: cell 2 of page 1
  // gives 34, one past its last column, 33. The parameter must belong to the page of this layout,
  // as that is not checked here.
  return layout.columnBounds[database::Parameter(id).bookColumn];
}

// Page 2's supply cells: each end is shown when it is known, the dual ones
// with a "±" sign.
void WriteSupplyPair(screen::Screen& s, const database::ShownRange& ends, std::string_view sign,
                     int minimumEnd, int maximumEnd, int row) {
  // The sign is joined to the number before the text is right-aligned, so it stays directly in
  // front of numbers of any length.
  if (!ends.minimum.empty()) WriteEndingAt(s, std::string(sign) + ends.minimum, minimumEnd, row);
  if (!ends.maximum.empty()) WriteEndingAt(s, std::string(sign) + ends.maximum, maximumEnd, row);
}

// Goes through the cells from left to right and lets the source of each cell's parameter choose
// the writer. One process or package byte supplies several cells, so the first such cell writes
// the whole group and the flags make the later ones do nothing.
void WriteDeviceValues(screen::Screen& s, const Database& db, const PageLayout& layout, int page,
                       int device, int row) {
  bool processWritten = false;
  bool packageWritten = false;
  for (int cell = 1; cell <= layout.cellCount; ++cell) {
    std::optional<ParameterId> id = database::ParameterAtBookCell(page, cell);
    // A cell without a parameter stays blank, and the cells after it are still written.
    if (!id) continue;
    int left = layout.columnBounds[cell - 1];
    int limit = layout.columnBounds[cell];
    switch (database::Parameter(*id).source) {
      case database::ValueSource::ProcessByte:
        if (!processWritten)
          WriteProcessCells(s, db, device,
                            {{{LimitOf(layout, Technology), row},
                              {LimitOf(layout, Compensation), row},
                              {LimitOf(layout, SupplyType), row}}});
        processWritten = true;
        break;
      case database::ValueSource::PackageByte:
        if (!packageWritten)
          WritePackageCells(s, db, device,
                            {{{LimitOf(layout, AmplifiersPerPackage), row},
                              {LimitOf(layout, ShortCircuitProtection), row},
                              {LimitOf(layout, LatchUpProtection), row},
                              {LimitOf(layout, OffsetAdjust), row}}});
        packageWritten = true;
        break;
      case database::ValueSource::DualSupply:
        WriteSupplyPair(s, ShownEnds(db, device, *id), "\xF1", left + kDualMinimumEnd, limit - 1,
                        row);
        break;
      case database::ValueSource::Pair:
        if (*id == TemperatureRange) {
          // Minimum and maximum are tested one by one.
          database::ValuePair range = PairValue(db, device, *id);
          // WriteValueCell takes the column after the text, where WriteEndingAt takes the text's
          // last column, hence the + 1. Between bounds 68 and 80 the limits passed are 72 and 80,
          // so the values end at columns 71 and 79.
          WriteValueCell(s, range.minimum, left + kPairMinimumEnd + 1, row);
          WriteValueCell(s, range.maximum, limit, row);
        } else {
          WriteSupplyPair(s, ShownEnds(db, device, *id), "", left + kPairMinimumEnd, limit - 1,
                          row);
        }
        break;
      case database::ValueSource::Dictionary:
        WriteValueCell(s, Value(db, device, *id), limit, row);
        break;
    }
  }
}

// "PAGE " group "/" groups, at column 55 of row 6.
void WritePageLabel(screen::Screen& s, int rowGroup, int matchCount) {
  // This row is the frame's top border, so the label has to be written after the frame is drawn.
  s.WriteAt(kLabelColumn, kPageFrame.top, PageLabel(rowGroup, matchCount));
}

// The device names of the group from column 2 of rows 9 on.
ShownRows WriteDeviceNames(screen::Screen& s, const Database& db, int rowGroup) {
  // Row groups count from 0 and list positions from 1, so group 2 starts at position 21.
  int first = rowGroup * kGroupSize + 1;
  int position = first;
  int row = kFirstDeviceRow;
  while (position <= first + kGroupSize - 1 && position <= db.matchCount) {
    s.WriteAt(kNameColumn, row, database::DeviceName(db, database::DeviceAt(db, position)));
    ++position;
    ++row;
  }
  // After the loop, position is one past the last name written. With 23 matches, group 2 stops at
  // 24 and returns 3 rows with the list end shown. With 20 matches, group 1 stops at 21, so a full
  // last group also counts as the end.
  return {position - first, position > db.matchCount};
}

}  // namespace

// The reference points into the constant table and stays valid for the whole program.
const PageLayout& LayoutOfPage(int page) {
  return Definition(page).layout;
}

std::string_view PageTitle(int page) {
  return Definition(page).title;
}

std::string PageLabel(int rowGroup, int matchCount) {
  // Rounds up, so a partly filled group counts as a page: 23 matches give 3 groups and 20 give 2.
  // An empty list would read "PAGE 1/0".
  int groups = matchCount / kGroupSize + (matchCount % kGroupSize > 0 ? 1 : 0);
  return "PAGE " + std::to_string(rowGroup + 1) + "/" + std::to_string(groups);
}

DrawnPage DrawDataBookPage(screen::Screen& s, const Database& db, int page, int rowGroup) {
  const PageDefinition& definition = Definition(page);
  const PageLayout& layout = definition.layout;
  // The frame comes first because the label, separators and texts are written over its area. The
  // label is written before the colours change, so it uses those in force after the frame.
  screen::DrawMenuFrame(s, kPageFrame, definition.title);
  WritePageLabel(s, rowGroup, db.matchCount);
  s.Colours(s.scheme.menuItemColour, s.scheme.menuBackground);
  for (int k = 0; k <= layout.cellCount; ++k) {
    // A bound at or past the frame's right edge is skipped, which keeps a separator from
    // overwriting the border.
    if (layout.columnBounds[k] >= kPageFrame.right) continue;
    // Separators run through the heading rows and all ten device rows, even when the group has
    // fewer devices.
    for (int row = kFirstHeadingRow; row <= kLastDeviceRow; ++row)
      s.WriteAt(layout.columnBounds[k], row, std::string_view(&kSeparator, 1));
  }
  s.WriteAt(kNameColumn, kFirstHeadingRow, "DEVICE NAME");
  for (const Heading& h : definition.headings)
    if (!h.text.empty()) s.WriteAt(h.column, h.row, h.text);
  // The names go first because their count limits the value rows, so DeviceAt is not asked for a
  // position beyond the match list.
  ShownRows rows = WriteDeviceNames(s, db, rowGroup);
  for (int k = 0; k < rows.rowsShown; ++k) {
    // Must agree with the numbering in WriteDeviceNames, or values would appear beside the wrong
    // name: group 1 with k = 4 is position 15.
    int position = rowGroup * kGroupSize + k + 1;
    WriteDeviceValues(s, db, layout, page, database::DeviceAt(db, position), kFirstDeviceRow + k);
  }
  return {layout, rows};
}

}  // namespace tessavar::databook
