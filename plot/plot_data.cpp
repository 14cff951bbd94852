/*
 * Turns the database into the points of a plot. CollectPlotData walks the devices once, scales
 * their two figures to SI units, sets aside those that cannot be drawn and marks the others as
 * candidates or not. AxisOf and CandidateCount then work on the finished PlotData, without the
 * database.
 */
#include "plot/plot_data.h"

#include <algorithm>
#include <cmath>

#include "database/device_names.h"
#include "database/lookups.h"
#include "finder/device_cells.h"
#include "platform/text/cp437.h"

namespace tessavar::plot {

AxisField AxisFieldOf(const finder::Field& field, std::optional<Scale> scale) {
  return {.name = std::string(field.name),
          .title = AxisTitle(field),
          .dimension = FieldUnit(field).dimension,
          .scale = scale.value_or(DefaultScale(field)),
          .better = BetterDirection(field)};
}

// Spans all points, candidates or not, so the rest of the catalogue also fits inside the frame.
Axis AxisOf(const PlotData& data, bool horizontal) {
  std::vector<double> values;
  values.reserve(data.points.size());
  for (const PlotPoint& p : data.points) values.push_back(horizontal ? p.x : p.y);
  const AxisField& a = horizontal ? data.x : data.y;
  return Axis(a.scale, values, a.dimension);
}

size_t CandidateCount(const PlotData& data) {
  return static_cast<size_t>(std::count_if(data.points.begin(), data.points.end(),
                                           [](const PlotPoint& p) { return p.candidate; }));
}

PlotDataReading CollectPlotData(const database::Database& db, const PlotRequest& request) {
  PlotDataReading r;
  PlotData& data = r.data;
  data.x = AxisFieldOf(*request.x, request.xScale);
  data.y = AxisFieldOf(*request.y, request.yScale);
  for (const finder::Criterion& c : request.criteria)
    data.criteria += (data.criteria.empty() ? "" : " ") + c.typed;

  // The labels in the stored form of names; each must name a device.
  std::vector<std::string> labels;
  // Runs parallel to request.labels and labels. A name that has no CP437 form is kept as an empty
  // entry, so the indexes stay aligned; it matches no device and is reported at the end.
  std::vector<bool> found(request.labels.size(), false);
  for (const std::string& label : request.labels)
    labels.push_back(platform::Utf8ToCp437(label).value_or(std::string{}));

  // Indexed by device number, which starts at 1, hence the extra slot. Numbers that HasDevice
  // refuses are passed over before they index it.
  std::vector<bool> listed(static_cast<size_t>(db.DeviceCount()) + 1, false);
  if (request.candidates)
    for (int d : *request.candidates)
      if (db.HasDevice(d)) listed[static_cast<size_t>(d)] = true;

  const finder::Field& name = *finder::FindField("name");
  // Brings a cell's number to the SI unit: with an exponent of -6, a cell of 24 becomes 0.000024.
  double xFactor = std::pow(10.0, FieldUnit(*request.x).exponent);
  double yFactor = std::pow(10.0, FieldUnit(*request.y).exponent);
  data.points.reserve(static_cast<size_t>(db.DeviceCount()));
  for (int d = 1; d <= db.DeviceCount(); ++d) {
    std::string_view stored = database::DeviceName(db, d);
    bool labelled = false;
    // There is no early exit, so a name given twice is marked found at both places.
    for (size_t i = 0; i < labels.size(); ++i)
      if (!labels[i].empty() &&
          database::NameMatches(stored, labels[i], database::NameMatch::Exact))
        labelled = found[i] = true;
    std::optional<double> x = finder::CellOf(db, d, *request.x).number;
    std::optional<double> y = finder::CellOf(db, d, *request.y).number;
    // The labels were matched before this test, so a named device without a figure ends up in
    // labelsNotDrawn and not as an unknown name.
    if (!x || !y) {
      ++data.withoutFigure;
      if (labelled) data.labelsNotDrawn.push_back(finder::CellOf(db, d, name).text);
      continue;
    }
    PlotPoint p{.name = finder::CellOf(db, d, name).text,
                .x = *x * xFactor,
                .y = *y * yFactor,
                .labelled = labelled};
    if (!Drawable(data.x.scale, p.x) || !Drawable(data.y.scale, p.y)) {
      ++data.offLogAxis;
      if (labelled) data.labelsNotDrawn.push_back(p.name);
      continue;
    }
    // A given list decides alone. Otherwise a point stays a candidate, its default, until a
    // criterion fails.
    if (request.candidates) {
      p.candidate = listed[static_cast<size_t>(d)];
    } else {
      for (const finder::Criterion& c : request.criteria)
        if (!finder::Meets(db, d, c)) {
          p.candidate = false;
          break;
        }
    }
    data.points.push_back(std::move(p));
  }
  // Reports the first name that matched nothing; data is complete even then.
  for (size_t i = 0; i < found.size(); ++i)
    if (!found[i]) {
      r.error = "--label: no device named '" + request.labels[i] + "'";
      break;
    }
  return r;
}

}  // namespace tessavar::plot
