#pragma once
// How a typed reference is matched against the stored device names: both
// sides compared the same way, the letter case ignored and the blanks
// compacted, so that every stored name can be found.
#include <cstdint>
#include <string>
#include <string_view>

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
