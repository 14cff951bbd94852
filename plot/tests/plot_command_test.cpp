// tessavar plot as a command: wrong usage told plainly with status 2, the
// output file written whole, PNG output, and every numeric field of the demo
// catalogue on either axis.
#include "plot/plot_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "finder/criterion_text.h"
#include "finder/tests/finder_run.h"
#include "finder/tests/fixture_database.h"
#include "plot/pareto.h"
#include "plot/plot_data.h"
#include "plot/svg_plot.h"
#include "plot/tests/plot_run.h"
#include "plot/tests/svg_reading.h"

namespace tessavar::plot::testing {
namespace {

namespace fs = std::filesystem;
using finder::testing::DatabaseFolder;

::tessavar::testing::DeviceFixture Small() {
  return finder::testing::Devices({{"ONE", "DUAL", "5", "1"}, {"TWO", "DUAL", "50", "10"}});
}

// Opened as binary, so PNG bytes and SVG text are compared unchanged. A file that cannot be opened
// reads as an empty text.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A scratch folder that lives as long as the object, so it is removed even when an ASSERT leaves
// the test early. The process id keeps test programs running side by side apart; tests within one
// process reuse the same path, one after another.
struct Folder {
  fs::path path = fs::temp_directory_path() / ("tessavar-plot-" + std::to_string(::getpid()));
  Folder() { fs::create_directories(path); }
  ~Folder() { fs::remove_all(path); }
};

TEST(PlotCommand, WrongUsageIsToldWithStatusTwoAndNothingWritten) {
  auto fixture = Small();
  DatabaseFolder folder(fixture.db);
  // The finder's own message for a criterion it cannot read.
  std::string badCriterion = finder::ReadCriterion("vio<<3").error;
  // Makes sure the criterion really is refused; with an empty message the case below would have no
  // reason to compare.
  ASSERT_FALSE(badCriterion.empty());
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  std::vector<Case> cases = {
      {{}, "plot needs two figures, X and Y; see tessavar plot --help"},
      {{"vio"}, "plot needs two figures, X and Y; see tessavar plot --help"},
      {{"nope", "gbw"}, "unknown figure 'nope'; see tessavar plot --help"},
      {{"vio", "tech"}, "'tech' is a text, not a figure that can be plotted"},
      {{"name", "gbw"}, "'name' is a text, not a figure that can be plotted"},
      {{"vio", "gbw", "vio<<3"}, badCriterion},
      {{"vio", "gbw", "--format", "gif"}, "--format takes svg or png, not 'gif'"},
      {{"vio", "gbw", "--xscale=cubic"}, "--xscale takes log or linear, not 'cubic'"},
      {{"vio", "gbw", "--bogus"}, "unknown option '--bogus'; see tessavar plot --help"},
      {{"vio", "gbw", "-x"}, "unknown option '-x'; see tessavar plot --help"},
      {{"vio", "gbw", "-o"}, "-o needs a value"},
      {{"vio", "gbw", "--terminal=yes"}, "--terminal takes no value"},
      {{"vio", "gbw", "--terminal", "-o", "x.svg"},
       "--terminal draws in the terminal; it takes neither -o nor --format"},
      {{"vio", "gbw", "--label", "ONE", "NOSUCH"}, "--label: no device named 'NOSUCH'"},
  };
  // Each case must fail with its exact message on the error stream, one line long, and leave the
  // output empty, so that a redirected picture never contains an error text.
  for (const Case& c : cases) {
    PlotRun r = RunPlotOn(folder.path(), c.args);
    // The last argument names the failing case in the test's report; back() may not be called on
    // an empty list, hence the check.
    std::string shown = c.args.empty() ? "(none)" : c.args.back();
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_EQ(r.err, "tessavar: " + c.message + "\n") << shown;
    EXPECT_EQ(r.out, "") << shown;
  }
  // Only the start of the message is compared, as the folder's path differs from run to run.
  PlotRun missing = RunPlotOn(folder.path() / "nothing-here", {"vio", "gbw"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(missing.err.starts_with("tessavar: no database folder")) << missing.err;
}

TEST(PlotCommand, HelpNamesEveryFigureWithItsScaleAndDirection) {
  std::ostringstream out, err;
  std::vector<std::string> args = {"plot", "--help"};
  EXPECT_EQ(RunPlot(args, {out, err}), platform::ExitStatus::Success);
  std::string help = out.str();
  EXPECT_TRUE(help.starts_with("usage: tessavar plot X Y [CRITERION...] [OPTIONS]\n"));
  // Compares two truths, so it checks both ways: a numeric field must be listed and a text field
  // must not. The line break before the name and the blank after it make the whole name match, not
  // a part of a longer one.
  for (const finder::Field& f : finder::Fields())
    EXPECT_EQ(help.find("\n  " + std::string(f.name) + " ") != std::string::npos, f.numeric)
        << f.name;
  // The blanks are part of the check: they fix the columns of the table.
  EXPECT_NE(help.find("\n  gbw                   log     higher\n"), std::string::npos);
  EXPECT_NE(help.find("\n  cmrr                  linear  higher\n"), std::string::npos);
}

TEST(PlotCommand, TheOutputFileIsWrittenWholeAndALinkAtItsNameIsReplaced) {
  auto fixture = Small();
  DatabaseFolder folder(fixture.db);
  Folder work;
  fs::path target = work.path / "elsewhere.txt";
  { std::ofstream(target) << "keep me"; }
  fs::path picture = work.path / "plot.svg";
  // The output name starts as a link to a file with other content. Writing through the link would
  // overwrite elsewhere.txt; the command has to put a new file in the link's place instead.
  fs::create_symlink(target, picture);
  PlotRun r = RunPlotOn(folder.path(), {"vio", "gbw", "-o", picture.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(fs::is_symlink(picture));
  EXPECT_EQ(ReadFile(target), "keep me");
  EXPECT_EQ(ReadSvg(ReadFile(picture)).error, "");
  // Three runs with the same figures must agree byte for byte, whether they go to a named file, to
  // the default output or to "-", which also means the output stream. The picture may therefore
  // hold nothing that changes between runs, such as a time.
  EXPECT_EQ(ReadFile(picture), RunPlotOn(folder.path(), {"vio", "gbw"}).out);
  EXPECT_EQ(RunPlotOn(folder.path(), {"vio", "gbw", "-o", "-"}).out, ReadFile(picture));

  // A folder that does not exist: an error, and nothing left behind.
  PlotRun bad =
      RunPlotOn(folder.path(), {"vio", "gbw", "-o", (work.path / "no/plot.svg").string()});
  EXPECT_EQ(bad.status, 2);
  EXPECT_TRUE(bad.err.starts_with("tessavar: cannot write '")) << bad.err;
  // Counts the regular files left after both runs; a temporary file forgotten by either in this
  // folder would make it three.
  size_t files = 0;
  for (auto& e : fs::directory_iterator(work.path)) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 2u);  // plot.svg and elsewhere.txt
}

TEST(PlotCommand, PngIsTheSamePictureAsAnImage) {
  auto fixture = Small();
  DatabaseFolder folder(fixture.db);
  Folder work;
  fs::path png = work.path / "plot.png";
  PlotRun r = RunPlotOn(folder.path(), {"vio", "gbw", "--format", "png", "-o", png.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string bytes = ReadFile(png);
  // The reads below reach byte 23: 8 bytes of signature, 4 of length, 4 of chunk type, then width
  // and height with 4 each.
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1A\n");
  // PNG stores its numbers with the highest byte first. Each byte goes through uint8_t, since a
  // plain char of 0x80 or more could be negative and spoil the sum: 900 is stored as 00 00 03 84,
  // that is 3 * 256 + 132.
  auto big = [&](size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8) |
           static_cast<uint8_t>(bytes[at + 3]);
  };
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  // The default size of PlotFrame, so one SVG unit becomes one pixel.
  EXPECT_EQ(big(16), 900u);
  EXPECT_EQ(big(20), 600u);
  // Not onto a terminal.
  std::ostringstream out, err;
  std::vector<std::string> args = {"plot", "--db", folder.path().string(),
                                   "vio",  "gbw",  "--format=png"};
  // The true stands for an output that is a terminal. Without -o the image would go there, so the
  // command refuses it as wrong usage.
  EXPECT_EQ(RunPlot(args, {out, err, true}), platform::ExitStatus::Usage);
  EXPECT_EQ(err.str(), "tessavar: a PNG image is not written to a terminal; name a file with -o\n");
}

TEST(PlotCommand, EveryNumericFieldOfTheDemoPlotsOnEitherAxis) {
  const database::Database& db = finder::testing::DemoDatabase();
  // The fixed partner of each field; gbw itself is thus also plotted against gbw.
  const finder::Field& gbw = *finder::FindField("gbw");
  for (const finder::Field& f : finder::Fields()) {
    if (!f.numeric) continue;
    // Both axes are tried, since the two directions are laid out by different parts of the frame.
    for (bool across : {true, false}) {
      PlotRequest request;
      request.x = across ? &f : &gbw;
      request.y = across ? &gbw : &f;
      PlotDataReading r = CollectPlotData(db, request);
      ASSERT_EQ(r.error, "");
      // A device that cannot be drawn must be counted once, even if both of its figures are at
      // fault; counted twice, the sum below would exceed the number of devices.
      const PlotData& d = r.data;
      // Every device is drawn or counted.
      EXPECT_EQ(static_cast<int>(d.points.size()) + d.withoutFigure + d.offLogAxis,
                db.DeviceCount())
          << f.name;
      // The drawing is read back from its own text, so the checks below see the marker positions a
      // viewer would get.
      SvgPicture svg = ReadSvg(RenderSvg(d, ParetoEdge(d.points, d.x.better, d.y.better)));
      ASSERT_EQ(svg.error, "") << f.name;
      EXPECT_EQ(svg.markers.size(), d.points.size()) << f.name;
      PlotFrame frame;
      for (const SvgMarker& m : svg.markers) {
        // The margin of 0.01 leaves room for rounding where coordinates are written as text.
        EXPECT_GE(m.cx, frame.left - 0.01) << f.name << " " << m.device;
        EXPECT_LE(m.cx, frame.right + 0.01) << f.name << " " << m.device;
        EXPECT_GE(m.cy, frame.top - 0.01) << f.name << " " << m.device;
        EXPECT_LE(m.cy, frame.bottom + 0.01) << f.name << " " << m.device;
      }
    }
  }
}

}  // namespace
}  // namespace tessavar::plot::testing
