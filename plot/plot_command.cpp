/*
 * Runs the plot command from its arguments to the written picture and the exit status. RunPlot on
 * PlotStreams reads the options, turns the words into a PlotRequest, opens the database, collects
 * the points, finds the Pareto edge and renders; a step that fails writes its message to err and
 * ends the run. The picture is built whole in memory before it is written, so a failure up to then
 * puts nothing on the output. The overload without streams supplies the process's own streams and
 * terminal width.
 */
#include "plot/plot_command.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <vector>

#include "finder/criterion_text.h"
#include "finder/database_folder.h"
#include "plot/output_file.h"
#include "plot/pareto.h"
#include "plot/plot_help.h"
#include "plot/plot_options.h"
#include "plot/png_image.h"
#include "plot/svg_plot.h"
#include "plot/terminal_plot.h"

namespace tessavar::plot {

using platform::ExitCode;
using platform::ExitStatus;

namespace {

// Why a request cannot be plotted; message lacks the "tessavar: " that RunPlot puts before it.
struct Failure {
  ExitStatus status;
  std::string message;
};

// The numeric field a word names, or the message that says why not.
const finder::Field* AxisField(std::string_view word, std::string& error) {
  const finder::Field* f = finder::FindField(word);
  if (!f)
    error = "unknown figure '" + std::string(word) + "'; see tessavar plot --help";
  else if (!f->numeric)
    error = "'" + std::string(word) + "' is a text, not a figure that can be plotted";
  return f && f->numeric ? f : nullptr;
}

// Fills request from the words: the first two are X and Y, the rest one criterion each. After a
// Failure request is only partly filled and must not be used.
std::optional<Failure> ReadRequest(const PlotOptions& options, PlotRequest& request) {
  if (options.words.size() < 2)
    return Failure{ExitStatus::Usage, "plot needs two figures, X and Y; see tessavar plot --help"};
  std::string error;
  request.x = AxisField(options.words[0], error);
  // Y is looked up only once X is good, so error keeps the message about the first bad word.
  if (request.x) request.y = AxisField(options.words[1], error);
  if (!request.x || !request.y) return Failure{ExitStatus::Usage, error};
  request.xScale = options.xScale;
  request.yScale = options.yScale;
  request.labels = options.labels;
  for (size_t i = 2; i < options.words.size(); ++i) {
    // The finder's own reading of a criterion, and below its own judge.
    finder::CriterionReading r = finder::ReadCriterion(options.words[i]);
    // The criterion is dereferenced only after the error has been ruled out.
    if (!r.error.empty()) return Failure{ExitStatus::Usage, r.error};
    request.criteria.push_back(std::move(*r.criterion));
  }
  return std::nullopt;
}

std::string EdgeSummary(const PlotData& data, std::span<const size_t> edge) {
  std::string text =
      "Pareto edge, " + std::to_string(edge.size()) + (edge.size() == 1 ? " device" : " devices");
  for (size_t k = 0; k < edge.size(); ++k)
    text += (k == 0 ? ": " : ", ") + data.points[edge[k]].name;
  return text;
}

}  // namespace

bool IsPlotCommand(std::string_view word) {
  return word == "plot";
}

ExitStatus RunPlot(std::span<const std::string> args, const PlotStreams& streams) {
  std::ostream& err = streams.err;
  PlotOptionsReading r = ReadPlotOptions(args.empty() ? args : args.subspan(1));
  if (!r.error.empty()) {
    err << "tessavar: " << r.error << '\n';
    return ExitStatus::Usage;
  }
  const PlotOptions& options = r.options;
  // Help comes before the request is read, so it needs no figures; a bad option is still reported
  // first.
  if (options.help) {
    streams.out << PlotHelpText();
    return ExitStatus::Success;
  }
  PlotRequest request;
  if (std::optional<Failure> f = ReadRequest(options, request)) {
    err << "tessavar: " << f->message << '\n';
    return f->status;
  }
  if (options.terminal && (options.output || options.format != ImageFormat::Svg)) {
    err << "tessavar: --terminal draws in the terminal; it takes neither -o nor --format\n";
    return ExitStatus::Usage;
  }
  // Both a missing -o and "-o -" mean standard output here, and the branch that writes the picture
  // must draw the same line.
  bool toStandardOutput = !options.output || *options.output == "-";
  if (options.format == ImageFormat::Png && toStandardOutput && streams.outIsTerminal) {
    err << "tessavar: a PNG image is not written to a terminal; name a file with -o\n";
    return ExitStatus::Usage;
  }
  finder::DatabaseReading db = finder::OpenCommandDatabase(options.db);
  if (!db.error.empty()) {
    err << "tessavar: " << db.error << '\n';
    return ExitStatus::Usage;
  }
  PlotDataReading reading = CollectPlotData(*db.database, request);
  if (!reading.error.empty()) {
    err << "tessavar: " << reading.error << '\n';
    return ExitStatus::Usage;
  }
  const PlotData& data = reading.data;
  std::vector<size_t> edge = ParetoEdge(data.points, data.x.better, data.y.better);

  std::string picture;
  if (options.terminal) {
    picture = RenderTerminal(data, edge, streams.terminalColumns);
  } else {
    picture = RenderSvg(data, edge);
    if (options.format == ImageFormat::Png) {
      // The conditional calls ProgramDrawingLibrary only when the streams bring no library, so SVG
      // and terminal plots never ask for it.
      PngImage png = RenderPng(
          picture, streams.drawing != nullptr ? *streams.drawing : ProgramDrawingLibrary());
      if (!png.error.empty()) {
        err << "tessavar: " << png.error << '\n';
        return ExitStatus::Usage;
      }
      picture = std::move(png.bytes);
    }
  }
  // "-o -" is standard output, as tools take it.
  if (options.output && *options.output != "-") {
    std::string error = WriteWholeFile(*options.output, picture);
    if (!error.empty()) {
      err << "tessavar: " << error << '\n';
      return ExitStatus::Usage;
    }
  } else {
    streams.out << picture;
    streams.out.flush();
  }
  // The notes and the edge go to err, which keeps a picture on standard output free of other text.
  if (!options.terminal) {
    for (const std::string& note : NotDrawnNotes(data)) err << note << '\n';
    err << EdgeSummary(data, edge) << '\n';
  }
  // Judged after writing: a plot without a single candidate is still delivered, and only the
  // status tells.
  return CandidateCount(data) > 0 ? ExitStatus::Success : ExitStatus::Failure;
}

int RunPlot(std::span<const std::string> args) {
  std::ios::sync_with_stdio(false);
  int columns = 80;
  // The width is the terminal's own, else a positive COLUMNS, else 80. atoi gives 0 for a word
  // such as "wide", which leaves the 80.
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
    columns = size.ws_col;
  else if (const char* c = std::getenv("COLUMNS"); c != nullptr && std::atoi(c) > 0)
    columns = std::atoi(c);
  PlotStreams streams{std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1, columns};
  ExitStatus status = RunPlot(args, streams);
  // Flushed before the test below, since a failure to write buffered text shows in the stream's
  // state only once it is written.
  std::cout.flush();
  // A write that failed (a full disk, a closed pipe) is no success.
  if (!std::cout) {
    std::cerr << "tessavar: could not write the output\n";
    return ExitCode(ExitStatus::Usage);
  }
  return ExitCode(status);
}

}  // namespace tessavar::plot
