#include "selection/live_counts.h"

#include <algorithm>
#include <span>
#include <vector>

#include "criteria/narrow_matches.h"
#include "selection/search.h"

namespace tessavar::selection {

// The own bounds narrow the list FindMatches leaves, in the same pass every
// search makes; the selection's supply type still picks the supply range
// an own voltage bound tests.
void FindMatchesWithin(database::Database& db, const criteria::CriteriaSelection& selection,
                       const OwnBounds& own) {
  FindMatches(db, selection);
  std::array<criteria::ChosenCriterion, criteria::kCriterionCount> chosen;
  size_t n = 0;
  for (int c = 0; c < criteria::kCriterionCount; ++c)
    if (own[c]) chosen[n++] = {static_cast<criteria::CriterionId>(c), ChoiceOf(*own[c])};
  if (n == 0) return;
  db.matchCount = criteria::NarrowMatches(
      db, std::span(chosen.data(), n), db.matchList.data() + 1, db.matchCount,
      criteria::SupplyRangeOfChoice(criteria::ChosenText(selection, criteria::CritSupply)));
}

// The match list a count leaves as it found it, kept here between counts so
// that counting allocates only the first time.
int CountMatches(database::Database& db, const criteria::CriteriaSelection& selection,
                 const OwnBounds& own) {
  static std::vector<int32_t> saved;
  const int count = db.matchCount;
  saved.assign(db.matchList.begin(), db.matchList.begin() + 1 + count);
  FindMatchesWithin(db, selection, own);
  int found = db.matchCount;
  std::copy(saved.begin(), saved.end(), db.matchList.begin());
  db.matchCount = count;
  return found;
}

std::array<int, criteria::kChoiceSlots> ChoiceCounts(database::Database& db,
                                                     const criteria::CriteriaSelection& selection,
                                                     const OwnBounds& own,
                                                     criteria::CriterionId criterion) {
  std::array<int, criteria::kChoiceSlots> counts{};
  criteria::CriteriaSelection with = selection;
  OwnBounds others = own;
  others[criterion].reset();
  for (uint8_t slot = 0; slot < criteria::OfferedChoices(criterion); ++slot) {
    with[criterion] = slot;
    counts[slot] = CountMatches(db, with, others);
  }
  return counts;
}

}  // namespace tessavar::selection
