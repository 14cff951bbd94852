#pragma once
// A tmux capture with colours (capture-pane -e) read back into cells, so that
// end-to-end tests can check the colours at a position instead of comparing
// escape sequences.
#include <string>
#include <string_view>
#include <vector>

namespace tessavar::testing {

struct TerminalCell {
  std::string text = " ";  // one character, UTF-8
  int foreground = -1;     // palette index 0-255, or -1 for the default
  int background = -1;
  bool bold = false;
  bool reverse = false;
  bool blink = false;
};

class TerminalScreen {
 public:
  // columns and rows bound the grid; missing cells are default blanks.
  TerminalScreen(std::string_view capture, int columns, int rows);

  // column and row counted from 1, as on the PC screen.
  const TerminalCell& At(int column, int row) const;
  // The characters of columns first..last of a row.
  std::string RowText(int row, int first = 1, int last = -1) const;
  int columns() const { return columns_; }
  int rows() const { return rows_; }

 private:
  int columns_;
  int rows_;
  std::vector<TerminalCell> cells_;
};

}  // namespace tessavar::testing
