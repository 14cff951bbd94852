/*
 * Turns devices into listing rows. The same list of fields makes the columns and the cells of each
 * row, so a cell's index is also its column's index. MatchListing puts the name first, adds the
 * format's default fields, and then walks the match list.
 */
#include "finder/match_listing.h"

#include <algorithm>

#include "finder/device_cells.h"

namespace tessavar::finder {

void FillRow(Row& row, const database::Database& db, int device,
             const std::vector<const Field*>& fields, criteria::SupplyRange range) {
  row.key.clear();
  row.fails.clear();
  row.cells.clear();
  row.cells.reserve(fields.size());
  for (const Field* f : fields) row.cells.push_back(CellOf(db, device, *f, range));
}

Row RowOf(const database::Database& db, int device, const std::vector<const Field*>& fields,
          criteria::SupplyRange range) {
  Row row;
  FillRow(row, db, device, fields, range);
  return row;
}

Column ColumnOf(const Field& field) {
  Column c{Header(field), field.numeric, false, std::string(field.name), UnitText(field)};
  // Only names and part numbers may be shortened to fit a table; other columns are written whole
  // or dropped.
  c.cut = field.reading == Reading::Name || field.reading == Reading::PartNumber;
  return c;
}

std::vector<const Field*> DefaultFields(Format format) {
  std::vector<const Field*> fields;
  if (format == Format::Json) {
    for (const Field& f : Fields())
      if (!f.description.empty() && f.reading != Reading::Name && f.reading != Reading::PartNumber)
        fields.push_back(&f);
    return fields;
  }
  for (std::string_view name : kDefaultColumnNames) fields.push_back(FindField(name));
  return fields;
}

Listing MatchListing(const database::Database& db, Format format) {
  std::vector<const Field*> fields{FindField("name")};
  for (const Field* f : DefaultFields(format)) fields.push_back(f);
  Listing listing;
  for (const Field* f : fields) listing.columns.push_back(ColumnOf(*f));
  // Keeps the count within the devices there are; a negative count becomes 0 before the cast to
  // size_t.
  int count = std::clamp<int>(db.matchCount, 0, db.DeviceCount());
  listing.rows.reserve(static_cast<size_t>(count));
  for (int position = 1; position <= count; ++position) {
    int device = db.matchList[position];
    if (db.HasDevice(device)) listing.rows.push_back(RowOf(db, device, fields));
  }
  // Taken after the loop, because positions whose device HasDevice refuses are skipped.
  listing.total = listing.rows.size();
  return listing;
}

}  // namespace tessavar::finder
