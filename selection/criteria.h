#pragma once
// The sixteen criteria and the selection state shared by both criteria screens.
#include <array>
#include <cstdint>

namespace tessavar::selection {

// One chosen slot per criterion, in criterion order; 0 is "ANY".
using CriteriaSelection = std::array<uint8_t, 16>;

}  // namespace tessavar::selection
