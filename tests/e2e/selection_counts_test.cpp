// The criteria screens' counts in a real terminal: the count beside the
// title and those of an open list are what the finder counts for the same
// choices, a bound typed on a row finds what the finder finds with it, and N
// gives the classic screen back.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "testing/tmux_runtime.h"
#include "testing/tmux_screen.h"
#include "testing/tmux_session.h"

namespace tessavar::testing {
namespace {

constexpr std::chrono::milliseconds kStartWait{10000};

std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class SelectionCountsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(folder.ok()) << folder.error();
    if (!folder.built()) GTEST_SKIP() << "no demo database was built";
  }
  void Start(const std::string& options = "") {
    TmuxOptions o;
    o.workingDirectory = folder.path();
    o.command = ShellQuote(TESSAVAR_BINARY) + options;
    tmux = std::make_unique<TmuxSession>(o);
    ASSERT_TRUE(tmux->started()) << tmux->error();
    ASSERT_TRUE(tmux->WaitForText("PRESS ANY KEY TO CONTINUE ....", kStartWait)) << tmux->Capture();
    tmux->SendKey("Space");
    ASSERT_TRUE(tmux->WaitForText("MAIN MENU")) << tmux->Capture();
    tmux->SendKey("Enter");
    ASSERT_TRUE(tmux->WaitForText("STANDARD SELECTION")) << tmux->Capture();
  }

  std::string Row(int row, int first = 1, int last = 80) const {
    return TerminalScreen{tmux->CaptureWithColours(), 80, 25}.RowText(row, first, last);
  }
  bool RowShows(int row, int first, int last, const std::string& text) const {
    return tmux->WaitForScreen([&](const std::string&) {
      return Trimmed(TerminalScreen{tmux->CaptureWithColours(), 80, 25}.RowText(row, first,
                                                                                last)) == text;
    });
  }

  // How many devices tessavar find lists for the criteria (one CSV line
  // each after the header).
  int FinderCount(const std::string& criteria) const {
    std::string command = "cd " + ShellQuote(folder.path()) + " && " + ShellQuote(TESSAVAR_BINARY) +
                          " find " + criteria + " --columns name --format csv";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return -1;
    int lines = 0;
    for (int c; (c = std::fgetc(pipe.get())) != EOF;) lines += c == '\n' ? 1 : 0;
    return lines > 0 ? lines - 1 : 0;
  }

  // Whether the count beside the title comes to read the count.
  bool TitleShows(int count) const {
    return tmux->WaitForScreen([&](const std::string&) {
      return Row(7).find(" " + Devices(count) + " ") != std::string::npos;
    });
  }
  bool TitleShowsNoCount() const {
    return tmux->WaitForScreen(
        [&](const std::string&) { return Row(7).find("DEVICE") == std::string::npos; });
  }

  static std::string Devices(int count) {
    return std::to_string(count) + (count == 1 ? " DEVICE" : " DEVICES");
  }

  RuntimeFolder folder{TESSAVAR_DB_TOOL, std::string(TESSAVAR_SOURCE_DIR) + "/data"};
  std::unique_ptr<TmuxSession> tmux;
};

TEST_F(SelectionCountsEndToEnd, TheCountsAreTheFindersAndATypedBoundFindsWhatItFinds) {
  Start();
  ASSERT_TRUE(TitleShows(FinderCount(""))) << tmux->Capture();
  // The VIO list: each choice's count.
  tmux->SendKeys({"Down", "Enter"});
  ASSERT_TRUE(tmux->WaitForText("VIO  (")) << tmux->Capture();
  for (int slot = 0; slot < 5; ++slot)
    EXPECT_TRUE(RowShows(
        12 + slot, 64, 74,
        std::to_string(FinderCount(slot ? "--choice vio=" + std::to_string(slot) : std::string()))))
        << slot << "\n"
        << tmux->Capture();
  // "≤ 500" chosen: the screen's count follows at once.
  tmux->SendKeys({"Down", "Enter"});
  EXPECT_TRUE(TitleShows(FinderCount("--choice vio=1"))) << tmux->Capture();
  // A bound of one's own on the slew rate row, with the count as it is typed.
  tmux->SendKeys({"Escape", "Down", "Down", "Down"});
  tmux->SendText("b");
  ASSERT_TRUE(tmux->WaitForText("ENTER YOUR OWN BOUND")) << tmux->Capture();
  ASSERT_TRUE(RowShows(14, 44, 74, "sr>=")) << tmux->Capture();
  tmux->SendText("5");
  int expected = FinderCount("--choice vio=1 'sr>=5'");
  EXPECT_TRUE(RowShows(16, 44, 74, Devices(expected))) << tmux->Capture();
  tmux->SendKey("Enter");
  EXPECT_TRUE(RowShows(17, 24, 41, "\xE2\x89\xA5 5")) << tmux->Capture();
  EXPECT_TRUE(TitleShows(expected)) << tmux->Capture();
  // Refused: the message on the status row.
  tmux->SendText("b");
  ASSERT_TRUE(tmux->WaitForText("ENTER YOUR OWN BOUND")) << tmux->Capture();
  tmux->SendText("x");
  tmux->SendKey("Enter");
  EXPECT_TRUE(tmux->WaitForText("is not a number")) << tmux->Capture();
  tmux->SendKey("Escape");
  // N: the classic screen, the typed bound gone.
  tmux->SendText("N");
  EXPECT_TRUE(RowShows(17, 24, 41, "ANY")) << tmux->Capture();
  EXPECT_TRUE(TitleShowsNoCount()) << tmux->Capture();
}

TEST_F(SelectionCountsEndToEnd, ClassicStartsWithoutTheCounts) {
  Start(" --classic");
  tmux->SendKeys({"Down", "Enter"});
  ASSERT_TRUE(tmux->WaitForText("VIO  (")) << tmux->Capture();
  EXPECT_EQ(Trimmed(Row(13, 43, 75)), "\xE2\x89\xA4 500") << tmux->Capture();
  EXPECT_TRUE(TitleShowsNoCount()) << tmux->Capture();
  tmux->SendKeys({"Escape"});
  tmux->SendText("N");
  EXPECT_TRUE(TitleShows(FinderCount(""))) << tmux->Capture();
}

}  // namespace
}  // namespace tessavar::testing
