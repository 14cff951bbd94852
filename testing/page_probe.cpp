/*
 * Reads cells through Page::At without changing the page; RowText keeps the raw glyph bytes, while
 * PageDump turns them into UTF-8.
 */
#include "testing/page_probe.h"

#include "platform/text/cp437.h"

namespace tessavar::testing {

std::string RowText(const platform::Page& page, int row, int first, int last) {
  std::string text;
  // Both ends count: columns 21 to 59 give 39 characters.
  for (int column = first; column <= last; ++column)
    text += static_cast<char>(page.At(column, row).glyph);
  return text;
}

uint8_t CharAt(const platform::Page& page, int column, int row) {
  return page.At(column, row).glyph;
}

uint8_t AttrAt(const platform::Page& page, int column, int row) {
  return page.At(column, row).attribute;
}

bool RowHasAttr(const platform::Page& page, int row, int first, int last, uint8_t attr) {
  // With first above last no cell is compared and the answer is true.
  for (int column = first; column <= last; ++column)
    if (AttrAt(page, column, row) != attr) return false;
  return true;
}

std::string PageDump(const platform::Page& page) {
  std::string out;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      uint8_t c = CharAt(page, column, row);
      // Glyph 0 is written as a space, so the cell still fills its column.
      platform::AppendUtf8(out, c == 0 ? U' ' : platform::Cp437ToUnicode(c));
    }
    out += '\n';
  }
  return out;
}

}  // namespace tessavar::testing
