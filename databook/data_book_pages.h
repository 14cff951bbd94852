#pragma once
// The six DATA BOOK pages: ten devices of the match list at a time, each page
// with its own set of parameter columns.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "database/database.h"
#include "screen/screen.h"

namespace tessavar::databook {

inline constexpr int kPageCount = 6;
inline constexpr int kGroupSize = 10;
inline constexpr int kFirstDeviceRow = 9;
inline constexpr int kLastDeviceRow = 18;
inline constexpr int kNameColumn = 2;

// The parameter columns of a page: cell k (1..CellCount) covers the screen
// columns ColumnBounds[k-1] + 1 to ColumnBounds[k] - 1.
struct PageLayout {
  int CellCount = 0;
  std::array<uint8_t, 9> ColumnBounds{};

  int CellStart(int cell) const { return ColumnBounds[cell - 1] + 1; }
  int CellWidth(int cell) const { return ColumnBounds[cell] - ColumnBounds[cell - 1] - 1; }
};

// The column layout of page 1..6.
const PageLayout& LayoutOfPage(int page);
std::string_view PageTitle(int page);

struct ShownRows {
  int RowsShown = 0;          // device rows written, from row 9
  bool ListEndShown = false;  // the group holds the last position of the list
};

struct DrawnPage {
  PageLayout layout;
  ShownRows rows;
};

// Draws the page over rows 6 to 19 for the row group (positions
// rowGroup * 10 + 1 .. + 10 of the match list). Rows 20 to 25 are untouched.
DrawnPage DrawDataBookPage(screen::Screen& s, const database::Database& db, int page, int rowGroup);

// "PAGE " group "/" groups, at column 55 of row 6; the numbers are written
// in full however many groups there are.
std::string PageLabel(int rowGroup, int matchCount);

// Writes text so that its last character is in column limit - 1; a value
// that is not known (database::IsKnown: "999", or empty) leaves the cell
// empty.
void WriteValueCell(screen::Screen& s, std::string_view text, int limit, int row);

struct CellPlace {
  int limit;
  int row;
};
// Technology, compensation and supply type of the device's process byte.
void WriteProcessCells(screen::Screen& s, const database::Database& db, int device,
                       const std::array<CellPlace, 3>& places);
// Amplifiers per package, short-circuit, latch-up and offset-adjust texts
// of the device's package byte.
void WritePackageCells(screen::Screen& s, const database::Database& db, int device,
                       const std::array<CellPlace, 4>& places);

}  // namespace tessavar::databook
