#pragma once
// A listing of devices with their columns: what tessavar find lists, and the
// result list of the screens (the match list of the last search or data
// book), listed the same way.
#include <string_view>
#include <vector>

#include "database/database.h"
#include "finder/fields.h"
#include "finder/listing.h"

namespace tessavar::finder {

// The columns after the name and the criteria's fields when none are asked.
inline constexpr std::string_view kDefaultColumnNames[] = {"vccmin", "vccmax", "vio",
                                                           "iib",    "gbw",    "sr"};

// A field's column: its header with the unit, its key and unit.
Column ColumnOf(const Field& field);

// The fields listed when no columns are asked, after the name and the
// criteria's fields: the defaults; JSON, for scripts, always the same keys:
// every short name.
std::vector<const Field*> DefaultFields(Format format);

// The device's cells in the fields' order; the supply voltages of the range
// that range picks.
Row RowOf(const database::Database& db, int device, const std::vector<const Field*>& fields,
          criteria::SupplyRange range = criteria::SupplyRange::OwnKind);
// The same made in row, which is emptied first (its room kept, for a row
// made over and over).
void FillRow(Row& row, const database::Database& db, int device,
             const std::vector<const Field*>& fields,
             criteria::SupplyRange range = criteria::SupplyRange::OwnKind);

// The devices of db's match list (positions 1 .. matchCount) under the
// columns tessavar find shows without criteria in the format.
Listing MatchListing(const database::Database& db, Format format = Format::Csv);

}  // namespace tessavar::finder
