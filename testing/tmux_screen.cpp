/*
 * Replays captured terminal text into a grid of cells. The constructor walks the bytes once with a
 * pen that holds the current colours and attributes: ApplySgr changes the pen, and each stored
 * character takes a copy of it. The pen carries over line ends, so a colour set on one row holds
 * on the next until it is changed.
 */
#include "testing/tmux_screen.h"

#include <cstdlib>

namespace tessavar::testing {
namespace {

// The initial values are the terminal's defaults, so assigning Pen{} is a full reset.
struct Pen {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool reverse = false;
  bool blink = false;
};

// Applies one SGR sequence's parameters (the text between "ESC [" and "m").
void ApplySgr(std::string_view parameters, Pen& pen) {
  // An empty parameter counts as 0, so empty text gives one 0, a reset, and "1;;31" gives 1, 0,
  // 31. The <= below makes that last or only empty part count.
  std::vector<int> values;
  size_t start = 0;
  while (start <= parameters.size()) {
    size_t end = parameters.find_first_of(";:", start);
    if (end == std::string_view::npos) end = parameters.size();
    std::string part(parameters.substr(start, end - start));
    values.push_back(part.empty() ? 0 : std::atoi(part.c_str()));
    start = end + 1;
  }
  for (size_t i = 0; i < values.size(); ++i) {
    int v = values[i];
    if (v == 0) {
      pen = Pen{};
    } else if (v == 1) {
      pen.bold = true;
    } else if (v == 22) {
      pen.bold = false;
    } else if (v == 5) {
      pen.blink = true;
    } else if (v == 25) {
      pen.blink = false;
    } else if (v == 7) {
      pen.reverse = true;
    } else if (v == 27) {
      pen.reverse = false;
    } else if (v >= 30 && v <= 37) {
      pen.foreground = v - 30;
    } else if (v >= 90 && v <= 97) {
      // The bright colours follow the eight plain ones: 91 gives 9.
      pen.foreground = v - 90 + 8;
    } else if (v == 39) {
      pen.foreground = -1;
    } else if (v >= 40 && v <= 47) {
      pen.background = v - 40;
    } else if (v >= 100 && v <= 107) {
      pen.background = v - 100 + 8;
    } else if (v == 49) {
      pen.background = -1;
    } else if ((v == 38 || v == 48) && i + 2 < values.size() && values[i + 1] == 5) {
      (v == 38 ? pen.foreground : pen.background) = values[i + 2];
      // Steps over the mode and the index, so that in "38;5;196" the 5 is not read again as blink.
      i += 2;
    } else if ((v == 38 || v == 48) && i + 4 < values.size() && values[i + 1] == 2) {
      i += 4;  // direct colour: not used by the program
    }
  }
}

// ASCII and stray continuation bytes count as 1, so the walk over the capture moves on at every
// byte.
size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

TerminalScreen::TerminalScreen(std::string_view capture, int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<size_t>(columns) * rows) {
  Pen pen;
  int row = 0;
  int column = 0;
  size_t i = 0;
  while (i < capture.size() && row < rows_) {
    char c = capture[i];
    if (c == '\n') {
      ++row;
      column = 0;
      ++i;
      continue;
    }
    if (c == '\x1b' && i + 1 < capture.size() && capture[i + 1] == '[') {
      size_t end = i + 2;
      while (end < capture.size() && !(capture[end] >= 0x40 && capture[end] <= 0x7E)) ++end;
      if (end < capture.size() && capture[end] == 'm')
        ApplySgr(capture.substr(i + 2, end - i - 2), pen);
      // Sequences that do not end in 'm' are dropped without effect. An unfinished one leaves end
      // at the capture's size, which ends the loop.
      i = end + 1;
      continue;
    }
    if (c == '\x1b') {  // other escapes (character sets): skip the next byte too
      i += 2;
      continue;
    }
    size_t length = Utf8Length(static_cast<unsigned char>(c));
    // Characters beyond the last column are read but not stored, so a long line cannot spill into
    // the next row's cells.
    if (column < columns_) {
      TerminalCell& cell = cells_[row * columns_ + column];
      cell.text = std::string(capture.substr(i, length));
      cell.foreground = pen.foreground;
      cell.background = pen.background;
      cell.bold = pen.bold;
      cell.reverse = pen.reverse;
      cell.blink = pen.blink;
    }
    ++column;
    i += length;
  }
}

const TerminalCell& TerminalScreen::At(int column, int row) const {
  // Static, so the reference returned for a position outside the grid stays valid.
  static const TerminalCell outside;
  if (column < 1 || column > columns_ || row < 1 || row > rows_) return outside;
  return cells_[(row - 1) * columns_ + (column - 1)];
}

std::string TerminalScreen::RowText(int row, int first, int last) const {
  if (last < 0) last = columns_;
  std::string text;
  for (int column = first; column <= last; ++column) text += At(column, row).text;
  return text;
}

}  // namespace tessavar::testing
