#pragma once
// The DATA SHEETs of one device: all 41 parameters, one labelled line each,
// in a left and a right column of cursor cells per sheet; and where the
// database carries them, a third sheet of the catalogue's facts.
#include "database/database.h"
#include "databook/sheet_lines.h"
#include "screen/screen.h"

namespace tessavar::databook {

// Draws the sheet's lines (DataSheetLines) over rows 6 to 19 for device
// number device (an index into the device table); rows 20 to 25 are
// untouched. A value wider than its place is cut with "»".
SheetColumns DrawDataSheet(screen::Screen& s, const database::Database& db, int sheet, int device);

}  // namespace tessavar::databook
