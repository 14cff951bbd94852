#pragma once
// The search's pass over the rank columns made at load
// (database::FieldColumns): each chosen criterion becomes one or two runs
// of ranks of its column (or a mask of the supply facts), found by binary
// search over the column's keys the first time its run of keys is asked
// and remembered in the column; a device's test is then an unsigned
// comparison of 16-bit ranks. Over every device the columns are read in
// blocks of 64 devices with a mask of the survivors (criteria/block_verdicts.h),
// a chunk of blocks at a time and one test at a time over the chunk's blocks
// that still have survivors, the criterion the fewest devices pass first; a
// list of some devices is narrowed device by device on the same tests.
#include <cstdint>
#include <optional>
#include <span>

#include "criteria/criterion_judge.h"
#include "database/database.h"

namespace tessavar::criteria {

struct ChosenCriterion;

// As NarrowMatches; nothing where the columns are not made for db as it
// stands or lack one a criterion reads.
std::optional<int> NarrowByRanks(const database::Database& db,
                                 std::span<const ChosenCriterion> chosen, int32_t* list, int count,
                                 SupplyRange range);
// The same over every device, the survivors written to list (room for every
// device).
std::optional<int> ScanEveryDevice(const database::Database& db,
                                   std::span<const ChosenCriterion> chosen, int32_t* list,
                                   SupplyRange range);

}  // namespace tessavar::criteria
