#pragma once
// tessavar plot X Y [CRITERION...]: the devices as a scatter plot of two
// figures, in SVG or PNG, or as a coarse scatter in the terminal.
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "platform/pc/exit_status.h"

namespace tessavar::plot {

struct DrawingLibrary;

bool IsPlotCommand(std::string_view word);

struct PlotStreams {
  std::ostream& out;
  std::ostream& err;
  bool outIsTerminal = false;
  int terminalColumns = 80;  // for --terminal
  // What draws a PNG: the program's libraries, loaded at the first PNG,
  // unless a test gives others.
  const DrawingLibrary* drawing = nullptr;
};

// args: "plot" and what follows it. Returns the exit status: Success when a
// device that passes the criteria is drawn, Failure when none is (the plot is
// written all the same), Usage on wrong usage, a database that cannot be read or an output
// that cannot be written. Messages go to err as "tessavar: ...".
platform::ExitStatus RunPlot(std::span<const std::string> args, const PlotStreams& streams);

// The same on the standard streams.
int RunPlot(std::span<const std::string> args);

}  // namespace tessavar::plot
