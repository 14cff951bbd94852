/*
 * Joins terminal capabilities into plain bytes that can be written without tputs, which would
 * otherwise handle the padding marks.
 */
#include "platform/console/terminal_restore.h"

#include <cctype>

namespace tessavar::platform {

std::string WithoutPadding(std::string_view capability) {
  std::string out;
  size_t i = 0;
  while (i < capability.size()) {
    if (capability[i] == '$' && i + 1 < capability.size() && capability[i + 1] == '<') {
      size_t close = capability.find('>', i + 2);
      // A mark needs a closing bracket and at least one character, all of them digits or . * /, to
      // count as a delay: "a$<2>b" becomes "ab", while "$<>" and "$<x>" are copied as they stand.
      bool delay = close != std::string_view::npos && close > i + 2;
      for (size_t k = i + 2; delay && k < close; ++k) {
        char c = capability[k];
        delay = std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '*' || c == '/';
      }
      if (delay) {
        i = close + 1;
        continue;
      }
    }
    out += capability[i++];
  }
  return out;
}

std::string RestoreString(std::string_view exitAttributes, std::string_view normalCursor,
                          std::string_view keypadOff, std::string_view exitFullScreen) {
  std::string out;
  for (std::string_view part : {exitAttributes, normalCursor, keypadOff, exitFullScreen})
    out += WithoutPadding(part);
  return out;
}

}  // namespace tessavar::platform
