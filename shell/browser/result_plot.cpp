// The plot of the program's current result list, drawn as tessavar plot
// draws it, for the page's plot view; and the fields it can plot.
#include <emscripten.h>

#include <string>
#include <utility>

#include "finder/fields.h"
#include "plot/axis_rules.h"
#include "plot/result_list_plot.h"
#include "shell/browser/result_export.h"

namespace {

std::string drawn;
std::string failure;

}  // namespace

extern "C" {

// The SVG of the result list on the fields x and y (the finder's names, as
// UTF-8), valid until the next call; null when it cannot be drawn, with the
// reason in tessavar_plot_error().
EMSCRIPTEN_KEEPALIVE const char* tessavar_plot(const char* x, const char* y) {
  using namespace tessavar;
  drawn.clear();
  failure.clear();
  const database::Database* db = shell::OfferedResults();
  if (!db || !x || !y) {
    failure = "The program is not running.";
    return nullptr;
  }
  plot::ResultListPlot plot = plot::PlotResultList(*db, x, y);
  if (!plot.error.empty()) {
    failure = plot.error;
    return nullptr;
  }
  drawn = std::move(plot.svg);
  return drawn.c_str();
}

// Why the last tessavar_plot() drew nothing; empty when it drew.
EMSCRIPTEN_KEEPALIVE const char* tessavar_plot_error() {
  return failure.c_str();
}

// The fields a plot can have on an axis, one a line: the name, a tab and
// the axis title with its unit (UTF-8).
EMSCRIPTEN_KEEPALIVE const char* tessavar_plot_fields() {
  using namespace tessavar;
  static const std::string fields = [] {
    std::string text;
    for (const finder::Field& field : finder::Fields())
      if (field.numeric) text += std::string(field.name) + "\t" + plot::AxisTitle(field) + "\n";
    return text;
  }();
  return fields.c_str();
}
}
