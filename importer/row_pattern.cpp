#include "importer/row_pattern.h"

#include <algorithm>

namespace tessavar::importer {
namespace {

// libstdc++'s executor without backtracking; the other libraries' matchers
// keep their state on the heap already.
#if defined(__GLIBCXX__)
constexpr std::regex::flag_type kFlags =
    std::regex::ECMAScript | std::regex_constants::__polynomial;
#else
constexpr std::regex::flag_type kFlags = std::regex::ECMAScript;
#endif

// The deepest nesting of groups, outside character classes and escapes.
int Nesting(std::string_view pattern) {
  int depth = 0, deepest = 0;
  bool inClass = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '\\') {
      ++i;
    } else if (inClass) {
      inClass = c != ']';
    } else if (c == '[') {
      inClass = true;
    } else if (c == '(') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ')' && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

std::string Reason(const std::regex_error& e) {
  if (e.code() == std::regex_constants::error_complexity)
    return "back-references such as \\1 are not taken";
  if (e.code() == std::regex_constants::error_space)
    return "the pattern is too large (a repetition such as {1000} counts as so many copies)";
  return std::string("not a regular expression (") + e.what() + ")";
}

}  // namespace

std::string PatternSizeFault(std::string_view pattern) {
  if (pattern.size() > kMaxPatternLength)
    return "the pattern has " + std::to_string(pattern.size()) + " characters, more than the " +
           std::to_string(kMaxPatternLength) + " a pattern may have";
  if (int depth = Nesting(pattern); depth > kMaxPatternNesting)
    return "the pattern nests groups " + std::to_string(depth) + " deep, more than the " +
           std::to_string(kMaxPatternNesting) + " levels a pattern may have";
  return {};
}

std::optional<RowPattern> RowPattern::Compile(const std::string& pattern, std::string& error,
                                              PatternCase letterCase) {
  error = PatternSizeFault(pattern);
  if (!error.empty()) return std::nullopt;
  const std::regex::flag_type flags =
      letterCase == PatternCase::Ignored ? kFlags | std::regex::icase : kFlags;
  try {
    // The pattern alone first: what is no regular expression by itself
    // (an unmatched ')') is refused before it is wrapped.
    std::regex alone(pattern, flags);
    // Matched as a whole cell, so the one pass finds it at any place.
    return RowPattern(std::regex("[\\s\\S]*(?:" + pattern + ")[\\s\\S]*", flags));
  } catch (const std::regex_error& e) {
    error = Reason(e);
    return std::nullopt;
  }
}

bool RowPattern::Matches(std::string_view cell) const {
  return std::regex_match(cell.begin(), cell.end(), whole_);
}

}  // namespace tessavar::importer
