#pragma once
// The text of tessavar plot --help.
#include <string>

namespace tessavar::plot {

std::string PlotHelpText();

}  // namespace tessavar::plot
