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
  if (!v || !std::isfinite(*v)) return nullptr;
  constexpr double kExactInteger = 9007199254740992.0;  // 2^53
  if (std::fabs(*v) < kExactInteger && *v == std::floor(*v)) return static_cast<int64_t>(*v);
  return *v;
}

json CellValue(const Column& column, const Cell& cell) {
  if (!cell.available()) return nullptr;
  if (column.numeric && cell.number) return Number(cell.number);
  return cell.text;
}

json RowObject(const Listing& listing, const Row& row) {
  json object = json::object();
  for (size_t c = 0; c < listing.columns.size(); ++c)
    object[listing.columns[c].header] =
        c < row.cells.size() ? CellValue(listing.columns[c], row.cells[c]) : json(nullptr);
  if (listing.withNear) {
    json fails = json::array();
    for (const Failure& f : row.fails) {
      json value = f.number ? Number(f.number) : f.value.empty() ? json(nullptr) : json(f.value);
      fails.push_back({{"criterion", f.criterion},
                       {"value", value},
                       {"bound", Number(f.bound)},
                       {"ratio", Number(f.ratio)}});
    }
    object["fails"] = fails;
  }
  return object;
}

}  // namespace

void WriteJson(std::ostream& out, const Listing& listing) {
  json array = json::array();
  for (const Row& row : listing.rows) array.push_back(RowObject(listing, row));
  for (const Row& row : listing.nearRows) array.push_back(RowObject(listing, row));
  // Texts are UTF-8 already; anything else is replaced, never a failure.
  out << array.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
}

}  // namespace tessavar::finder
