#include "finder/match_listing.h"

#include <algorithm>

#include "finder/device_cells.h"

namespace tessavar::finder {

Row RowOf(const database::Database& db, int device, const std::vector<const Field*>& fields) {
  Row row;
  for (const Field* f : fields) row.cells.push_back(CellOf(db, device, *f));
  return row;
}

Listing MatchListing(const database::Database& db) {
  std::vector<const Field*> fields{FindField("name")};
  for (std::string_view name : kDefaultColumnNames) fields.push_back(FindField(name));
  Listing listing;
  for (const Field* f : fields) listing.columns.push_back({Header(*f), f->numeric});
  int count = std::clamp<int>(db.matchCount, 0, database::kMaxDevices);
  for (int position = 1; position <= count; ++position) {
    int device = db.matchList[position];
    if (db.HasDevice(device)) listing.rows.push_back(RowOf(db, device, fields));
  }
  return listing;
}

}  // namespace tessavar::finder
