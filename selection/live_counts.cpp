#include "selection/live_counts.h"

#include "criteria/criterion_judge.h"
#include "selection/search.h"

namespace tessavar::selection {

void FindMatchesWithin(database::Database& db, const criteria::CriteriaSelection& selection,
                       const OwnBounds& own) {
  FindMatches(db, selection);
  int kept = 0;
  for (int i = 1; i <= db.matchCount; ++i) {
    int16_t d = db.matchList[i];
    bool meets = true;
    for (int c = 0; c < criteria::kCriterionCount && meets; ++c)
      if (own[c])
        meets = criteria::MeetsCriterion(db, d, static_cast<criteria::CriterionId>(c),
                                         ChoiceOf(*own[c]));
    if (meets) db.matchList[++kept] = d;
  }
  db.matchCount = static_cast<int16_t>(kept);
}

int CountMatches(database::Database& db, const criteria::CriteriaSelection& selection,
                 const OwnBounds& own) {
  const auto list = db.matchList;
  const int16_t count = db.matchCount;
  FindMatchesWithin(db, selection, own);
  int found = db.matchCount;
  db.matchList = list;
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
