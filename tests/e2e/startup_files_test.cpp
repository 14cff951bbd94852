// Start-up in a real terminal: without its files the program ends at once
// with status 1 and leaves its lines, in check order, in the terminal; with
// them it shows the notice screen, then the MAIN MENU.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "testing/tmux_runtime.h"
#include "testing/tmux_screen.h"
#include "testing/tmux_session.h"

namespace tessavar::testing::e2e {
namespace {

struct MissingCase {
  std::vector<const char*> missing;
  std::vector<std::string> lines;
  // A folder without any of the files is no database: the search goes on,
  // and when it finds none it says where it looked, after the check's lines.
  bool noDatabase = false;
};

class StartupFilesTest : public ::testing::TestWithParam<MissingCase> {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(folder.ok()) << folder.error();
    ASSERT_TRUE(folder.built()) << "the runtime folder was not built from data/";
  }
  RuntimeFolder folder{TESSAVAR_DB_TOOL, std::string(TESSAVAR_SOURCE_DIR) + "/data"};
};

TEST_P(StartupFilesTest, EndsWithStatusOneAndLeavesItsLines) {
  for (const char* name : GetParam().missing)
    std::filesystem::remove(std::filesystem::path(folder.path()) / name);
  TmuxSession tmux(WithoutDatabaseElsewhere(ProgramOptions(folder.path(), "xterm-256color")));
  ASSERT_TRUE(tmux.started()) << tmux.error();
  std::optional<int> status = tmux.WaitForExit(kStartWait);
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 1);
  std::vector<std::string> lines = tmux.Lines();
  const auto& expected = GetParam().lines;
  ASSERT_GT(lines.size(), expected.size()) << tmux.Capture();
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
  size_t mark = expected.size();
  if (GetParam().noDatabase) {
    // One line on standard error, wrapped by the terminal; a blank where it
    // wraps may be lost, so blanks are left out of the comparison.
    std::string said;
    while (mark < lines.size() && lines[mark] != kAfterMark) said += lines[mark++];
    auto withoutBlanks = [](std::string text) {
      std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
      return text;
    };
    EXPECT_EQ(withoutBlanks(said), withoutBlanks(NoDatabaseErrors(folder.path())));
  }
  ASSERT_LT(mark, lines.size()) << tmux.Capture();
  EXPECT_EQ(lines[mark], kAfterMark) << tmux.Capture();
  ExpectTerminalRestored(tmux, folder.path());
}

INSTANTIATE_TEST_SUITE_P(
    Missing, StartupFilesTest,
    ::testing::Values(
        MissingCase{{"VELDRIN.Q"}, {"ERROR WHILE OPENING VELDRIN.Q ..."}},
        MissingCase{{"GHV.BIN", "COPY"},
                    {"ERROR WHILE OPENING COPY ...", "ERROR WHILE OPENING GHV.BIN ..."}},
        MissingCase{{"VELDRIN.ARR", "GHV.BIN", "VELDRIN.Q", "COPY", "VELDRIN.DAT"},
                    {"ERROR WHILE OPENING VELDRIN.DAT ...", "ERROR WHILE OPENING COPY ...",
                     "ERROR WHILE OPENING VELDRIN.Q ...", "ERROR WHILE OPENING VELDRIN.ARR ...",
                     "ERROR WHILE OPENING GHV.BIN ..."},
                    true}));

class NoticeScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(folder.ok()) << folder.error();
    ASSERT_TRUE(folder.built()) << "the runtime folder was not built from data/";
  }
  RuntimeFolder folder{TESSAVAR_DB_TOOL, std::string(TESSAVAR_SOURCE_DIR) + "/data"};
};

TEST_F(NoticeScreenTest, ShowsTheNoticeInItsFrameThenTheMainMenu) {
  TmuxSession tmux(ProgramOptions(folder.path(), "xterm-256color"));
  ASSERT_TRUE(tmux.started()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("PRESS ANY KEY TO CONTINUE ....", kStartWait)) << tmux.Capture();
  TerminalScreen notice(tmux.CaptureWithColours(), 80, 25);
  EXPECT_EQ(notice.RowText(1, 1, 1), "\xE2\x95\x94");     // ╔
  EXPECT_EQ(notice.RowText(1, 80, 80), "\xE2\x95\x97");   // ╗
  EXPECT_EQ(notice.RowText(24, 1, 1), "\xE2\x95\x9A");    // ╚
  EXPECT_EQ(notice.RowText(24, 80, 80), "\xE2\x95\x9D");  // ╝
  EXPECT_EQ(notice.RowText(25, 26, 55), "PRESS ANY KEY TO CONTINUE ....");
  EXPECT_EQ(RowOf(tmux, "DEMONSTRATION CATALOGUE"), 5);  // line 4 of the notice
  int fictional = RowOf(tmux, "fictional");
  EXPECT_GT(fictional, 1);
  EXPECT_LT(fictional, 24);
  for (int row = 2; row <= 23; ++row) {
    EXPECT_EQ(notice.RowText(row, 1, 1), "\xE2\x95\x91") << row;  // ║
    EXPECT_EQ(notice.RowText(row, 80, 80), "\xE2\x95\x91") << row;
  }
  tmux.SendKey("F1");  // any key continues, a function key too
  ASSERT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Capture();
  tmux.SendKey("F3");
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 0);
  ExpectTerminalRestored(tmux, folder.path());
}

}  // namespace
}  // namespace tessavar::testing::e2e
