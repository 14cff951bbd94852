#pragma once
// The search done the straightforward way, to set the search's figures
// beside: every tested value of every device converted to a number each time.
#include <array>
#include <optional>
#include <string_view>

#include "criteria/criteria.h"
#include "database/database.h"

namespace tessavar::bench {

// Fills the match list as FindMatches does: for each device, the texts of
// all sixteen tested values are read and converted with ReadNumber's rule,
// then the chosen criteria are applied to the numbers.
void StraightforwardSearch(database::Database& db, const criteria::CriteriaSelection& selection);

// The sixteen figures of a device; nothing where the device fails the
// criterion whatever its bounds (no figure, or not available). kind is
// "SINGLE", "DUAL", or empty for a device of neither kind. On a catalogue
// database a supply type chosen ("SINGLE", "DUAL") is the kind of a device
// with that range, whose voltages are then that range's.
struct Figures {
  std::string_view kind;
  std::array<std::optional<double>, criteria::kCriterionCount> value;
};
Figures FiguresOf(const database::Database& db, int device, std::string_view supplyType = {});

}  // namespace tessavar::bench
