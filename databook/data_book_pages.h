#pragma once
// The six DATA BOOK pages: ten devices of the match list at a time, each page
// with its own set of parameter columns.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "database/database.h"
#include "databook/cell_writers.h"
#include "screen/screen.h"

namespace tessavar::databook {

inline constexpr int kPageCount = 6;
inline constexpr int kGroupSize = 10;
inline constexpr int kFirstDeviceRow = 9;
inline constexpr int kLastDeviceRow = 18;
inline constexpr int kNameColumn = 2;

// The parameter columns of a page: cell k (1..cellCount) covers the screen
// columns columnBounds[k-1] + 1 to columnBounds[k] - 1.
struct PageLayout {
  int cellCount = 0;
  std::array<uint8_t, 9> columnBounds{};

  int CellStart(int cell) const { return columnBounds[cell - 1] + 1; }
  int CellWidth(int cell) const { return columnBounds[cell] - columnBounds[cell - 1] - 1; }
};

// The column layout of page 1..6.
const PageLayout& LayoutOfPage(int page);
std::string_view PageTitle(int page);

struct ShownRows {
  int rowsShown = 0;          // device rows written, from row 9
  bool listEndShown = false;  // the group holds the last position of the list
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

}  // namespace tessavar::databook
