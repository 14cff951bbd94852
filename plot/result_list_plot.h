#pragma once
// The plot of a result list, for the page: the devices the search found are
// the candidates, drawn apart from the rest of the catalogue, with the same
// axes, edge and names as tessavar plot. Each marker carries its device's
// name in data-device, by which the page opens that device's data sheet.
#include <string>
#include <string_view>

#include "database/database.h"

namespace tessavar::plot {

struct ResultListPlot {
  std::string svg;
  std::string error;  // a field that is unknown or no figure
};

// x, y: the finder's field names ("icc", "gbw"). The result list is
// db.matchList[1..matchCount].
ResultListPlot PlotResultList(const database::Database& db, std::string_view x, std::string_view y);

}  // namespace tessavar::plot
