/*
 * Finds the points that no other candidate beats on both axes and prepares them for drawing and
 * listing. ParetoEdge returns indices into points, sorted by x and then y; CoincidentGroups and
 * EdgeStaircase take that list and rely on its order, which puts identical points next to each
 * other. EdgeGroupLine then words one group.
 */
#include "plot/pareto.h"

#include <algorithm>
#include <limits>

#include "plot/si_text.h"

namespace tessavar::plot {
namespace {

// The figure as a cost, lower better.
double Cost(double value, Direction better) {
  // Negating higher-is-better figures lets the sweep minimise on both axes. Neither does not get
  // this far, as ParetoEdge returns early for it.
  return better == Direction::Lower ? value : -value;
}

double Worse(double a, double b, Direction better) {
  return better == Direction::Lower ? std::max(a, b) : std::min(a, b);
}

}  // namespace

std::vector<size_t> ParetoEdge(std::span<const PlotPoint> points, Direction x, Direction y) {
  if (x == Direction::Neither || y == Direction::Neither) return {};
  std::vector<size_t> order;
  for (size_t i = 0; i < points.size(); ++i)
    if (points[i].candidate) order.push_back(i);
  auto cx = [&](size_t i) { return Cost(points[i].x, x); };
  auto cy = [&](size_t i) { return Cost(points[i].y, y); };
  // Within equal x cost the lowest y cost comes first, so the head of each group is its best.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return cx(a) != cx(b) ? cx(a) < cx(b) : cy(a) < cy(b);
  });
  // A sweep in increasing x cost: a point is beaten by one of equal x cost
  // and lower y cost, or by one of lower x cost and y cost no higher.
  std::vector<size_t> edge;
  // Infinity lets the first group in whenever its best y cost is finite.
  double bestBefore = std::numeric_limits<double>::infinity();
  for (size_t g = 0; g < order.size();) {
    size_t end = g;
    while (end < order.size() && cx(order[end]) == cx(order[g])) ++end;
    double groupBest = cy(order[g]);
    // The comparison is strict: with costs (1,5), (1,5), (2,5), (3,2), both first points stay,
    // (2,5) is beaten by them, and (3,2) improves on 5 and stays.
    if (groupBest < bestBefore)
      for (size_t k = g; k < end && cy(order[k]) == groupBest; ++k) edge.push_back(order[k]);
    bestBefore = std::min(bestBefore, groupBest);
    g = end;
  }
  // Cost order runs backwards in x when higher is better, so the edge is sorted again by the plain
  // figures.
  std::stable_sort(edge.begin(), edge.end(), [&](size_t a, size_t b) {
    return points[a].x != points[b].x ? points[a].x < points[b].x : points[a].y < points[b].y;
  });
  return edge;
}

std::vector<EdgeGroup> CoincidentGroups(std::span<const PlotPoint> points,
                                        std::span<const size_t> edge) {
  std::vector<EdgeGroup> groups;
  for (size_t k = 0; k < edge.size(); ++k) {
    const PlotPoint& p = points[edge[k]];
    if (!groups.empty()) {
      // A group's first is a position in edge, not in points, so it takes two lookups to reach the
      // point.
      const PlotPoint& q = points[edge[groups.back().first]];
      if (p.x == q.x && p.y == q.y) {
        ++groups.back().count;
        continue;
      }
    }
    groups.push_back({k, 1});
  }
  return groups;
}

std::string EdgeGroupLine(const PlotData& data, std::span<const size_t> edge, EdgeGroup group) {
  const PlotPoint& p = data.points[edge[group.first]];
  std::string line = p.name;
  // The named point is not counted among the others: a group of three reads "+2 alike".
  if (group.count > 1) line += " +" + std::to_string(group.count - 1) + " alike";
  return line + ": " + SiQuantity(p.x, data.x.dimension) + ", " + SiQuantity(p.y, data.y.dimension);
}

std::vector<EdgePoint> EdgeStaircase(std::span<const PlotPoint> points,
                                     std::span<const size_t> edge, Direction x, Direction y) {
  std::vector<EdgePoint> path;
  for (size_t i : edge) {
    EdgePoint p{points[i].x, points[i].y};
    if (!path.empty()) {
      EdgePoint last = path.back();
      if (last.x == p.x && last.y == p.y) continue;
      // The corner takes the worse figure on each axis, so the line stays within what the edge
      // points reach. With lower better on both, (1,5) and (3,2) are joined through (3,5).
      path.push_back({Worse(last.x, p.x, x), Worse(last.y, p.y, y)});
    }
    path.push_back(p);
  }
  return path;
}

}  // namespace tessavar::plot
