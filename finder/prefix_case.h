#pragma once
// Prefixes are case-exact ("m" milli, "M" mega), so "1mhz" is no figure to
// guess at: the spelling in the right case that is likely meant, for the
// message that refuses it.
#include <optional>
#include <string>
#include <string_view>

#include "database/quantity.h"

namespace tessavar::finder {

// For a figure whose prefix and unit spell a unit of the wanted dimension
// only with the letter case ignored ("1mhz", "2MV", "1Khz"), the figure in
// the right case nearest to the wanted unit ("1MHz" for MHz); nothing for a
// figure in the right case or one that spells no unit at all.
std::optional<std::string> CaseExactSpelling(std::string_view figure, database::Unit wanted);

}  // namespace tessavar::finder
