#pragma once
// The texts of a device's one-value cells and the writers that put a cell's
// text on the screen; the data book pages and the data sheets share them.
#include <array>
#include <string_view>

#include "database/database.h"
#include "database/parameters.h"
#include "screen/screen.h"

namespace tessavar::databook {

// The text a one-value parameter's cell holds for device number device: its
// stored value, or its text of the packed process or package byte. Empty for
// a device that does not exist and for the two-value parameters. Whether it
// is shown is database::IsKnown's to say.
std::string_view CellText(const database::Database& db, int device, database::ParameterId id);

// Writes text so that its last character is in column end (its start kept
// on the screen).
void WriteEndingAt(screen::Screen& s, std::string_view text, int end, int row);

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
