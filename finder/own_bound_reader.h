#pragma once
// The criteria screens' own bounds read as the finder reads a criterion:
// the one reader for both.
#include <string_view>

#include "selection/additions.h"

namespace tessavar::finder {

// A criterion typed in UTF-8 ("sr>=5", "vio<=0.5mV"); a criterion that
// names no bound of one of the sixteen (a text, another column) is refused.
selection::BoundReading ReadOwnBound(std::string_view typed);

}  // namespace tessavar::finder
