#pragma once
// A catalogue as the catalogue database holds it: one row of values per
// device, one value per column of CatalogueColumns(), NULL where a fact is
// unknown; texts in UTF-8; and the notice and logo as their source texts.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tessavar::catalogue_file {

// NULL, an INTEGER, a REAL or a TEXT, as the column's type allows.
using CatalogueValue = std::variant<std::monostate, int64_t, double, std::string>;
using CatalogueRecord = std::vector<CatalogueValue>;

struct Catalogue {
  std::vector<CatalogueRecord> devices;  // in the data book's order
  std::string notice;                    // notice.txt: the notice screen's lines
  std::string logo;                      // logo.txt: 45 rows of 65 cells
};

}  // namespace tessavar::catalogue_file
