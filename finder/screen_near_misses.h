#pragma once
// The criteria screens' near misses found and ranked by the finder's own
// near-miss search: the one ranking for tessavar find --near and the screens.
#include <vector>

#include "criteria/criteria.h"
#include "database/database.h"
#include "selection/additions.h"

namespace tessavar::finder {

// The devices failing one or two of the selection's criteria, in the order
// of tessavar find --selection S0,...,S15 [OWN BOUND...] --near 2 (the own
// bounds typed as "sr:5..", "vio:..500"), each failure as the column "fails"
// writes it.
std::vector<selection::NearMiss> ScreenNearMisses(const database::Database& db,
                                                  const criteria::CriteriaSelection& selection,
                                                  const selection::OwnBounds& own);

}  // namespace tessavar::finder
