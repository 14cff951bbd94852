#pragma once
// The search: the selection turned into tests on every loaded device, the
// passing devices written into the match list, and the result browser run
// over the calling criteria screen.
#include <cstdint>
#include <span>
#include <string_view>

#include "database/database.h"
#include "database/parameters.h"
#include "screen/outcome.h"
#include "screen/screen.h"
#include "selection/criteria.h"
#include "selection/criterion_judge.h"

namespace tessavar::selection {

// Whether device number d passes every criterion of the selection, each
// judged by MeetsCriterion. The criteria are tested in order and the test
// stops at the first failure; an "ANY" criterion does not look at the device.
bool DevicePasses(const database::Database& db, int device, const CriteriaSelection& selection);

// Replaces the match list with the devices that pass, in device order.
void FindMatches(database::Database& db, const CriteriaSelection& selection);

// One criterion at a choice, which may be one of the screens' or bounds of
// the caller's own (the finder's).
struct ChosenCriterion {
  CriterionId criterion = CritSupply;
  CriterionChoice choice;
};
// The pass FindMatches makes, over the devices of list[0..count) (device
// numbers, ascending): keeps in order those that meet every chosen
// criterion, as MeetsCriterion judges it, and returns how many they are.
int NarrowMatches(const database::Database& db, std::span<const ChosenCriterion> chosen,
                  int16_t* list, int count);

// Shows "SEARCHING...." over rows 6 to 23 and runs FindMatches; the whole
// screen is the window afterwards.
void SearchDevices(screen::Screen& s, database::Database& db, const CriteriaSelection& selection);

// Saves the calling screen, searches and browses the result; name is the
// caller's ("STANDARD" or "CUSTOMER") for the key bar. Returns the browser's
// outcome; after Back the caller's screen is back exactly as it was.
screen::Outcome RunSelectionSearch(screen::Screen& s, database::Database& db,
                                   const CriteriaSelection& selection, std::string_view name);

}  // namespace tessavar::selection
