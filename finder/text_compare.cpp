#include "finder/text_compare.h"

#include <string>

#include "platform/text/ascii_case.h"
#include "screen/text_utils.h"

namespace tessavar::finder {

namespace {

// Glob matching of compacted, upper-cased texts; "*" by backtracking to the
// last star, which keeps it linear in practice and never recursive.
bool Glob(std::string_view text, std::string_view pattern) {
  size_t t = 0, p = 0, star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++t;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool SameWords(std::string_view a, std::string_view b) {
  return platform::SameIgnoringCase(screen::CompactBlanks(a), screen::CompactBlanks(b));
}

bool TextMatches(std::string_view text, std::string_view pattern) {
  std::string t = platform::UppercaseAscii(screen::CompactBlanks(text));
  std::string p = platform::UppercaseAscii(screen::CompactBlanks(pattern));
  if (p.find_first_of("*?") != std::string::npos) return Glob(t, p);
  if (p.empty()) return t.empty();
  // Whole words: bounded by the ends of the text or by blanks.
  std::string words = " " + t + " ";
  return words.find(" " + p + " ") != std::string::npos;
}

}  // namespace tessavar::finder
