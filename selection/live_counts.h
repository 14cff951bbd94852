#pragma once
// The counts the criteria screens show: how many devices a selection keeps,
// with its own bounds in force, taken from the screens' own search.
#include <array>

#include "criteria/criteria.h"
#include "database/database.h"
#include "selection/additions.h"

namespace tessavar::selection {

// Replaces the match list with the devices that pass the selection (as
// FindMatches finds them) and meet every own bound.
void FindMatchesWithin(database::Database& db, const criteria::CriteriaSelection& selection,
                       const OwnBounds& own);

// How many devices FindMatchesWithin would list; the match list is left as
// it was.
int CountMatches(database::Database& db, const criteria::CriteriaSelection& selection,
                 const OwnBounds& own);

// For each offered slot of the criterion, how many devices the selection
// keeps with that slot chosen (and no own bound on the criterion); the
// slots beyond the offered ones are 0.
std::array<int, criteria::kChoiceSlots> ChoiceCounts(database::Database& db,
                                                     const criteria::CriteriaSelection& selection,
                                                     const OwnBounds& own,
                                                     criteria::CriterionId criterion);

}  // namespace tessavar::selection
