// The Pareto edge against a computation by its definition (each candidate
// against every other), on random points with many ties, in each pair of
// directions; and the staircase drawn along it.
#include "plot/pareto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace tessavar::plot {
namespace {

// Whether a is at least as good as b on one axis.
bool NoWorse(double a, double b, Direction d) {
  return d == Direction::Lower ? a <= b : a >= b;
}

std::vector<size_t> ByDefinition(const std::vector<PlotPoint>& points, Direction x, Direction y) {
  std::vector<size_t> edge;
  for (size_t i = 0; i < points.size(); ++i) {
    if (!points[i].candidate) continue;
    bool beaten = false;
    for (size_t j = 0; j < points.size() && !beaten; ++j) {
      if (j == i || !points[j].candidate) continue;
      const PlotPoint &a = points[j], &b = points[i];
      bool noWorse = NoWorse(a.x, b.x, x) && NoWorse(a.y, b.y, y);
      bool better = a.x != b.x || a.y != b.y;
      beaten = noWorse && better;
    }
    if (!beaten) edge.push_back(i);
  }
  return edge;
}

TEST(Pareto, EqualsTheDefinitionOnRandomPointsInEveryDirection) {
  std::mt19937 random(2026);
  std::uniform_int_distribution<int> figure(1, 12);  // few values: many ties
  std::bernoulli_distribution candidate(0.7);
  for (Direction x : {Direction::Lower, Direction::Higher})
    for (Direction y : {Direction::Lower, Direction::Higher})
      for (int round = 0; round < 200; ++round) {
        std::vector<PlotPoint> points(static_cast<size_t>(round % 40));
        for (PlotPoint& p : points) {
          p.x = figure(random);
          p.y = figure(random) * 0.5;
          p.candidate = candidate(random);
        }
        std::vector<size_t> edge = ParetoEdge(points, x, y);
        std::vector<size_t> expected = ByDefinition(points, x, y);
        std::vector<size_t> sorted = edge;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, expected) << "round " << round;
        // In increasing x, equal x in increasing y.
        for (size_t k = 1; k < edge.size(); ++k) {
          const PlotPoint &a = points[edge[k - 1]], &b = points[edge[k]];
          ASSERT_TRUE(a.x < b.x || (a.x == b.x && a.y <= b.y));
        }
      }
}

TEST(Pareto, AnAxisWithoutABetterDirectionHasNoEdge) {
  std::vector<PlotPoint> points = {{"A", 1, 2}, {"B", 2, 1}};
  EXPECT_TRUE(ParetoEdge(points, Direction::Neither, Direction::Lower).empty());
  EXPECT_TRUE(ParetoEdge(points, Direction::Higher, Direction::Neither).empty());
}

TEST(Pareto, TheStaircaseTurnsAtTheCornerBothNeighboursBeat) {
  // Lower x and higher y better: the upper-left edge.
  std::vector<PlotPoint> points = {{"A", 1, 10}, {"B", 3, 30}, {"C", 3, 30}, {"D", 5, 50}};
  std::vector<size_t> edge = ParetoEdge(points, Direction::Lower, Direction::Higher);
  ASSERT_EQ(edge, (std::vector<size_t>{0, 1, 2, 3}));
  std::vector<EdgePoint> stairs = EdgeStaircase(points, edge, Direction::Lower, Direction::Higher);
  std::vector<std::pair<double, double>> corners;
  for (EdgePoint p : stairs) corners.push_back({p.x, p.y});
  EXPECT_EQ(corners,
            (std::vector<std::pair<double, double>>{{1, 10}, {3, 10}, {3, 30}, {5, 30}, {5, 50}}));
  // Coincident points form one group, listed once.
  std::vector<EdgeGroup> groups = CoincidentGroups(points, edge);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[1].first, 1u);
  EXPECT_EQ(groups[1].count, 2u);
}

}  // namespace
}  // namespace tessavar::plot
