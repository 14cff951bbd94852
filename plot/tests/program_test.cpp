// The program itself: "plot" as its first word runs the plot command, an
// output that cannot be written is no success, and the libraries that draw
// a PNG are loaded when one is drawn, not linked.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "finder/tests/finder_run.h"

namespace tessavar::plot::testing {
namespace {

struct ProgramRun {
  int status = -1;
  std::string out;
};

// A shell command: its status and what it writes.
ProgramRun RunCommand(const std::string& command) {
  ProgramRun r;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer;
  for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    r.out.append(buffer.data(), n);
  int status = ::pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The program with these arguments through the shell (each quoted).
ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& redirect = "") {
  std::string command = "'" TESSAVAR_PROGRAM "'";
  for (const std::string& a : args) command += " '" + a + "'";
  return RunCommand(command + " 2>&1 " + redirect);
}

TEST(Program, PlotIsACommandWordOfTheProgram) {
  ProgramRun help = RunProgram({"plot", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("usage: tessavar plot X Y")) << help.out;

  std::string db = finder::testing::DemoFolder().string();
  ProgramRun svg = RunProgram({"plot", "--db", db, "icc", "gbw"}, "| head -c 38");
  EXPECT_EQ(svg.out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

TEST(Program, AnOutputThatCannotBeWrittenIsStatusTwo) {
  std::string db = finder::testing::DemoFolder().string();
  ProgramRun full = RunProgram({"plot", "--db", db, "icc", "gbw"}, "> /dev/full");
  EXPECT_EQ(full.status, 2);
  EXPECT_NE(full.out.find("tessavar: could not write the output\n"), std::string::npos) << full.out;
}

TEST(Program, DrawsAPngWithLibrariesItDoesNotLink) {
  // The shared libraries the program names (readelf -d: "(NEEDED) ...
  // [libc.so.6]"): none of librsvg, cairo, GLib and what they bring.
  ProgramRun needed = RunCommand("readelf -d '" TESSAVAR_PROGRAM "' | grep NEEDED");
  ASSERT_NE(needed.out.find("[libc.so.6]"), std::string::npos) << needed.out;
  for (const char* library : {"librsvg", "libcairo", "libglib", "libgobject", "libgio", "libpango",
                              "libharfbuzz", "libgdk_pixbuf", "libX11", "libxcb", "libxml2"})
    EXPECT_EQ(needed.out.find(library), std::string::npos) << library << "\n" << needed.out;
  std::string db = finder::testing::DemoFolder().string();
  ProgramRun png =
      RunProgram({"plot", "--db", db, "icc", "gbw", "--format", "png", "-o", "-"}, "| head -c 8");
  EXPECT_EQ(png.out, "\x89PNG\r\n\x1A\n");
}

}  // namespace
}  // namespace tessavar::plot::testing
