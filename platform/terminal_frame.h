#pragma once
// What the terminal is to show, cell by cell, for a display source and a
// terminal size: the 80x25 text page at the top left (the rest blank), the
// graphics picture over the whole terminal, a blank screen while the picture
// is off, or a message while the terminal is too small.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"

namespace tessavar::platform {

struct FrameCell {
  char32_t glyph = U' ';
  uint8_t foreground = 7;  // text colour numbers 0-15
  uint8_t background = 0;
  bool blink = false;

  bool operator==(const FrameCell&) const = default;
};

struct Frame {
  int columns = 0;
  int rows = 0;
  std::vector<FrameCell> cells;  // row by row
  bool tooSmall = false;
  bool cursorVisible = false;
  int cursorColumn = 0;  // counted from 0, on the terminal
  int cursorRow = 0;

  const FrameCell& At(int column, int row) const { return cells[row * columns + column]; }
};

// Whether a terminal of this size can show the whole text page.
inline bool FitsTextPage(int columns, int rows) {
  return columns >= kColumns && rows >= kRows;
}

// The lines that tell the user the terminal is too small, wrapped to columns.
std::vector<std::string> SizeMessageLines(int columns, int rows);

Frame ComposeFrame(const DisplaySource& source, int columns, int rows);

}  // namespace tessavar::platform
