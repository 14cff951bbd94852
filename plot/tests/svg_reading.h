#pragma once
// A plot's SVG read back with libxml2, as a viewer would read it: the markers
// with their positions, classes and hover texts, the axes with the positions
// and values of their ticks, and the texts of each group.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessavar::plot::testing {

struct SvgMarker {
  std::string device;  // data-device
  std::string classes;
  double cx = 0, cy = 0;
  std::string title;  // the hover text
  bool Has(std::string_view cls) const;
};

struct SvgTick {
  double value;     // data-value
  double position;  // x of an x tick, y of a y tick
  bool major;
};

struct SvgAxis {
  std::string scale, field;
  std::vector<SvgTick> ticks;
  // The position of value on this axis, from its two outermost major ticks
  // and its stated scale.
  double PositionOf(double value) const;
};

struct SvgPicture {
  std::string error;  // the parser's message; empty when the document is well formed
  double width = 0, height = 0;
  std::vector<SvgMarker> markers;
  std::map<std::string, SvgAxis> axes;                         // "x", "y"
  std::map<std::string, std::vector<std::string>> groupTexts;  // by the group's class
  std::vector<std::string> edgePath;                           // the polyline's points
  bool hasEdgePath = false;
};

SvgPicture ReadSvg(const std::string& svg);

}  // namespace tessavar::plot::testing
