// The program in a real terminal: start-up to the MAIN MENU, a key that moves
// the highlight, F3 with the closing text and the terminal given back as it
// was; and the refusal to run without a terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "testing/tmux_runtime.h"
#include "testing/tmux_screen.h"
#include "testing/tmux_session.h"

namespace tessavar::testing {
namespace {

constexpr std::chrono::milliseconds kStartWait{10000};

// xterm 256-colour palette entries of the text colours light grey and blue.
constexpr int kGrey256 = 248;
constexpr int kBlue256 = 19;

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Whether stty -a output lists the mode switched on ("echo", not "-echo").
bool ModeOn(const std::string& stty, const std::string& mode) {
  std::istringstream words(stty);
  std::string word;
  while (words >> word) {
    if (!word.empty() && word.back() == ';') word.pop_back();
    if (word == mode) return true;
  }
  return false;
}

class FoundationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(folder.ok()) << folder.error();
  }

  RuntimeFolder folder{TESSAVAR_DB_TOOL, std::string(TESSAVAR_SOURCE_DIR) + "/data"};
};

TEST_F(FoundationTest, StartsShowsTheMainMenuMovesAndLeavesWithTheClosingText) {
  TmuxOptions options;
  options.term = "xterm-256color";
  options.workingDirectory = folder.path();
  options.command = "stty -g > modes-before; stty -a > stty-before; " +
                    ShellQuote(TESSAVAR_BINARY) +
                    "; s=$?; stty -g > modes-after; stty -a > stty-after; exit $s";
  TmuxSession tmux(options);
  ASSERT_TRUE(tmux.started()) << tmux.error();

  ASSERT_TRUE(tmux.WaitForText("PRESS ANY KEY TO CONTINUE ....", kStartWait)) << tmux.Capture();
  EXPECT_TRUE(tmux.AlternateScreen());

  tmux.SendKey("Space");
  ASSERT_TRUE(tmux.WaitForText("STANDARD SELECTION")) << tmux.Capture();
  TerminalScreen menu(tmux.CaptureWithColours(), 80, 25);
  EXPECT_EQ(menu.RowText(2, 16, 34), "H  A  L  V  O  R  N");
  EXPECT_EQ(menu.RowText(7, 36, 44), "MAIN MENU");
  EXPECT_EQ(menu.RowText(10, 30, 47), "STANDARD SELECTION");
  EXPECT_EQ(menu.RowText(13, 30, 47), "CUSTOMER SELECTION");
  EXPECT_EQ(menu.RowText(7, 20, 20), "\xE2\x95\x94");  // the double frame's corner
  // The bar lies on the first item: white on light grey; the second item is
  // on the menu's blue.
  EXPECT_EQ(menu.At(21, 10).background, kGrey256);
  EXPECT_EQ(menu.At(60, 10).background, kGrey256);
  EXPECT_EQ(menu.At(30, 13).background, kBlue256);
  // The status line's bar runs to the last column.
  EXPECT_EQ(menu.RowText(24, 1, 41), "Use Arrow keys and press ENTER to select.");
  EXPECT_EQ(menu.At(80, 24).background, kGrey256);

  tmux.SendKey("Down");
  bool moved = tmux.WaitForScreen([&](const std::string&) {
    TerminalScreen screen(tmux.CaptureWithColours(), 80, 25);
    return screen.At(30, 13).background == kGrey256 && screen.At(30, 10).background == kBlue256;
  });
  EXPECT_TRUE(moved) << tmux.CaptureWithColours();

  tmux.SendKey("F3");
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 0);
  EXPECT_FALSE(tmux.AlternateScreen());

  std::vector<std::string> lines = tmux.Lines();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "                  Thank you for using");
  EXPECT_EQ(lines[1], "     Halvorn Tessavar");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[4], "     Some mistakes could have slipped into the database,");
  EXPECT_EQ(lines[5], "     Please consult the Data Book for more information.");

  std::filesystem::path here = folder.path();
  EXPECT_EQ(ReadText(here / "modes-after"), ReadText(here / "modes-before"));
  std::string stty = ReadText(here / "stty-after");
  EXPECT_TRUE(ModeOn(stty, "echo")) << stty;
  EXPECT_TRUE(ModeOn(stty, "icanon")) << stty;
  EXPECT_TRUE(ModeOn(stty, "isig")) << stty;
}

TEST_F(FoundationTest, RefusesToRunWhenStandardInputIsNotATerminal) {
  auto [status, errors] = RunShell("cd " + ShellQuote(folder.path()) + " && " +
                                   ShellQuote(TESSAVAR_BINARY) + " </dev/null 2>&1 >/dev/null");
  EXPECT_EQ(status, 2);
  EXPECT_EQ(errors, "tessavar: standard input and output must be a terminal\n");
}

TEST_F(FoundationTest, RefusesToRunWhenStandardOutputIsNotATerminal) {
  TmuxOptions options;
  options.workingDirectory = folder.path();
  options.command = ShellQuote(TESSAVAR_BINARY) + " > output 2> errors";
  TmuxSession tmux(options);
  ASSERT_TRUE(tmux.started()) << tmux.error();
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 2);
  EXPECT_EQ(ReadText(std::filesystem::path(folder.path()) / "errors"),
            "tessavar: standard input and output must be a terminal\n");
  EXPECT_EQ(ReadText(std::filesystem::path(folder.path()) / "output"), "");
  EXPECT_FALSE(tmux.AlternateScreen());
}

}  // namespace
}  // namespace tessavar::testing
