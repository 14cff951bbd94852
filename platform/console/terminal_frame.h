#pragma once
// What the terminal is to show, cell by cell, for a display source and a
// terminal size: the 80x25 text page centred (on a terminal of 24 rows with
// one row of nothing but blanks and frame lines left out), the graphics
// picture in the page's place, a blank screen while the picture is off, or a
// message while the terminal is too small. Only that rectangle is held; the
// rest of the terminal is blank.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/console.h"

namespace tessavar::platform {

struct FrameCell {
  char32_t glyph = U' ';
  uint8_t foreground = 7;  // text colour numbers 0-15
  uint8_t background = 0;
  bool blink = false;

  bool operator==(const FrameCell&) const = default;
};

// The blank cell of the page, which also fills the terminal around it.
inline constexpr FrameCell kBlankCell{};

struct Frame {
  int columns = 0;  // the terminal's size
  int rows = 0;
  // The rectangle of the terminal the cells cover, counted from 0.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<FrameCell> cells;  // width x height, row by row
  bool tooSmall = false;
  // The row of the page (1-25) left out on a terminal of 24 rows, or 0.
  int leftOutRow = 0;
  bool cursorVisible = false;
  int cursorColumn = 0;  // counted from 0, on the terminal
  int cursorRow = 0;

  // A cell of the terminal, counted from 0: blank outside the rectangle.
  const FrameCell& At(int column, int row) const {
    if (column < left || column >= left + width || row < top || row >= top + height)
      return kBlankCell;
    return cells[(row - top) * width + (column - left)];
  }
  // The same rectangle at the same place on a terminal of the same size.
  bool SamePlace(const Frame& other) const {
    return columns == other.columns && rows == other.rows && left == other.left &&
           top == other.top && width == other.width && height == other.height;
  }
};

// The row of the page that a terminal one row short leaves out: row 3 (the
// header's empty row) when it holds nothing but blanks and frame lines, else
// the first row that does; 0 when no row does.
int RowToLeaveOut(const Page& page);

// Whether a terminal of this size can show the page, whole or one row short.
inline bool FitsTextPage(int columns, int rows) {
  return columns >= kColumns && rows >= kRows;
}
inline bool FitsShortPage(int columns, int rows) {
  return columns >= kColumns && rows == kRows - 1;
}

// The lines that tell the user the terminal is too small and how to leave,
// wrapped to columns.
std::vector<std::string> SizeMessageLines(int columns, int rows);

Frame ComposeFrame(const DisplaySource& source, int columns, int rows);

// What the terminal holds before a frame is sent: what it showed (shown),
// blank cells (kBlankCell) after a clear, or after a clear that could not
// set the colour, blanks in the terminal's own colours.
enum class FrameBase { Shown, ClearedToBlank, ClearedPlain };

// Calls put(column, row, cell) for every cell of the frame's rectangle that
// the terminal must be sent over base: those that differ from shown, those
// that are no blank after a clear to blanks, and all of them after a plain
// clear. Outside the rectangle nothing is sent: the margins of a large
// window are the clear's, so a redraw costs the page, not the window.
template <typename Put>
void ForEachCellToSend(const Frame& frame, const Frame& shown, FrameBase base, Put&& put) {
  for (int row = frame.top; row < frame.top + frame.height; ++row)
    for (int column = frame.left; column < frame.left + frame.width; ++column) {
      const FrameCell& cell = frame.At(column, row);
      bool send =
          base == FrameBase::ClearedPlain ||
          (base == FrameBase::ClearedToBlank ? cell != kBlankCell : cell != shown.At(column, row));
      if (send) put(column, row, cell);
    }
}

}  // namespace tessavar::platform
