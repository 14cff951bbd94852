#pragma once
// The program's selection as the page's address names it, read and set by
// the page (selection/selection_digits.h).
#include "criteria/criteria.h"

namespace tessavar::shell {

// The selection the page may read and set; null when none.
void OfferSelection(criteria::CriteriaSelection* selection);

}  // namespace tessavar::shell
