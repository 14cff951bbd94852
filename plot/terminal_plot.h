#pragma once
// A quick look in the terminal: the plot as a scatter of braille dots in text
// cells (two by four dots a cell), with the decade ticks, the axis titles, the
// legend, the Pareto edge and the notes, in the given width.
#include <span>
#include <string>

#include "plot/plot_data.h"

namespace tessavar::plot {

// The lines of the picture in UTF-8, each at most columns characters wide
// (at least 40 are used).
std::string RenderTerminal(const PlotData& data, std::span<const size_t> edge, int columns);

}  // namespace tessavar::plot
