/*
 * Turns a criteria selection into the database's match list and lets the user browse it.
 * RunSelectionSearch saves the caller's screen, has SearchDevices fill the list, then hands over
 * to BrowseSearchResults. The list travels in db, not as a return value, so the search has to run
 * before the browsing.
 */
#include "selection/search.h"

#include <algorithm>

#include "criteria/criterion_judge.h"
#include "criteria/narrow_matches.h"
#include "databook/result_browser.h"
#include "screen/bars.h"
#include "screen/windows.h"
#include "selection/live_counts.h"
#include "selection/near_miss_list.h"

namespace tessavar::selection {

// Judges a single device and leaves the match list alone. The first criterion not met ends the
// test; a selection of nothing but zeros passes any device.
bool DevicePasses(const database::Database& db, int device,
                  const criteria::CriteriaSelection& selection) {
  // Worked out once, as the same supply range goes into each criterion's test.
  const criteria::SupplyRange range =
      criteria::SupplyRangeOfChoice(criteria::ChosenText(selection, criteria::CritSupply));
  for (int c = 0; c < criteria::kCriterionCount; ++c) {
    auto criterion = static_cast<criteria::CriterionId>(c);
    if (selection[c] != 0 &&
        !criteria::MeetsCriterion(db, device, criterion, criteria::Choice(criterion, selection[c]),
                                  range))
      return false;
  }
  return true;
}

void FindMatches(database::Database& db, const criteria::CriteriaSelection& selection) {
  std::array<criteria::ChosenCriterion, criteria::kCriterionCount> chosen;
  size_t n = 0;
  for (int c = 0; c < criteria::kCriterionCount; ++c) {
    if (selection[c] == 0) continue;
    auto criterion = static_cast<criteria::CriterionId>(c);
    // Packed to the front in criterion order: with just CritSupply and CritIcc chosen, they fill
    // entries 0 and 1 and n is 2.
    chosen[n++] = criteria::ChosenCriterion{criterion, criteria::Choice(criterion, selection[c])};
  }
  // Matches are stored from index 1, which is why CountMatches saves 1 + count entries.
  db.matchCount = criteria::MatchEveryDevice(db, {chosen.data(), n}, db.matchList.data() + 1);
}

void SearchDevices(screen::Screen& s, database::Database& db,
                   const criteria::CriteriaSelection& selection, const OwnBounds* own) {
  auto& t = s.text();
  s.Window(screen::kWorkArea);
  screen::ClearWindow(s, platform::TextColour::Black);
  t.TextColor(platform::TextColour::White);
  s.WriteAt(33, 10, "SEARCHING....");
  // Bounds that are all empty give the same list as none, as FindMatchesWithin then stops after
  // FindMatches.
  if (own)
    FindMatchesWithin(db, selection, *own);
  else
    FindMatches(db, selection);
  s.FullWindow();
}

namespace {

// The results, or with near misses to find, the near misses where there are
// no results and M on the results; with alternatives, A on the sheets of
// either.
screen::Outcome BrowseSearchResults(screen::Screen& s, database::Database& db,
                                    const criteria::CriteriaSelection& selection,
                                    const OwnBounds* own, const NearMissFinder* nearMisses,
                                    const databook::AlternativesFinder* alternatives) {
  databook::BrowserOffers offers{.alternatives = alternatives};
  if (!nearMisses) return databook::BrowseResults(s, db, offers);
  // Nothing is searched until this is called; without own bounds the finder gets an empty set.
  auto find = [&] { return (*nearMisses)(db, selection, own ? *own : OwnBounds{}); };
  if (db.matchCount <= 0) {
    std::vector<NearMiss> misses = find();
    if (misses.empty()) return databook::BrowseResults(s, db, offers);
    // There is no result list to return to here, so the empty value that Esc gives becomes Back.
    return BrowseNearMisses(s, db, misses, true, alternatives).value_or(screen::Outcome::Back);
  }
  // The near misses are found when the key's action runs, not before the results are shown. The
  // list find() returns lives until BrowseNearMisses ends.
  databook::PagesKey key{'M', [&] { return BrowseNearMisses(s, db, find(), false, alternatives); }};
  // Only the address is kept, so key must stay in scope while BrowseResults runs.
  offers.pagesKey = &key;
  return databook::BrowseResults(s, db, offers);
}

}  // namespace

screen::Outcome RunSelectionSearch(screen::Screen& s, database::Database& db,
                                   const criteria::CriteriaSelection& selection,
                                   std::string_view name, const OwnBounds* own,
                                   const NearMissFinder* nearMisses,
                                   const databook::AlternativesFinder* alternatives) {
  // Taken before anything is cleared, to bring the caller's screen back afterwards.
  screen::ScreenImage image{};
  screen::SaveScreen(s, image);
  s.FullWindow();
  screen::ClearWindow(s, platform::TextColour::Black);
  screen::DrawHeader(s);
  screen::ShowStatusText(s, screen::StatusMessage::Results);
  screen::ShowMenuKeyBar(s, name);
  SearchDevices(s, db, selection, own);
  screen::Outcome outcome = BrowseSearchResults(s, db, selection, own, nearMisses, alternatives);
  // An outcome that ends the caller as well leaves its screen unrestored.
  if (!screen::EndsCaller(outcome)) {
    s.FullWindow();
    screen::RestoreScreen(s, image);
  }
  return outcome;
}

}  // namespace tessavar::selection
