#pragma once
// The two DATA SHEETs of one device: all 41 parameters, one labelled line
// each, in a left and a right column of cursor cells per sheet.
#include <cstdint>

#include "database/database.h"
#include "database/parameters.h"
#include "screen/screen.h"

namespace tessavar::databook {

// One column of cursor cells: rows top to bottom, each cell from
// valueColumn, width cells wide. Line 1 is the top row.
struct SheetColumn {
  uint8_t top, bottom, valueColumn, width;
};

struct SheetColumns {
  SheetColumn left;
  SheetColumn right;
  const SheetColumn& Of(database::SheetSide side) const {
    return side == database::SheetSide::Left ? left : right;
  }
};

// The cursor columns of sheet 1 or 2.
SheetColumns ColumnsOfSheet(int sheet);

// Draws the sheet over rows 6 to 19 for device number device (an index into
// the device table); rows 20 to 25 are untouched.
SheetColumns DrawDataSheet(screen::Screen& s, const database::Database& db, int sheet, int device);

}  // namespace tessavar::databook
