#pragma once
// The search: the selection turned into tests on every loaded device, the
// passing devices written into the match list, and the result browser run
// over the calling criteria screen.
#include <string_view>

#include "criteria/criteria.h"
#include "criteria/criterion_judge.h"
#include "database/database.h"
#include "database/parameters.h"
#include "databook/result_browser.h"
#include "screen/outcome.h"
#include "screen/screen.h"
#include "selection/additions.h"

namespace tessavar::selection {

// Whether device number d passes every criterion of the selection, each
// judged by criteria::MeetsCriterion. The criteria are tested in order and the test
// stops at the first failure; an "ANY" criterion does not look at the device.
bool DevicePasses(const database::Database& db, int device,
                  const criteria::CriteriaSelection& selection);

// Replaces the match list with the devices that pass, in device order,
// through criteria::NarrowMatches.
void FindMatches(database::Database& db, const criteria::CriteriaSelection& selection);

// Shows "SEARCHING...." over rows 6 to 23 and runs FindMatches (with own
// bounds, FindMatchesWithin); the whole screen is the window afterwards.
void SearchDevices(screen::Screen& s, database::Database& db,
                   const criteria::CriteriaSelection& selection, const OwnBounds* own = nullptr);

// Saves the calling screen, searches and browses the result; name is the
// caller's ("STANDARD" or "CUSTOMER") for the key bar. Returns the browser's
// outcome; after Back the caller's screen is back exactly as it was. With
// near misses to find, a search that finds nothing lists them (when there
// are some) instead of saying "NO DATA FOUND", and M on the results lists
// them too. With alternatives the data sheets offer them (also those opened
// from the near misses).
screen::Outcome RunSelectionSearch(screen::Screen& s, database::Database& db,
                                   const criteria::CriteriaSelection& selection,
                                   std::string_view name, const OwnBounds* own = nullptr,
                                   const NearMissFinder* nearMisses = nullptr,
                                   const databook::AlternativesFinder* alternatives = nullptr);

}  // namespace tessavar::selection
