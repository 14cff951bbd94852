#pragma once
// What the browser page shows for a display source: the text page as 25 rows
// of real text, each row one element per run of cells of the same colours
// (blanks kept, so that a row is always 80 characters); the graphics picture;
// or nothing while the picture is off.
#include <array>
#include <string>

#include "platform/pc/console.h"

namespace tessavar::platform {

struct BrowserView {
  enum class Kind { Blank, Text, Picture };
  Kind kind = Kind::Blank;
  std::array<std::string, kRows> rows;  // HTML of each row; only for Text
};

// The HTML of one row (1-25) of the page: spans with inline VGA colours, the
// characters through code page 437, blinking runs with class "blink" and the
// cell under a visible cursor (cursorColumn 1-80, 0 for none) apart with
// class "cursor".
std::string RowHtml(const Page& page, int row, int cursorColumn);

BrowserView ComposeBrowserView(const DisplaySource& source);

}  // namespace tessavar::platform
