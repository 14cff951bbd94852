#pragma once
// How a typed reference is matched against the stored device names: both
// sides compared the same way, the letter case ignored and the blanks
// compacted, so that every stored name can be found.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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
  // Room for that many names without growing.
  void Reserve(size_t names);
  std::string For(std::string_view partNumber);

 private:
  // A name given, kept in place (a name has at most 11 characters): one
  // slot of an open-addressed table, free while next is 0. Beside the first
  // name tried for a part: the number to try next, as every lower one is
  // taken (a family of parts that share their first characters costs one
  // try each, not one for each part before it).
  struct Slot {
    std::array<char, 11> chars{};
    uint8_t length = 0;
    uint32_t next = 0;
  };
  // The slot of the name, taken now if it was free (the bool).
  std::pair<Slot*, bool> Take(std::string_view name);
  Slot* Find(std::string_view name);
  void Grow(size_t slots);

  std::vector<Slot> slots_;
  size_t used_ = 0;
};

}  // namespace tessavar::database
