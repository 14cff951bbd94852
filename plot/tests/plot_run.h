#pragma once
// tessavar plot run in the test process on a database folder.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "plot/plot_command.h"

namespace tessavar::plot::testing {

struct PlotRun {
  int status = -1;
  std::string out, err;
};

// "plot --db folder" and then args.
inline PlotRun RunPlotOn(const std::filesystem::path& folder, std::vector<std::string> args,
                         int columns = 80) {
  args.insert(args.begin(), {"plot", "--db", folder.string()});
  std::ostringstream out, err;
  PlotRun r;
  r.status = platform::ExitCode(RunPlot(args, PlotStreams{out, err, false, columns}));
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace tessavar::plot::testing
