// tessavar plot --terminal in a real terminal (tmux): the scatter takes the
// terminal's own width, read from the terminal, not a default.
#include <gtest/gtest.h>

#include "platform/text/cp437.h"

#include "finder/tests/finder_run.h"
#include "testing/tmux_session.h"

namespace tessavar::plot::testing {
namespace {

using ::tessavar::testing::TmuxOptions;
using ::tessavar::testing::TmuxSession;

size_t Width(std::string_view line) {
  return platform::Utf8Characters(line);
}

TEST(TerminalWidth, TheScatterFillsTheTerminalsWidth) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  for (int columns : {64, 120}) {
    TmuxOptions options;
    options.columns = columns;
    options.rows = 60;
    // COLUMNS says otherwise: the terminal's size wins.
    options.environment = {{"COLUMNS", "80"}};
    options.command = "'" TESSAVAR_PROGRAM "' plot --db '" +
                      finder::testing::DemoFolder().string() + "' icc gbw 'sr>=2' --terminal";
    TmuxSession tmux(options);
    ASSERT_TRUE(tmux.started()) << tmux.error();
    ASSERT_EQ(tmux.WaitForExit(), 0);
    std::vector<std::string> lines = tmux.Lines();
    bool axisFound = false;
    for (const std::string& line : lines) {
      EXPECT_LE(Width(line), static_cast<size_t>(columns)) << line;
      if (line.find("\xE2\x94\x94") != std::string::npos) {  // └, the x axis
        axisFound = true;
        EXPECT_EQ(Width(line), static_cast<size_t>(columns)) << line;
      }
    }
    EXPECT_TRUE(axisFound) << tmux.Capture();
  }
}

}  // namespace
}  // namespace tessavar::plot::testing
