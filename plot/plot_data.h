#pragma once
// What a plot shows, apart from how it is drawn: the two axes and one point
// per device that has both figures, each marked as a candidate (it passes
// every criterion) or not, with the count of devices left out and why.
#include <optional>
#include <string>
#include <vector>

#include "database/database.h"
#include "finder/criterion_text.h"
#include "finder/fields.h"
#include "plot/axis_rules.h"

namespace tessavar::plot {

struct AxisField {
  std::string name;   // "gbw"
  std::string title;  // with the unit
  database::Dimension dimension = database::Dimension::None;
  Scale scale = Scale::Linear;
  Direction better = Direction::Neither;
};

struct PlotPoint {
  std::string name;       // UTF-8
  double x = 0, y = 0;    // in the SI units of the axes
  bool candidate = true;  // passes every criterion
  bool labelled = false;  // named with --label
};

struct PlotData {
  AxisField x, y;
  std::vector<PlotPoint> points;            // database order
  std::string criteria;                     // as typed, blank-separated; empty without criteria
  int withoutFigure = 0;                    // devices without one figure or both
  int offLogAxis = 0;                       // devices with a zero or negative figure on a log axis
  std::vector<std::string> labelsNotDrawn;  // devices named with --label among those
};

struct PlotRequest {
  const finder::Field* x = nullptr;
  const finder::Field* y = nullptr;
  std::optional<Scale> xScale, yScale;  // overriding the fields' own
  std::vector<finder::Criterion> criteria;
  std::vector<std::string> labels;  // device names as typed (UTF-8)
  // When given, the candidates are these device numbers (a result list) and
  // the criteria are not judged.
  std::optional<std::vector<int>> candidates;
};

struct PlotDataReading {
  PlotData data;
  std::string error;  // a label that names no device
};

// The points of every device of db, judged by the finder's own criteria.
PlotDataReading CollectPlotData(const database::Database& db, const PlotRequest& request);

// The axis across (horizontal) or up, spanning the points' figures.
Axis AxisOf(const PlotData& data, bool horizontal);

// How many points are candidates.
size_t CandidateCount(const PlotData& data);

// The axis description of a field, with the scale overridden when asked.
AxisField AxisFieldOf(const finder::Field& field, std::optional<Scale> scale);

}  // namespace tessavar::plot
