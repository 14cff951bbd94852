#pragma once
// The one pass over the devices that every search makes: the criteria
// screens' search and the finder alike. It reads the rank columns made at
// load (criteria/rank_scan.h); where they are not made for the table as it
// stands, each criterion reads the numbers read at load through the record
// bytes that index them, with the same results.
#include <cstdint>
#include <span>

#include "criteria/criterion_judge.h"
#include "criteria/criterion_row.h"
#include "database/database.h"

namespace tessavar::criteria {

// One criterion at a choice, which may be one of the screens' or bounds of
// the caller's own (the finder's).
struct ChosenCriterion {
  CriterionId criterion{};
  CriterionChoice choice;
};

// The supply range that the chosen supply type (the first one chosen)
// picks for the supply voltages; OwnKind where none is chosen.
SupplyRange SupplyRangeOf(std::span<const ChosenCriterion> chosen);

// Over the devices of list[0..count) (device numbers, ascending): keeps in
// order those that meet every chosen criterion, as MeetsCriterion judges
// it with the range given (by default the one the chosen supply type
// picks), and returns how many they are. A pass that applies some
// criteria of a selection names the range of the selection's supply type.
int NarrowMatches(const database::Database& db, std::span<const ChosenCriterion> chosen,
                  int32_t* list, int count);
int NarrowMatches(const database::Database& db, std::span<const ChosenCriterion> chosen,
                  int32_t* list, int count, SupplyRange range);

// The same over every device of the table: those that meet every chosen
// criterion written to list (room for every device) in order; returns how
// many they are.
int MatchEveryDevice(const database::Database& db, std::span<const ChosenCriterion> chosen,
                     int32_t* list);

}  // namespace tessavar::criteria
