#include "screen/text_utils.h"

namespace tessavar::screen {

std::string CopySubstring(std::string_view text, uint8_t start, uint8_t count) {
  if (start == 0) start = 1;  // position 0 reads as the first character
  if (start > text.size()) return {};
  return std::string(text.substr(start - 1, count));
}

}  // namespace tessavar::screen
