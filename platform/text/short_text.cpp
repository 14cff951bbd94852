/*
 * Copies a text word by word with single blanks between, or tells whether it already has that
 * form. Only ' ' separates words.
 */
#include "platform/text/short_text.h"

namespace tessavar::platform {

std::string CompactBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    size_t begin = i;
    while (i < text.size() && text[i] != ' ') ++i;
    // After trailing blanks the word is empty and must not add a separator.
    if (i > begin) {
      if (!out.empty()) out += ' ';
      out.append(text.substr(begin, i - begin));
    }
  }
  return out;
}

bool IsCompact(std::string_view text) {
  return text.empty() ||
         (text.front() != ' ' && text.back() != ' ' && text.find("  ") == std::string_view::npos);
}

}  // namespace tessavar::platform
