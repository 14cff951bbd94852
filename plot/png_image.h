#pragma once
// An SVG document drawn into a PNG image, through librsvg and cairo: the
// same picture as the SVG, for places that take no SVG.
#include <string>
#include <string_view>

#include "plot/drawing_library.h"

namespace tessavar::plot {

struct PngImage {
  std::string bytes;  // the PNG file
  std::string error;  // why the drawing failed; empty when it worked
};

// Draws with the libraries given, the program's own (loaded at the first
// PNG) unless a test gives others.
PngImage RenderPng(std::string_view svg, const DrawingLibrary& library = ProgramDrawingLibrary());

}  // namespace tessavar::plot
