#pragma once
// The one pass over the devices that every search makes: the criteria
// screens' search and the finder alike. Each criterion reads the numbers
// read at load through the record bytes that index them.
#include <cstdint>
#include <span>

#include "criteria/criterion_row.h"
#include "database/database.h"

namespace tessavar::criteria {

// One criterion at a choice, which may be one of the screens' or bounds of
// the caller's own (the finder's).
struct ChosenCriterion {
  CriterionId criterion{};
  CriterionChoice choice;
};

// Over the devices of list[0..count) (device numbers, ascending): keeps in
// order those that meet every chosen criterion, as MeetsCriterion judges
// it, and returns how many they are.
int NarrowMatches(const database::Database& db, std::span<const ChosenCriterion> chosen,
                  int32_t* list, int count);

}  // namespace tessavar::criteria
