// The near misses in a real terminal: a search that finds nothing lists the
// devices that fail one or two criteria, first the one tessavar find --near 2
// ranks first; ENTER opens its data sheet and Esc goes back step by step.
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

class NearMissesEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(folder.ok()) << folder.error();
    if (!folder.built()) GTEST_SKIP() << "no demo database was built";
    TmuxOptions o;
    o.workingDirectory = folder.path();
    o.command = ShellQuote(TESSAVAR_BINARY);
    tmux = std::make_unique<TmuxSession>(o);
    ASSERT_TRUE(tmux->started()) << tmux->error();
    ASSERT_TRUE(tmux->WaitForText("PRESS ANY KEY TO CONTINUE ....", kStartWait)) << tmux->Capture();
    tmux->SendKey("Space");
    ASSERT_TRUE(tmux->WaitForText("MAIN MENU")) << tmux->Capture();
  }

  std::string Row(int row, int first = 1, int last = 80) const {
    return TerminalScreen{tmux->CaptureWithColours(), 80, 25}.RowText(row, first, last);
  }

  // The first near miss tessavar find lists for the criteria: the first
  // line after the header, "NAME,FAILS".
  std::string FirstNearMiss(const std::string& criteria) const {
    std::string command = "cd " + ShellQuote(folder.path()) + " && " + ShellQuote(TESSAVAR_BINARY) +
                          " find " + criteria + " --near 2 --columns name --format csv";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return "";
    std::string out;
    for (int c; (c = std::fgetc(pipe.get())) != EOF;) out += static_cast<char>(c);
    size_t line = out.find('\n') + 1;
    std::string first = out.substr(line, out.find('\n', line) - line);
    if (first.ends_with('\r')) first.pop_back();
    return first;
  }

  // Moves the bar by the keys, opens the row's list (its title shows),
  // chooses its first choice after ANY and closes the list; the row's value
  // then shows the choice.
  void Choose(std::initializer_list<std::string_view> moves, const std::string& title, int row,
              const std::string& chosen) {
    tmux->SendKeys(moves);
    tmux->SendKey("Enter");
    ASSERT_TRUE(tmux->WaitForText(title)) << tmux->Capture();
    tmux->SendKeys({"Down", "Enter", "Escape"});
    ASSERT_TRUE(tmux->WaitForScreen([&](const std::string& screen) {
      return screen.find(title) == std::string::npos &&
             TerminalScreen{tmux->CaptureWithColours(), 80, 25}.RowText(row, 24, 41).find(chosen) !=
                 std::string::npos;
    })) << tmux->Capture();
  }

  RuntimeFolder folder{TESSAVAR_DB_TOOL, std::string(TESSAVAR_SOURCE_DIR) + "/data"};
  std::unique_ptr<TmuxSession> tmux;
};

TEST_F(NearMissesEndToEnd, ASearchThatFindsNothingListsTheNearMissesAndOpensTheirSheets) {
  std::string line = FirstNearMiss("--choice iib=1 --choice sr=1");
  size_t comma = line.find(',');
  ASSERT_NE(comma, std::string::npos) << line;
  // The screen writes the factor's sign as an x.
  std::string first = line.substr(0, comma), fails = line.substr(comma + 1);
  if (size_t times = fails.find("\xC3\x97"); times != std::string::npos)
    fails.replace(times, 2, "x");
  tmux->SendKey("Enter");
  ASSERT_TRUE(tmux->WaitForText("STANDARD SELECTION")) << tmux->Capture();
  // IIB "≤ 0.001" and slew rate "≥ 7": no device has both.
  Choose({"Down", "Down"}, "IIB  (nA)", 13, "\xE2\x89\xA4 0.001");
  Choose({"Down", "Down"}, "Slew Rate  (V/", 17, "\xE2\x89\xA5 7");
  tmux->SendKey("F5");
  ASSERT_TRUE(tmux->WaitForText("NO DATA FOUND. THESE DEVICES FAIL ONE OR TWO CRITERIA"))
      << tmux->Capture();
  EXPECT_NE(Row(6).find("NEAR MISSES"), std::string::npos) << tmux->Capture();
  EXPECT_EQ(Row(9, 3, 3 + static_cast<int>(first.size()) - 1), first) << tmux->Capture();
  EXPECT_NE(Row(9).find(fails), std::string::npos) << fails << "\n" << tmux->Capture();
  tmux->SendKey("Enter");
  ASSERT_TRUE(tmux->WaitForText("DATA SHEET 1/2")) << tmux->Capture();
  EXPECT_TRUE(tmux->WaitForText(first)) << tmux->Capture();
  tmux->SendKey("Escape");
  ASSERT_TRUE(tmux->WaitForText("NO DATA FOUND. THESE DEVICES")) << tmux->Capture();
  tmux->SendKey("Escape");
  EXPECT_TRUE(tmux->WaitForScreen([&](const std::string&) {
    return Row(7).find("STANDARD SELECTION") != std::string::npos &&
           Row(7).find(" 0 DEVICES ") != std::string::npos;
  })) << tmux->Capture();
}

}  // namespace
}  // namespace tessavar::testing
