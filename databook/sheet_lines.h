#pragma once
// A device's DATA SHEET as lines: every parameter's label and the text its
// cell shows, each with its place on the screen. The data sheet screen draws
// these lines, and the finder prints them, so that the two always agree.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/database.h"
#include "database/parameters.h"
#include "database/shown_values.h"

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

// The cursor columns of sheet 1, 2 or 3. The facts sheet (3) has only a
// left column, of wide cells; its right column has no rows (width 0).
SheetColumns ColumnsOfSheet(int sheet);

// How many data sheets a device of the database has: 3 where it carries
// facts beyond the classic record (database::CarriesFacts), else 2.
int SheetCount(const database::Database& db);

// A text at its place on the screen (code page 437).
struct PlacedText {
  enum class Alignment : uint8_t {
    EndsAt,    // column is the text's last column
    StartsAt,  // column is its first
  };
  std::string text;
  int column = 0;
  int row = 0;
  Alignment alignment = Alignment::EndsAt;
  // The cells the text may take on the screen, where a longer text is cut
  // with "»"; 0 for a text that always fits.
  int width = 0;
};

struct SheetLine {
  database::ParameterId id;  // of the lines of sheets 1 and 2
  // Of the lines of the facts sheet instead, whose id is not used.
  std::optional<database::FactId> fact;
  PlacedText label;  // with its leader of dots
  PlacedText value;  // as the cell shows it; empty where it shows nothing
};

struct SheetLines {
  std::string_view title;  // "DATA SHEET 1/2", or "DATA SHEET 1/3" with the facts sheet
  SheetColumns columns;
  PlacedText nameLabel;  // "Device Name ...", over the left column
  PlacedText name;       // the device's name; empty for no device
  // The left column of cells top to bottom, then the right one.
  std::vector<SheetLine> lines;
};

// Sheet 1, 2 or 3 (of SheetCount) of device number device (an index into
// the device table); for a device that does not exist, the labels with
// every value empty. The values of the facts sheet are whole, each with the
// width it may take on the screen.
SheetLines DataSheetLines(const database::Database& db, int sheet, int device);

}  // namespace tessavar::databook
