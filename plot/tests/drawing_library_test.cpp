// The drawing libraries loaded at the first PNG: a library or a function that
// is missing is told plainly, by the loader, the drawing and the plot
// command (status 2, nothing written), and never crashes the program.
#include "plot/drawing_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "finder/tests/finder_run.h"
#include "plot/plot_command.h"
#include "plot/png_image.h"

namespace tessavar::plot::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNeeds =
    "PNG output needs librsvg and cairo (Debian's librsvg2-2; --format svg works without them): ";
constexpr std::string_view kAbsent = "libtessavar-absent.so.0";

TEST(DrawingLibrary, TheProgramsLibrariesLoadAndDraw) {
  const DrawingLibrary& library = ProgramDrawingLibrary();
  ASSERT_TRUE(library.functions) << library.error;
  EXPECT_EQ(library.error, "");
  EXPECT_EQ(&ProgramDrawingLibrary(), &library);  // loaded once
  PngImage png = RenderPng(R"(<svg xmlns="http://www.w3.org/2000/svg" width="3" height="2"/>)");
  EXPECT_EQ(png.error, "");
  EXPECT_TRUE(png.bytes.starts_with("\x89PNG\r\n\x1A\n"));
}

TEST(DrawingLibrary, AMissingLibraryOrFunctionIsToldAndNothingDrawn) {
  struct Case {
    DrawingLibraryNames names;
    std::string said;  // what the message says after kNeeds
  };
  std::string absent(kAbsent);
  std::vector<Case> cases = {
      {{.rsvg = kAbsent}, absent + ": cannot open shared object file: No such file or directory"},
      {{.cairo = kAbsent}, absent + ": cannot open shared object file: No such file or directory"},
      {{.gobject = kAbsent},
       absent + ": cannot open shared object file: No such file or directory"},
      {{.glib = kAbsent}, absent + ": cannot open shared object file: No such file or directory"},
      // A library that is there but is not the one asked for.
      {{.rsvg = "libc.so.6"}, "libc.so.6 has no function rsvg_handle_new_from_data"},
      {{.cairo = "libc.so.6"}, "libc.so.6 has no function cairo_image_surface_create"},
      {{.glib = "libc.so.6"}, "libc.so.6 has no function g_error_free"},
  };
  for (const Case& c : cases) {
    DrawingLibrary library = LoadDrawingLibrary(c.names);
    EXPECT_FALSE(library.functions) << c.said;
    EXPECT_EQ(library.error, std::string(kNeeds) + c.said);
    PngImage png = RenderPng("<svg/>", library);
    EXPECT_EQ(png.error, library.error);
    EXPECT_EQ(png.bytes, "");
  }
}

TEST(DrawingLibrary, ThePlotCommandWithoutThemEndsWithStatusTwoAndWritesNothing) {
  const fs::path folder = finder::testing::DemoFolder();
  const fs::path work = fs::temp_directory_path() / ("tessavar-png-" + std::to_string(::getpid()));
  fs::create_directories(work);
  DrawingLibrary missing = LoadDrawingLibrary({.rsvg = kAbsent});
  std::vector<std::string> args = {"plot", "--db", folder.string(),
                                   "vio",  "gbw",  "--format",
                                   "png",  "-o",   (work / "plot.png").string()};
  std::ostringstream out, err;
  EXPECT_EQ(RunPlot(args, {out, err, false, 80, &missing}), platform::ExitStatus::Usage);
  EXPECT_EQ(err.str(), "tessavar: " + missing.error + "\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_TRUE(fs::is_empty(work));
  // SVG output needs none of them.
  std::ostringstream svg, svgErr;
  args.back() = (work / "plot.svg").string();
  args[6] = "svg";
  EXPECT_EQ(RunPlot(args, {svg, svgErr, false, 80, &missing}), platform::ExitStatus::Success)
      << svgErr.str();
  EXPECT_TRUE(fs::is_regular_file(work / "plot.svg"));
  fs::remove_all(work);
}

}  // namespace
}  // namespace tessavar::plot::testing
