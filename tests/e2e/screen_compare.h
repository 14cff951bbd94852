#pragma once
// Comparing what two terminals show of the 80x25 page, cell by cell: the
// same page on terminals of other sizes (centred, or one row short with a
// row left out), or the same terminal before and after something.
#include <string>
#include <vector>

#include "testing/tmux_screen.h"

namespace tessavar::testing::e2e {

// How a cell looks: its character and background, and for a visible
// character its foreground and weight (a blank's foreground shows nowhere,
// and terminals keep it as they please when they clear).
inline std::string Appearance(const TerminalCell& cell) {
  std::string look = cell.text + "/" + std::to_string(cell.background) + (cell.reverse ? "r" : "");
  if (cell.text != " " || cell.reverse)
    look += "/" + std::to_string(cell.foreground) + (cell.bold ? "b" : "");
  return look;
}

// Where the page shows on a terminal: the terminal's column and row (from 0)
// of its top left cell, and the page's row left out (0 for none).
struct PagePlacement {
  int left = 0;
  int top = 0;
  int leftOutRow = 0;
};

// The terminal's row (from 1) that shows row of the page, 0 for none.
inline int TerminalRowOf(int row, const PagePlacement& at) {
  if (row == at.leftOutRow) return 0;
  return at.top + row - (at.leftOutRow != 0 && row > at.leftOutRow ? 1 : 0);
}

// The page's rows as shown, cell by cell, for comparing screens.
inline std::vector<std::string> CellRows(const TerminalScreen& screen, PagePlacement at = {}) {
  std::vector<std::string> out;
  for (int row = 1; row <= 25; ++row) {
    int shown = TerminalRowOf(row, at);
    if (shown == 0) continue;
    std::string text;
    for (int column = 1; column <= 80; ++column)
      text += Appearance(screen.At(at.left + column, shown)) + " ";
    out.push_back(text);
  }
  return out;
}

// The rows that differ, for messages.
inline std::string Differences(const std::vector<std::string>& expected,
                               const std::vector<std::string>& actual) {
  std::string out;
  for (size_t i = 0; i < expected.size() && i < actual.size(); ++i)
    if (expected[i] != actual[i])
      out +=
          "row " + std::to_string(i + 1) + "\n  was " + expected[i] + "\n  now " + actual[i] + "\n";
  return out;
}

// Whether other shows the page of page (an 80x25 capture) at the placement.
// A terminal may clear the blank end of a line with its erase-to-end, whose
// cells a capture leaves out (they read as default blanks, whatever their
// background): such a tail matches blanks of any background.
inline bool ShowsTheSame(const TerminalScreen& page, const TerminalScreen& other,
                         PagePlacement at = {}) {
  auto usedColumns = [](const TerminalScreen& screen, int row) {
    int used = screen.columns();
    while (used > 0 && Appearance(screen.At(used, row)) == Appearance(TerminalCell{})) --used;
    return used;
  };
  auto blank = [](const TerminalCell& cell) { return cell.text == " " && !cell.reverse; };
  for (int row = 1; row <= 25; ++row) {
    int shown = TerminalRowOf(row, at);
    if (shown == 0) continue;
    int usedPage = usedColumns(page, row);
    int usedOther = usedColumns(other, shown);
    for (int column = 1; column <= 80; ++column) {
      const TerminalCell& x = page.At(column, row);
      const TerminalCell& y = other.At(at.left + column, shown);
      if (column > usedPage || at.left + column > usedOther) {
        if (!blank(x) || !blank(y)) return false;
      } else if (Appearance(x) != Appearance(y)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace tessavar::testing::e2e
