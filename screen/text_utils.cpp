#include "screen/text_utils.h"

namespace tessavar::screen {

std::string CopySubstring(std::string_view text, uint8_t start, uint8_t count) {
  if (start == 0) start = 1;  // position 0 reads as the first character
  if (start > text.size()) return {};
  return std::string(text.substr(start - 1, count));
}

std::string CompactBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    size_t begin = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > begin) {
      if (!out.empty()) out += ' ';
      out.append(text.substr(begin, i - begin));
    }
  }
  return out;
}

}  // namespace tessavar::screen
