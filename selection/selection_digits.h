#pragma once
// A selection as sixteen digits, one chosen slot per criterion in criterion
// order ("0300000000000000": the fourth choice of VIO, ANY elsewhere), as a
// link names it.
#include <optional>
#include <string>
#include <string_view>

#include "criteria/criteria.h"

namespace tessavar::selection {

std::string SelectionDigits(const criteria::CriteriaSelection& selection);

// nullopt unless the text is sixteen digits each naming a slot its
// criterion offers.
std::optional<criteria::CriteriaSelection> SelectionOfDigits(std::string_view text);

}  // namespace tessavar::selection
