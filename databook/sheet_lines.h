#pragma once
// A device's DATA SHEET as lines: every parameter's label and the text its
// cell shows, each with its place on the screen. The data sheet screen draws
// these lines, and the finder prints them, so that the two always agree.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/database.h"
#include "database/parameters.h"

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
};

struct SheetLine {
  database::ParameterId id;
  PlacedText label;  // with its leader of dots
  PlacedText value;  // as the cell shows it; empty where it shows nothing
};

struct SheetLines {
  std::string_view title;  // "DATA SHEET 1/2"
  SheetColumns columns;
  PlacedText nameLabel;  // "Device Name ...", over the left column
  PlacedText name;       // the device's name; empty for no device
  // The left column of cells top to bottom, then the right one.
  std::vector<SheetLine> lines;
};

// Sheet 1 or 2 of device number device (an index into the device table);
// for a device that does not exist, the labels with every value empty.
SheetLines DataSheetLines(const database::Database& db, int sheet, int device);

}  // namespace tessavar::databook
