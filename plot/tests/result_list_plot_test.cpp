// The page's plot: the result list's devices are the candidates, each marker
// names its device for the click to its data sheet.
#include "plot/result_list_plot.h"

#include <gtest/gtest.h>

#include "finder/tests/fixture_database.h"
#include "plot/tests/svg_reading.h"

namespace tessavar::plot {
namespace {

TEST(ResultListPlot, TheResultListIsDrawnApartFromTheRest) {
  auto f = finder::testing::Devices(
      {{"ONE", "DUAL", "5", "1"}, {"TWO", "DUAL", "50", "10"}, {"THREE", "DUAL", "500", "100"}});
  // The search found THREE and ONE, in that order.
  f.db.matchList[1] = 3;
  f.db.matchList[2] = 1;
  f.db.matchCount = 2;
  ResultListPlot r = PlotResultList(f.db, "vio", "gbw");
  ASSERT_EQ(r.error, "");
  testing::SvgPicture svg = testing::ReadSvg(r.svg);
  ASSERT_EQ(svg.error, "");
  ASSERT_EQ(svg.markers.size(), 3u);
  for (const testing::SvgMarker& m : svg.markers)
    EXPECT_EQ(m.Has("candidate"), m.device != "TWO") << m.device;
  // Lower offset and higher band width: neither ONE nor THREE beats the other.
  EXPECT_EQ(svg.groupTexts["pareto-list"].size(), 2u);

  f.db.matchCount = 0;
  svg = testing::ReadSvg(PlotResultList(f.db, "vio", "gbw").svg);
  for (const testing::SvgMarker& m : svg.markers) EXPECT_TRUE(m.Has("other")) << m.device;

  EXPECT_EQ(PlotResultList(f.db, "tech", "gbw").error, "'tech' is no figure that can be plotted");
  EXPECT_EQ(PlotResultList(f.db, "vio", "nope").error, "'nope' is no figure that can be plotted");
}

}  // namespace
}  // namespace tessavar::plot
