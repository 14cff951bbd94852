#pragma once
// The sixteen criteria (one row each in criterion_table.h) and the
// selection state shared by both criteria screens.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "criteria/criterion_table.h"

namespace tessavar::criteria {

// One chosen slot per criterion, in criterion order; 0 is "ANY".
using CriteriaSelection = std::array<uint8_t, kCriterionCount>;

void ResetSelection(CriteriaSelection& selection);
// The text of the chosen slot of the criterion.
std::string_view ChosenText(const CriteriaSelection& selection, CriterionId criterion);
// The three supply criteria together: "SINGLE, Down to 3 V, Up to 15 V".
std::string SupplyLineText(const CriteriaSelection& selection);

}  // namespace tessavar::criteria
