#pragma once
// The command line of tessavar plot: the two fields, the criteria and the
// options.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "plot/axis.h"

namespace tessavar::plot {

enum class ImageFormat : uint8_t { Svg, Png };

struct PlotOptions {
  bool help = false;
  std::vector<std::string> words;  // X, Y, then the criteria
  std::vector<std::string> labels;
  std::optional<std::string> output;  // -o FILE; standard output without
  ImageFormat format = ImageFormat::Svg;
  bool terminal = false;
  std::optional<Scale> xScale, yScale;
  std::optional<std::string> db;
};

struct PlotOptionsReading {
  PlotOptions options;
  std::string error;  // empty when the command line is good
};

// The arguments after the command word. Options are "--name value" or
// "--name=value" ("-o FILE" too); "--" ends them. --label takes the names
// that follow it, up to the next option.
PlotOptionsReading ReadPlotOptions(std::span<const std::string> args);

}  // namespace tessavar::plot
