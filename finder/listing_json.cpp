/*
 * Writes a listing as one JSON object, in one of two shapes picked by its kind: an object per
 * device keyed by column, or a row per parameter with a list of values across the devices. In
 * both, the cells' values go through CellValue, which settles whether a number, a text or null is
 * written. The whole document is built in memory before any of it is sent.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "finder/listing.h"

namespace tessavar::finder {
namespace {

// Objects keep the order of the columns.
using json = nlohmann::ordered_json;

// Whole figures as integers ("6000", not "6000.0"); infinite ones, which JSON
// cannot hold, as null.
json Number(std::optional<double> v) {
  // NaN ends up as null too.
  if (!v || !std::isfinite(*v)) return nullptr;
  constexpr double kExactInteger = 9007199254740992.0;  // 2^53
  // Below 2^53 the cast to int64_t is in range and exact; 2.5 and larger figures stay doubles.
  if (std::fabs(*v) < kExactInteger && *v == std::floor(*v)) return static_cast<int64_t>(*v);
  return *v;
}

json CellValue(const Column& column, const Cell& cell) {
  // The text decides whether there is a value, even if a number is set. A numeric column's cell
  // without a number is written as its text.
  if (!cell.available()) return nullptr;
  if (column.numeric && cell.number) return Number(cell.number);
  return cell.text;
}

json TextOrNull(const std::string& text) {
  return text.empty() ? json(nullptr) : json(text);
}

json DeviceObject(const Listing& listing, const Row& row) {
  json object = json::object();
  // A row shorter than the columns is filled up with null, so the devices share the same keys.
  // Column keys must differ, or the later value replaces the earlier.
  for (size_t c = 0; c < listing.columns.size(); ++c)
    object[listing.columns[c].key] =
        c < row.cells.size() ? CellValue(listing.columns[c], row.cells[c]) : json(nullptr);
  // Made an array at once so that a device that fails nothing gets [] and not null.
  json fails = json::array();
  for (const Failure& f : row.fails)
    fails.push_back({{"criterion", f.criterion},
                     {"field", f.field},
                     {"value", f.number ? Number(f.number) : TextOrNull(f.value)},
                     {"bound", Number(f.bound)},
                     {"ratio", Number(f.ratio)},
                     {"kelvin", Number(f.kelvin)}});
  object["fails"] = fails;
  return object;
}

json Devices(const Listing& listing) {
  json fields = json::array();
  for (const Column& c : listing.columns)
    fields.push_back({{"key", c.key}, {"unit", TextOrNull(c.unit)}});
  json devices = json::array(), near = json::array();
  for (const Row& row : listing.rows) devices.push_back(DeviceObject(listing, row));
  for (const Row& row : listing.nearRows) near.push_back(DeviceObject(listing, row));
  return {{"schema", kJsonSchema},
          {"command", listing.command},
          {"fields", fields},
          {"total", listing.total},
          {"near_total", listing.nearTotal},
          {"devices", devices},
          {"near", near}};
}

// Columns: parameter, unit, one per device, best.
json Parameters(const Listing& listing) {
  // Device d sits at column 2 + d: five columns mean two devices, at 2 and 3. The test keeps the
  // unsigned difference from wrapping.
  size_t deviceCount = listing.columns.size() >= 3 ? listing.columns.size() - 3 : 0;
  json devices = json::array();
  for (size_t d = 0; d < deviceCount; ++d) devices.push_back(listing.columns[2 + d].header);
  json parameters = json::array();
  for (const Row& row : listing.rows) {
    json values = json::array(), best = json::array();
    for (size_t d = 0; d < deviceCount; ++d) {
      // Not checked, unlike in DeviceObject: each row must have a cell for each device.
      const Cell& cell = row.cells[2 + d];
      values.push_back(CellValue(listing.columns[2 + d], cell));
      // Each marked cell adds its device, so a tie names several.
      if (cell.marked) best.push_back(listing.columns[2 + d].header);
    }
    parameters.push_back({{"key", row.key},
                          {"label", row.cells[0].text},
                          {"unit", TextOrNull(row.cells[1].text)},
                          {"values", values},
                          {"best", best}});
  }
  return {{"schema", kJsonSchema},
          {"command", "compare"},
          {"devices", devices},
          {"parameters", parameters}};
}

}  // namespace

void WriteJson(std::ostream& out, const Listing& listing) {
  json document = listing.kind == ListingKind::Devices ? Devices(listing) : Parameters(listing);
  // Texts are UTF-8 already; anything else is replaced, never a failure.
  out << document.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
}

}  // namespace tessavar::finder
