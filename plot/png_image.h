#pragma once
// An SVG document drawn into a PNG image, through librsvg and cairo: the
// same picture as the SVG, for places that take no SVG.
#include <string>
#include <string_view>

namespace tessavar::plot {

struct PngImage {
  std::string bytes;  // the PNG file
  std::string error;  // why the drawing failed; empty when it worked
};

PngImage RenderPng(std::string_view svg);

}  // namespace tessavar::plot
