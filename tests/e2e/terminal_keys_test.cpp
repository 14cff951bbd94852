// Keys for keyboards without function keys and the terminal's comforts, in a
// real terminal: Esc with a digit, and Alt with a digit, for F1-F10; the time
// Esc waits for the rest of a key (ESCDELAY); Ctrl-L drawing the whole screen
// anew after something else wrote over it; the window's title while the
// program runs and the user's own title back after it.
#include <gtest/gtest.h>

#include <signal.h>
#include <algorithm>
#include <chrono>
#include <functional>

#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "testing/tmux_runtime.h"
#include "testing/tmux_screen.h"
#include "testing/tmux_session.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/screen_compare.h"

namespace tessavar::testing::e2e {
namespace {

constexpr const char* kPressAnyKey = "PRESS ANY KEY TO CONTINUE ....";
constexpr const char* kHelp = "Press <ESC> to EXIT HELP";
constexpr const char* kCriterion = "Band Width (MHz)";
constexpr const char* kSelectionHelp = "* Band Width : Band Width.";
// The selection screen's help while the counts are on.
constexpr const char* kCountsHelp = "The counts and your own bounds:";
bool ShowsSelectionHelp(const std::string& s) {
  return s.find(kSelectionHelp) != std::string::npos || s.find(kCountsHelp) != std::string::npos;
}

class TerminalKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(folder.ok()) << folder.error();
  }

  // The program at its MAIN MENU.
  void ToMainMenu(TmuxSession& tmux) {
    ASSERT_TRUE(tmux.started()) << tmux.error();
    ASSERT_TRUE(tmux.WaitForText(kPressAnyKey, kStartWait)) << tmux.Capture();
    tmux.SendBytes(" ");
    ASSERT_TRUE(tmux.WaitForText("CUSTOMER SELECTION")) << tmux.Capture();
  }

  static bool Shows(const TmuxSession& tmux, const std::string& text) {
    return tmux.Capture().find(text) != std::string::npos;
  }

  RuntimeFolder folder{TESSAVAR_DB_TOOL, std::string(TESSAVAR_SOURCE_DIR) + "/data"};
};

TEST_F(TerminalKeysTest, EscOrAltWithADigitIsAFunctionKey) {
  TmuxSession tmux(ProgramOptions(folder.path(), "xterm-256color"));
  ToMainMenu(tmux);
  // Esc 1: help; Esc closes it.
  tmux.SendBytes(
      "\x1b"
      "1");
  ASSERT_TRUE(tmux.WaitForText(kHelp)) << tmux.Capture();
  tmux.SendBytes("\x1b");
  ASSERT_TRUE(tmux.WaitForScreen([](const std::string& s) {
    return s.find(kHelp) == std::string::npos;
  })) << tmux.Capture();
  // The standard selection screen, then Alt-2 (as tmux sends it): the MAIN
  // MENU again.
  tmux.SendBytes("\r");
  ASSERT_TRUE(tmux.WaitForText(kCriterion)) << tmux.Capture();
  tmux.SendKey("M-2");
  ASSERT_TRUE(tmux.WaitForScreen([](const std::string& s) {
    return s.find("MAIN MENU") != std::string::npos && s.find(kCriterion) == std::string::npos;
  })) << tmux.Capture();
  // Esc 3: the program ends as with F3, its closing text left.
  tmux.SendBytes(
      "\x1b"
      "3");
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 0);
  EXPECT_TRUE(Shows(tmux, "Thank you for using")) << tmux.Capture();
  ExpectTerminalRestored(tmux, folder.path());
}

// Esc typed by hand and a digit a moment later. The Esc acts at once; the
// digit within the pairing window is the function key on the screen the Esc
// led to, unless that screen takes digits as text. With ESCDELAY long enough
// ncurses joins the two, and the Esc does not act.
TEST_F(TerminalKeysTest, EscThenADigitAtTypingSpeedIsAFunctionKey) {
  struct Case {
    const char* name;
    const char* escdelay;  // nullptr: unset
    bool nameEntry;        // from the name entry's help, else the selection screen
    int gapMs;
    std::function<bool(const std::string&)> shows;
  };
  auto mainMenuWithHelp = [](const std::string& s) {
    return s.find(kHelp) != std::string::npos && !ShowsSelectionHelp(s) &&
           s.find(kCriterion) == std::string::npos;
  };
  auto mainMenuWithoutHelp = [](const std::string& s) {
    return s.find("MAIN MENU") != std::string::npos && s.find(kHelp) == std::string::npos &&
           s.find(kCriterion) == std::string::npos;
  };
  auto digitInTheName = [](const std::string& s) {
    return s.find("ENTER DEVICE REFERENCE") != std::string::npos &&
           s.find("HVN7") != std::string::npos && s.find(kHelp) == std::string::npos;
  };
  const std::vector<Case> cases = {
      {"150 ms: back, then F1 on the MAIN MENU", nullptr, false, 150, mainMenuWithHelp},
      {"after the window: back, the digit a digit", nullptr, false, 700, mainMenuWithoutHelp},
      {"a name takes the digit as text", nullptr, true, 150, digitInTheName},
      {"ESCDELAY=600 joins them: F1 on the selection screen", "600", false, 150,
       ShowsSelectionHelp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxOptions options = ProgramOptions(folder.path(), "xterm-256color");
    if (c.escdelay) options.environment.emplace_back("ESCDELAY", c.escdelay);
    TmuxSession tmux(options);
    ToMainMenu(tmux);
    if (c.nameEntry) {
      tmux.SendBytes("\x1bOB\x1bOB\r");
      ASSERT_TRUE(tmux.WaitForText("DISPLAY ALL DEVICES")) << tmux.Capture();
      tmux.SendBytes("\x1bOB\r");
      ASSERT_TRUE(tmux.WaitForText("ENTER DEVICE REFERENCE")) << tmux.Capture();
      tmux.SendBytes("hvn");
      ASSERT_TRUE(tmux.WaitForText("HVN")) << tmux.Capture();
      tmux.SendBytes("\x1bOP");
      ASSERT_TRUE(tmux.WaitForText(kHelp)) << tmux.Capture();
    } else {
      tmux.SendBytes("\r");
      ASSERT_TRUE(tmux.WaitForText(kCriterion)) << tmux.Capture();
    }
    tmux.SendBytes("\x1b");
    std::this_thread::sleep_for(std::chrono::milliseconds(c.gapMs));
    tmux.SendBytes(c.nameEntry ? "7" : "1");
    EXPECT_TRUE(tmux.WaitForScreen(c.shows)) << tmux.Capture();
    // Nothing more comes of it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(c.shows(tmux.Capture())) << tmux.Capture();
  }
}

// Esc alone goes back at once, waiting for no digit: within 50 ms of being
// typed, from a selection screen and from a data book page. The best of a
// few tries, so that a busy machine does not decide it.
TEST_F(TerminalKeysTest, EscAloneGoesBackWithin50Ms) {
  struct Case {
    const char* name;
    const char* keys;   // from the MAIN MENU to the screen
    const char* shown;  // on that screen
    const char* back;   // on the screen Esc goes back to
  };
  for (Case c : {Case{"selection screen", "\r", kCriterion, "MAIN MENU"},
                 Case{"data book page", "\x1bOB\x1bOB\r\r", "DATA BOOK 1/6", "DATA BOOK MENU"}}) {
    SCOPED_TRACE(c.name);
    auto best = std::chrono::steady_clock::duration::max();
    for (int attempt = 0; attempt < 3; ++attempt) {
      TmuxSession tmux(ProgramOptions(folder.path(), "xterm-256color"));
      ToMainMenu(tmux);
      tmux.SendBytes(c.keys);
      ASSERT_TRUE(tmux.WaitForText(c.shown)) << tmux.Capture();
      auto start = std::chrono::steady_clock::now();
      tmux.SendBytes("\x1b");
      for (;;) {
        std::string screen = tmux.Capture();
        if (screen.find(c.shown) == std::string::npos && screen.find(c.back) != std::string::npos)
          break;
        ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << screen;
      }
      best = std::min(best, std::chrono::steady_clock::now() - start);
    }
    EXPECT_LT(best, std::chrono::milliseconds(50))
        << std::chrono::duration_cast<std::chrono::milliseconds>(best).count() << " ms";
  }
}

TEST_F(TerminalKeysTest, CtrlLDrawsTheScreenAnewAfterSomethingElseWroteOverIt) {
  for (auto [columns, rows] : {std::pair{80, 25}, std::pair{100, 30}}) {
    SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
    TmuxSession tmux(ProgramOptions(folder.path(), "xterm-256color", columns, rows));
    ToMainMenu(tmux);
    tmux.SendBytes("\x1bOB");  // the bar on CUSTOMER SELECTION
    auto capture = [&] { return TerminalScreen(tmux.CaptureWithColours(), columns, rows); };
    PagePlacement at{(columns - 80) / 2, (rows - 25) / 2, 0};
    std::string before;
    // Settled: two captures alike.
    ASSERT_TRUE(tmux.WaitForScreen([&](const std::string&) {
      std::string now = tmux.CaptureWithColours();
      bool same = now == before;
      before = now;
      return same;
    }));
    TerminalScreen page = capture();
    // Another program writes to the terminal: a message over the menu, the
    // screen cleared around it.
    std::string tty = tmux.PaneFormat("#{pane_tty}");
    ASSERT_FALSE(tty.empty());
    ASSERT_EQ(
        RunShell("printf '\\033[0m\\033[2J\\033[12;30HBROADCAST MESSAGE' > " + ShellQuote(tty))
            .first,
        0);
    ASSERT_TRUE(tmux.WaitForText("BROADCAST MESSAGE")) << tmux.Capture();
    tmux.SendKey("C-l");
    std::vector<std::string> drawn = CellRows(page, at);
    EXPECT_TRUE(tmux.WaitForScreen([&](const std::string& text) {
      return text.find("BROADCAST") == std::string::npos && CellRows(capture(), at) == drawn;
    })) << Differences(drawn, CellRows(capture(), at));
    // The menu goes on where it was: Enter on CUSTOMER SELECTION.
    tmux.SendBytes("\r");
    EXPECT_TRUE(tmux.WaitForText("CMRR")) << tmux.Capture();
    tmux.SendBytes("\x1bOR");
    std::optional<int> status = tmux.WaitForExit();
    ASSERT_TRUE(status.has_value()) << tmux.Capture();
    EXPECT_EQ(*status, 0);
  }
}

// Stopped and continued, with something else written to the terminal while
// it was stopped: the page is drawn again at once.
TEST_F(TerminalKeysTest, StoppedAndContinuedThePageIsDrawnAgain) {
  TmuxSession tmux(ProgramOptions(folder.path(), "xterm-256color", 100, 30));
  ToMainMenu(tmux);
  std::string before = tmux.Capture();
  std::optional<pid_t> pid = tmux.ProcessNamed("tessavar");
  ASSERT_TRUE(pid.has_value());
  ASSERT_EQ(kill(*pid, SIGSTOP), 0);
  std::string tty = tmux.PaneFormat("#{pane_tty}");
  ASSERT_EQ(RunShell("printf '\\033[2J\\033[3;3Hwhile stopped' > " + ShellQuote(tty)).first, 0);
  ASSERT_TRUE(tmux.WaitForText("while stopped")) << tmux.Capture();
  ASSERT_EQ(kill(*pid, SIGCONT), 0);
  EXPECT_TRUE(tmux.WaitForScreen([&](const std::string& s) { return s == before; }))
      << tmux.Capture();
  tmux.SendBytes("\x1bOB\r");
  EXPECT_TRUE(tmux.WaitForText("CMRR")) << tmux.Capture();
  tmux.SendBytes("\x1bOR");
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 0);
  ExpectTerminalRestored(tmux, folder.path());
}

TEST_F(TerminalKeysTest, TheWindowIsTitledWhileTheProgramRunsAndGetsItsTitleBack) {
  struct Case {
    const char* name;
    const char* term;
    const char* ending;  // what ends the program
    int status;
  };
  for (Case c : {Case{"F3", "xterm-256color", "\x1bOR", 0}, Case{"Ctrl-C", "xterm", "\x03", 130},
                 Case{"tmux's own type", "tmux-256color", "\x1bOR", 0}}) {
    SCOPED_TRACE(c.name);
    TmuxOptions options = ProgramOptions(folder.path(), c.term);
    options.command =
        WrappedCommand("printf '\\033]2;%s\\007' 'my own title'; " + ShellQuote(TESSAVAR_BINARY));
    TmuxSession tmux(options);
    ToMainMenu(tmux);
    EXPECT_EQ(tmux.PaneFormat("#{pane_title}"), "Tessavar");
    tmux.SendBytes(c.ending);
    std::optional<int> status = tmux.WaitForExit();
    ASSERT_TRUE(status.has_value()) << tmux.Capture();
    EXPECT_EQ(*status, c.status);
    EXPECT_EQ(tmux.PaneFormat("#{pane_title}"), "my own title");
  }
}

// A crash restores the terminal from a prepared string, the title with it.
TEST_F(TerminalKeysTest, ACrashGivesTheTitleBackToo) {
  TmuxOptions options = ProgramOptions(folder.path(), "xterm-256color");
  options.command = WrappedCommand("printf '\\033]2;%s\\007' 'my own title'; " + CrashingProgram());
  TmuxSession tmux(options);
  ToMainMenu(tmux);
  EXPECT_EQ(tmux.PaneFormat("#{pane_title}"), "Tessavar");
  tmux.SendBytes("\x1d");  // the hook's key for a bad pointer
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 128 + SIGSEGV);
  EXPECT_EQ(tmux.PaneFormat("#{pane_title}"), "my own title");
  ExpectTerminalRestored(tmux, folder.path());
}

}  // namespace
}  // namespace tessavar::testing::e2e
