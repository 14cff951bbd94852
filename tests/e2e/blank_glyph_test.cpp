// Byte 255 of the code page is a blank: the terminal shows it as a plain
// space, in a UTF-8 locale and in one that shows ASCII only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testing/tmux_runtime.h"
#include "testing/tmux_session.h"
#include "tests/e2e/e2e_support.h"

namespace tessavar::testing::e2e {
namespace {

TEST(BlankGlyph, Byte255IsDrawnAsABlank) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  RuntimeFolder folder{TESSAVAR_DB_TOOL, std::string(TESSAVAR_SOURCE_DIR) + "/data"};
  ASSERT_TRUE(folder.ok()) << folder.error();
  // The notice: one line with byte 255 between two letters.
  std::ofstream(std::filesystem::path(folder.path()) / "COPY", std::ios::binary) << "NOTICE:A\xFF"
                                                                                    "B\r\n\x1A";
  for (const char* locale : {"C.UTF-8", "C"}) {
    SCOPED_TRACE(locale);
    TmuxOptions options = ProgramOptions(folder.path(), "xterm-256color");
    options.locale = locale;
    TmuxSession tmux(options);
    ASSERT_TRUE(tmux.started()) << tmux.error();
    ASSERT_TRUE(tmux.WaitForText("NOTICE:", kStartWait)) << tmux.Capture();
    std::string line = tmux.Lines().at(1);
    size_t at = line.find("NOTICE:");
    ASSERT_NE(at, std::string::npos) << tmux.Capture();
    EXPECT_EQ(line.substr(at, 10), "NOTICE:A B") << tmux.Capture();
    tmux.SendBytes(" ");
    ASSERT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Capture();
    tmux.SendBytes("\x1bOR");
    std::optional<int> status = tmux.WaitForExit();
    ASSERT_TRUE(status.has_value()) << tmux.Capture();
    EXPECT_EQ(*status, 0);
  }
}

}  // namespace
}  // namespace tessavar::testing::e2e
