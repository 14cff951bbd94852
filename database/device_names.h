#pragma once
// How a typed reference is matched against the stored device names: both
// sides compared the same way, the letter case ignored and the blanks
// compacted, so that every stored name can be found.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tessavar::database {

enum class NameMatch : uint8_t {
  Exact,    // the name equals the reference
  Partial,  // the name contains the reference; an empty one is in every name
};

// A name or reference in the form in which names are compared: small
// letters as capitals, blanks compacted.
std::string ComparableName(std::string_view text);

// Whether the stored name matches the reference. A name that is empty once
// compacted matches only the empty exact reference.
bool NameMatches(std::string_view name, std::string_view reference, NameMatch match);

}  // namespace tessavar::database

namespace tessavar::database {

inline constexpr char kCutMark = '\xAF';  // », after a cut name

// Hands out the names the screens show for full part numbers: the part
// number where it fits the 11 characters, else its first 10 and "»"; when
// that is taken, a shorter stem with "~2»", "~3»", ... so that two parts
// never show the same name.
class ShownNames {
 public:
  std::string For(std::string_view partNumber);

 private:
  std::unordered_set<std::string> taken_;
  // By the first name tried: the number to try next, as every lower one is
  // taken (a family of parts that share their first characters costs one
  // try each, not one for each part before it).
  std::unordered_map<std::string, int> next_;
};

}  // namespace tessavar::database
