#pragma once
// The patterns of --where: ECMAScript regular expressions, held so that
// neither a pattern nor a cell can exhaust the stack. std::regex compiles by
// recursion over the pattern, so its length and the depth of its groups are
// bounded; a cell is matched in one pass by the executor that keeps no
// backtracking stack, so a long cell costs time in proportion to its length,
// never stack.
#include <optional>
#include <regex>
#include <string>
#include <string_view>

namespace tessavar::importer {

inline constexpr size_t kMaxPatternLength = 1000;  // bytes
inline constexpr int kMaxPatternNesting = 100;     // groups inside groups

// What makes a pattern too large to compile ("the pattern has ..."), or
// an empty text when it is within the bounds.
std::string PatternSizeFault(std::string_view pattern);

// Whether letters match in the other case too.
enum class PatternCase : uint8_t { Exact, Ignored };

class RowPattern {
 public:
  // The pattern compiled, or nothing with what is wrong: too large, no
  // regular expression, or a back-reference (which needs backtracking).
  static std::optional<RowPattern> Compile(const std::string& pattern, std::string& error,
                                           PatternCase letterCase = PatternCase::Exact);

  // Whether the pattern matches anywhere in the cell.
  bool Matches(std::string_view cell) const;

 private:
  explicit RowPattern(std::regex whole) : whole_(std::move(whole)) {}
  std::regex whole_;  // the pattern with anything before and after it
};

}  // namespace tessavar::importer
