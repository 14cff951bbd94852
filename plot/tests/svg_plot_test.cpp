// A plot of a small fixture read back as a viewer reads it: the document is
// well formed, every marker lies where its figures put it on the axes the
// SVG states, the candidates are drawn apart, the edge is drawn and listed,
// and what is not drawn is counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "finder/tests/finder_run.h"
#include "finder/tests/fixture_database.h"
#include "plot/tests/plot_run.h"
#include "plot/tests/svg_reading.h"

namespace tessavar::plot::testing {
namespace {

using finder::testing::DatabaseFolder;

// vio in µV, gbw in MHz.
::tessavar::testing::DeviceFixture Fixture() {
  return finder::testing::Devices({
      {"LOWOFF", "DUAL", "5", "0.1"},
      {"FAST", "DUAL", "500", "50"},
      {"MID", "DUAL", "50", "5"},
      {"BEATEN", "DUAL", "500", "1"},  // MID is better on both
      {"NOGBW", "DUAL", "20", ""},
      {"NOVIO", "DUAL", "999", "3"},  // 999: a figure the book does not print
      {"ZERO", "DUAL", "0", "2"},
      {"A&B<1>", "DUAL", "30", "0.5"},
  });
}

const SvgMarker* Find(const SvgPicture& p, std::string_view device) {
  for (const SvgMarker& m : p.markers)
    if (m.device == device) return &m;
  return nullptr;
}

TEST(SvgPlot, MarkersLieWhereTheirFiguresPutThemOnTheStatedAxes) {
  auto fixture = Fixture();
  DatabaseFolder folder(fixture.db);
  for (std::string scale : {"log", "linear"}) {
    PlotRun r = RunPlotOn(folder.path(), {"vio", "gbw", "gbw>=1", "--xscale", scale});
    ASSERT_EQ(r.status, 0) << r.err;
    SvgPicture svg = ReadSvg(r.out);
    ASSERT_EQ(svg.error, "");
    EXPECT_EQ(svg.axes["x"].scale, scale);
    EXPECT_EQ(svg.axes["x"].field, "vio");
    EXPECT_EQ(svg.axes["y"].scale, "log");
    // Figures in the SI unit: µV and MHz.
    std::map<std::string, std::pair<double, double>> figures = {
        {"LOWOFF", {5e-6, 0.1e6}}, {"FAST", {500e-6, 50e6}},   {"MID", {50e-6, 5e6}},
        {"BEATEN", {500e-6, 1e6}}, {"A&B<1>", {30e-6, 0.5e6}},
    };
    // Zero is a figure a linear axis can show.
    if (scale == "linear") figures["ZERO"] = {0, 2e6};
    ASSERT_EQ(svg.markers.size(), figures.size());
    for (const auto& [name, xy] : figures) {
      const SvgMarker* m = Find(svg, name);
      ASSERT_NE(m, nullptr) << name;
      EXPECT_NEAR(m->cx, svg.axes["x"].PositionOf(xy.first), 0.02) << name << " " << scale;
      EXPECT_NEAR(m->cy, svg.axes["y"].PositionOf(xy.second), 0.02) << name << " " << scale;
    }
  }
}

TEST(SvgPlot, CandidatesAreDrawnApartAndTheEdgeIsDrawnAndListed) {
  auto fixture = Fixture();
  DatabaseFolder folder(fixture.db);
  PlotRun r = RunPlotOn(folder.path(), {"vio", "gbw", "gbw>=1"});
  ASSERT_EQ(r.status, 0) << r.err;
  SvgPicture svg = ReadSvg(r.out);
  ASSERT_EQ(svg.error, "");
  struct Expected {
    std::string_view name;
    bool candidate, onEdge;
  };
  for (Expected e :
       {Expected{"LOWOFF", false, false}, Expected{"FAST", true, true}, Expected{"MID", true, true},
        Expected{"BEATEN", true, false}, Expected{"A&B<1>", false, false}}) {
    const SvgMarker* m = Find(svg, e.name);
    ASSERT_NE(m, nullptr) << e.name;
    EXPECT_EQ(m->Has("candidate"), e.candidate) << e.name;
    EXPECT_EQ(m->Has("other"), !e.candidate) << e.name;
    EXPECT_EQ(m->Has("on-edge"), e.onEdge) << e.name;
  }
  // In increasing x: MID, then FAST; a staircase through one corner.
  EXPECT_EQ(svg.groupTexts["pareto-list"],
            (std::vector<std::string>{"MID: 50 \xC2\xB5V, 5 MHz", "FAST: 500 \xC2\xB5V, 50 MHz"}));
  ASSERT_TRUE(svg.hasEdgePath);
  EXPECT_EQ(svg.edgePath.size(), 3u);
  EXPECT_NE(r.err.find("Pareto edge, 2 devices: MID, FAST\n"), std::string::npos) << r.err;
}

TEST(SvgPlot, DevicesWithoutAFigureAreCountedNotDrawn) {
  auto fixture = Fixture();
  DatabaseFolder folder(fixture.db);
  PlotRun r = RunPlotOn(folder.path(), {"vio", "gbw"});
  SvgPicture svg = ReadSvg(r.out);
  ASSERT_EQ(svg.error, "");
  for (std::string_view absent : {"NOGBW", "NOVIO", "ZERO"})
    EXPECT_EQ(Find(svg, absent), nullptr) << absent;
  EXPECT_EQ(svg.groupTexts["notes"],
            (std::vector<std::string>{"2 devices without vio or gbw: not drawn",
                                      "1 device at zero or below on a log axis: not drawn"}));
  // A device named with --label that is not drawn is said so.
  PlotRun named = RunPlotOn(folder.path(), {"vio", "gbw", "--label", "NOGBW", "ZERO"});
  EXPECT_EQ(ReadSvg(named.out).groupTexts["notes"],
            (std::vector<std::string>{"2 devices without vio or gbw: not drawn",
                                      "1 device at zero or below on a log axis: not drawn",
                                      "NOGBW: named, not drawn", "ZERO: named, not drawn"}));
  // Zero is a figure a linear axis can show.
  PlotRun linear = RunPlotOn(folder.path(), {"vio", "gbw", "--xscale=linear"});
  SvgPicture svgLinear = ReadSvg(linear.out);
  EXPECT_NE(Find(svgLinear, "ZERO"), nullptr);
  EXPECT_EQ(svgLinear.groupTexts["notes"],
            (std::vector<std::string>{"2 devices without vio or gbw: not drawn"}));
}

TEST(SvgPlot, NamesAreHoverTextsAlwaysAndTheAxesSayTheirUnits) {
  auto fixture = Fixture();
  DatabaseFolder folder(fixture.db);
  PlotRun r = RunPlotOn(folder.path(), {"vio", "gbw", "--label", "a&b<1>"});
  ASSERT_EQ(r.status, 0) << r.err;
  SvgPicture svg = ReadSvg(r.out);
  ASSERT_EQ(svg.error, "");
  const SvgMarker* odd = Find(svg, "A&B<1>");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->title, "A&B<1>: vio 30 \xC2\xB5V, gbw 500 kHz");
  EXPECT_TRUE(odd->Has("labelled"));
  for (const SvgMarker& m : svg.markers) EXPECT_EQ(m.title.rfind(m.device + ": ", 0), 0u);
  const std::vector<std::string>& labels = svg.groupTexts["labels"];
  EXPECT_NE(std::find(labels.begin(), labels.end(), "A&B<1>"), labels.end());

  const std::vector<std::string>& axis = svg.groupTexts["axis"];
  auto has = [&](std::string_view text) {
    return std::find(axis.begin(), axis.end(), text) != axis.end();
  };
  EXPECT_TRUE(
      has("vio: input offset voltage, maximum at 25 \xC2\xB0"
          "C (V)"));
  EXPECT_TRUE(
      has("gbw: band width, typical at 25 \xC2\xB0"
          "C (Hz)"));
  // Decades with SI prefixes: 1 µV .. 1 mV across, 100 kHz .. 100 MHz up.
  for (std::string_view tick :
       {"1\xC2\xB5", "10\xC2\xB5", "100\xC2\xB5", "1m", "100k", "1M", "10M", "100M"})
    EXPECT_TRUE(has(tick)) << tick;
}

TEST(SvgPlot, NoCandidateDrawnIsStatusOneWithThePlotWrittenAllTheSame) {
  auto fixture = Fixture();
  DatabaseFolder folder(fixture.db);
  PlotRun r = RunPlotOn(folder.path(), {"vio", "gbw", "gbw>=1000"});
  EXPECT_EQ(r.status, 1);
  SvgPicture svg = ReadSvg(r.out);
  ASSERT_EQ(svg.error, "");
  EXPECT_EQ(svg.markers.size(), 5u);
  EXPECT_FALSE(svg.hasEdgePath);
}

TEST(SvgPlot, AFigureWithoutABetterWayHasNoEdge) {
  auto fixture = Fixture();
  DatabaseFolder folder(fixture.db);
  PlotRun r = RunPlotOn(folder.path(), {"vio", "amps"});
  ASSERT_EQ(r.status, 0) << r.err;
  SvgPicture svg = ReadSvg(r.out);
  ASSERT_EQ(svg.error, "");
  EXPECT_EQ(svg.axes["y"].scale, "linear");
  EXPECT_FALSE(svg.hasEdgePath);
  const std::vector<std::string>& legend = svg.groupTexts["legend"];
  EXPECT_NE(std::find(legend.begin(), legend.end(), "no Pareto edge: amps has no better way"),
            legend.end());
  EXPECT_TRUE(svg.groupTexts["pareto-list"].empty());
}

}  // namespace
}  // namespace tessavar::plot::testing
