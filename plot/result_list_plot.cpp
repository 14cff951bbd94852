/*
 * Plots a search result by building a PlotRequest whose candidates are the matches, then taking
 * the same path of points, edge and SVG as the command.
 */
#include "plot/result_list_plot.h"

#include "finder/fields.h"
#include "plot/pareto.h"
#include "plot/plot_data.h"
#include "plot/svg_plot.h"

namespace tessavar::plot {

ResultListPlot PlotResultList(const database::Database& db, std::string_view x,
                              std::string_view y) {
  ResultListPlot r;
  PlotRequest request;
  request.x = finder::FindField(x);
  request.y = finder::FindField(y);
  for (auto [field, name] : {std::pair{request.x, x}, std::pair{request.y, y}})
    if (!field || !field->numeric) {
      r.error = "'" + std::string(name) + "' is no figure that can be plotted";
      return r;
    }
  // Set even when nothing matched: an empty list makes no device a candidate, while a missing one
  // would make all of them candidates.
  request.candidates.emplace(db.matchList.begin() + 1, db.matchList.begin() + 1 + db.matchCount);
  PlotData data = CollectPlotData(db, request).data;
  r.svg = RenderSvg(data, ParetoEdge(data.points, data.x.better, data.y.better));
  return r;
}

}  // namespace tessavar::plot
