#pragma once
// A plot as an SVG document: the axes with their ticks and titles, one marker
// per point (the candidates drawn apart from the rest of the catalogue, each
// with its name as hover text and as data-device, which the page uses to
// open the data sheet), the Pareto edge as a staircase, the names where they
// fit, a legend, the list of the edge and the notes of what is not drawn.
#include <span>
#include <string>

#include "plot/plot_data.h"

namespace tessavar::plot {

// The size of the picture and of the plot area inside it, in pixels.
struct PlotFrame {
  double width = 900, height = 600;
  double left = 90, top = 48, right = 610, bottom = 520;
};

// edge: the points of the Pareto edge (ParetoEdge of the data's points).
std::string RenderSvg(const PlotData& data, std::span<const size_t> edge,
                      const PlotFrame& frame = {});

// The text made safe inside an XML element or attribute.
void AppendXmlText(std::string& out, std::string_view text);

// "NAME: icc 1.2 mA, gbw 3 MHz", the hover text of a marker.
std::string PointDescription(const PlotData& data, const PlotPoint& p);

// The lines of the notes: how many devices are not drawn and why.
std::vector<std::string> NotDrawnNotes(const PlotData& data);

}  // namespace tessavar::plot
