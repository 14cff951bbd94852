#include "platform/console/left_text.h"

#include "platform/text/cp437.h"

namespace tessavar::platform {

std::vector<std::string> LeftTextLines(const DisplaySource& source) {
  std::vector<std::string> lines;
  if (!source.video) return lines;
  const Page& page = source.video->Active();
  // A cursor at the start of a row has nothing of its own row to keep.
  int lastRow = source.cursorColumn == 1 ? source.cursorRow - 1 : source.cursorRow;
  for (int row = 1; row <= lastRow && row <= kRows; ++row) {
    std::string text;
    for (int column = 1; column <= kColumns; ++column)
      text += static_cast<char>(page.At(column, row).glyph);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    std::string utf8;
    for (char c : text) {
      auto b = static_cast<uint8_t>(c);
      AppendUtf8(utf8, b == 0 ? U' ' : Cp437ToUnicode(b));
    }
    lines.push_back(std::move(utf8));
  }
  return lines;
}

}  // namespace tessavar::platform
