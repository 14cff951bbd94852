#pragma once
// The Pareto edge of a plot: the candidates that no other candidate beats,
// that is, none is at least as good on both axes and better on one, in the
// axes' better directions.
#include <span>
#include <vector>

#include "plot/plot_data.h"

namespace tessavar::plot {

// Indexes into points of the candidates on the edge, in increasing x (equal
// x in increasing y, then in point order). Empty when an axis has no better
// direction.
std::vector<size_t> ParetoEdge(std::span<const PlotPoint> points, Direction x, Direction y);

// Runs of the edge at one point (the variants of a device share their
// figures): the first entry of edge and how many follow it there.
struct EdgeGroup {
  size_t first;  // index into edge
  size_t count;
};
std::vector<EdgeGroup> CoincidentGroups(std::span<const PlotPoint> points,
                                        std::span<const size_t> edge);

// "HVN5352CD +3 alike  24 µA, 8 kHz": a group's line in the lists of the edge.
std::string EdgeGroupLine(const PlotData& data, std::span<const size_t> edge, EdgeGroup group);

struct EdgePoint {
  double x, y;
};
// The staircase along the edge: the edge's distinct points, in increasing x,
// joined through the corner that both neighbours beat (the worse figure of
// the two on each axis), so that it bounds what the edge dominates.
std::vector<EdgePoint> EdgeStaircase(std::span<const PlotPoint> points,
                                     std::span<const size_t> edge, Direction x, Direction y);

}  // namespace tessavar::plot
