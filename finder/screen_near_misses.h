#pragma once
// The criteria screens' near misses found and ranked by the finder's own
// near-miss search: the one ranking for tessavar find --near and the screens.
#include <string>
#include <vector>

#include "criteria/criteria.h"
#include "database/database.h"
#include "selection/additions.h"

namespace tessavar::finder {

// The criteria of a screen's selection as the finder reads them: the chosen
// slots as --selection gives them, then each own bound as a typed criterion
// ("sr:5..", "vio:..500").
std::vector<std::string> SelectionWords(const criteria::CriteriaSelection& selection,
                                        const selection::OwnBounds& own);

// The devices failing one or two of those criteria, in the order of
// tessavar find --near 2 (without --sort), each failure as the column
// "fails" writes it.
std::vector<selection::NearMiss> ScreenNearMisses(const database::Database& db,
                                                  const criteria::CriteriaSelection& selection,
                                                  const selection::OwnBounds& own);

}  // namespace tessavar::finder
