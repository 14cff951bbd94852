// Byte 255 of the code page is a blank: the terminal shows it as a plain
// space, in a UTF-8 locale and in one that shows ASCII only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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
  // The notice's first line, empty in the demo, gets byte 255 between two
  // letters.
  const std::filesystem::path copy = std::filesystem::path(folder.path()) / "COPY";
  std::ifstream in(copy, std::ios::binary);
  std::string notice{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();
  ASSERT_EQ(notice.substr(0, 2), "\r\n");
  std::ofstream(copy, std::ios::binary) << "NOTICE:A\xFF" + ("B" + notice);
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
    ExpectDemoStartsAndEnds(tmux);
  }
}

}  // namespace
}  // namespace tessavar::testing::e2e
