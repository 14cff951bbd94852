#pragma once
// A device's field as a cell of a listing: its text in UTF-8 and its figure.
#include "database/database.h"
#include "finder/fields.h"
#include "finder/listing.h"

namespace tessavar::finder {

// Blanks compacted; for a figure, "999", an empty text and a text that is
// no number are not available (an empty cell). The supply voltages read
// the range that range picks.
Cell CellOf(const database::Database& db, int device, const Field& field,
            criteria::SupplyRange range = criteria::SupplyRange::OwnKind);

}  // namespace tessavar::finder
