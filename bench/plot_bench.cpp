// A plot of 6000 generated devices: the Pareto edge, the name placement and
// the SVG written (the whole of tessavar plot's work once the figures are
// read), beside the marker elements alone formatted into a string; and the
// terminal scatter of the same devices. The devices are generated here, on
// the plot's own input, so the figure holds for any size of catalogue.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "plot/pareto.h"
#include "plot/svg_plot.h"
#include "plot/terminal_plot.h"

namespace tessavar::bench {
namespace {

using plot::PlotData;

// Supply current from 10 µA to 100 mA and a band width that rises with it,
// scattered over two decades; half the devices pass, a few are named.
PlotData GeneratedDevices(int count) {
  std::mt19937 random(6000);
  std::uniform_real_distribution<double> decades(0, 4);
  std::normal_distribution<double> spread(0, 0.5);
  PlotData d;
  d.x = {"icc",
         "icc: supply current, maximum at 25 \xC2\xB0"
         "C (A)",
         database::Dimension::Current, plot::Scale::Log, plot::Direction::Lower};
  d.y = {"gbw",
         "gbw: band width, typical at 25 \xC2\xB0"
         "C (Hz)",
         database::Dimension::Frequency, plot::Scale::Log, plot::Direction::Higher};
  d.criteria = "amps=2";
  for (int i = 0; i < count; ++i) {
    double e = decades(random);
    char name[16];
    std::snprintf(name, sizeof name, "GEN%05dCD", i);
    d.points.push_back({name, 1e-5 * std::pow(10, e), 1e4 * std::pow(10, e + spread(random)),
                        i % 2 == 0, i % 2000 == 0});
  }
  d.withoutFigure = count / 20;
  return d;
}

void BM_PlotSvg(benchmark::State& state) {
  PlotData d = GeneratedDevices(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<size_t> edge = plot::ParetoEdge(d.points, d.x.better, d.y.better);
    std::string svg = plot::RenderSvg(d, edge);
    bytes = svg.size();
    benchmark::DoNotOptimize(svg.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PlotSvg)->Arg(6000)->Unit(benchmark::kMillisecond);

// The baseline: one circle element a device, its position and name
// formatted, nothing else.
void BM_PlotMarkersAlone(benchmark::State& state) {
  PlotData d = GeneratedDevices(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string out;
    char element[160];
    for (const plot::PlotPoint& p : d.points) {
      int n = std::snprintf(element, sizeof element,
                            "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"3\"><title>%s</title></circle>\n",
                            std::log10(p.x) * 100, std::log10(p.y) * 100, p.name.c_str());
      out.append(element, static_cast<size_t>(n));
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_PlotMarkersAlone)->Arg(6000)->Unit(benchmark::kMillisecond);

void BM_PlotTerminal(benchmark::State& state) {
  PlotData d = GeneratedDevices(static_cast<int>(state.range(0)));
  std::vector<size_t> edge = plot::ParetoEdge(d.points, d.x.better, d.y.better);
  for (auto _ : state) {
    std::string text = plot::RenderTerminal(d, edge, 120);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_PlotTerminal)->Arg(6000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessavar::bench
