// The scatter in text cells: it keeps to the width, puts each device's dot
// in the cell its figures give, and tells the edge and what is not drawn.
#include "plot/terminal_plot.h"

#include <gtest/gtest.h>

#include "platform/text/cp437.h"

#include <sstream>

#include "plot/pareto.h"

namespace tessavar::plot {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

size_t Width(std::string_view line) {
  return platform::Utf8Characters(line);
}

PlotData Data() {
  PlotData d;
  d.x = {"icc", "icc: supply current (A)", database::Dimension::Current, Scale::Log,
         Direction::Lower};
  d.y = {"gbw", "gbw: band width (Hz)", database::Dimension::Frequency, Scale::Log,
         Direction::Higher};
  // Both ends of both axes (1 mA .. 10 mA, 1 MHz .. 10 MHz), and one other device.
  d.points = {{"SLOW", 1e-3, 1e6, true}, {"FAST", 10e-3, 10e6, true}, {"MIDDLE", 3e-3, 3e6, false}};
  d.criteria = "vio<=5";
  d.withoutFigure = 3;
  return d;
}

TEST(TerminalPlot, KeepsToTheWidthAndPlacesTheDots) {
  PlotData d = Data();
  std::vector<size_t> edge = ParetoEdge(d.points, d.x.better, d.y.better);
  ASSERT_EQ(edge.size(), 2u);  // neither beats the other
  for (int columns : {40, 80, 132}) {
    std::vector<std::string> lines = Lines(RenderTerminal(d, edge, columns));
    for (const std::string& line : lines)
      EXPECT_LE(Width(line), static_cast<size_t>(columns)) << line;
    // The y title, then the rows of the plot: FAST (on the edge) in the top
    // row's last cell, SLOW in the bottom row's first.
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[0], "gbw: band width (Hz)");
    std::string top = lines[1], bottom;
    for (size_t i = 1; i < lines.size(); ++i)
      if (lines[i].find("\xE2\x94\x94") != std::string::npos) {  // └ under the plot
        bottom = lines[i - 1];
        break;
      }
    EXPECT_TRUE(top.starts_with("10M\xE2\x94\x82")) << top;
    EXPECT_TRUE(top.ends_with("\xE2\x97\x8F")) << top;  // ●
    EXPECT_TRUE(bottom.starts_with(" 1M\xE2\x94\x82\xE2\x97\x8F")) << bottom;
    // The other device as a small dot somewhere between.
    size_t others = 0;
    for (const std::string& line : lines)
      for (size_t p = line.find("\xC2\xB7"); p != std::string::npos;
           p = line.find("\xC2\xB7", p + 1))
        ++others;
    EXPECT_EQ(others, 2u);  // one in the plot, one in the legend
  }
  std::string text = RenderTerminal(d, edge, 80);
  EXPECT_NE(
      text.find("\xE2\xA3\xBF 2 pass vio<=5   \xC2\xB7 1 do not   \xE2\x97\x8F Pareto edge: 2\n"),
      std::string::npos);
  EXPECT_NE(text.find("Pareto edge: 2\n  SLOW: 1 mA, 1 MHz\n  FAST: 10 mA, 10 MHz\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("3 devices without icc or gbw: not drawn\n"), std::string::npos);
}

TEST(TerminalPlot, CandidatesAreBrailleDotsInTheirPlaceOfTheCell) {
  PlotData d = Data();
  d.points = {{"LOW", 1e-3, 1e6, true}, {"HIGH", 10e-3, 10e6, true}};
  // No edge marks: the braille dots show.
  std::vector<std::string> lines = Lines(RenderTerminal(d, {}, 40));
  // The lowest left dot of a cell is braille dot 7 (U+2840 ⡀); the highest
  // right one dot 4 (U+2808 ⠈).
  EXPECT_TRUE(lines[1].ends_with("\xE2\xA0\x88")) << lines[1];
  bool lowFound = false;
  for (const std::string& line : lines)
    lowFound |= line.find("\xE2\x94\x82\xE2\xA1\x80") != std::string::npos;
  EXPECT_TRUE(lowFound);
}

}  // namespace
}  // namespace tessavar::plot
