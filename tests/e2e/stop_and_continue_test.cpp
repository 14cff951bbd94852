// A program that is stopped and continued: by Ctrl-Z, SIGTSTP, SIGTTIN or SIGTTOU it gives the
// terminal back to the shell before it stops (echo and line mode on, the
// cursor shown, the main screen back); after any stop, SIGSTOP included, and
// the continue (`fg`, SIGCONT) it has its own terminal modes again and the
// whole screen redrawn, and its keys work as before.
#include <signal.h>
#include <sys/types.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "testing/tmux_runtime.h"
#include "testing/tmux_session.h"
#include "tests/e2e/e2e_support.h"

namespace tessavar::testing::e2e {
namespace {

// What the terminal of the pane is set to, as stty -g and stty -a give it.
struct Modes {
  std::string saved;
  std::string listed;
};

Modes ModesOf(const TmuxSession& tmux) {
  std::string tty = ShellQuote(tmux.PaneFormat("#{pane_tty}"));
  return {RunShell("stty -F " + tty + " -g").second, RunShell("stty -F " + tty + " -a").second};
}

// The process state letter of /proc/PID/stat ('T' when stopped).
char StateOf(pid_t pid) {
  std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
  size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
}

bool WaitUntilStopped(pid_t pid) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (StateOf(pid) != 'T' && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return StateOf(pid) == 'T';
}

// The full screen's own terminal: raw modes, the alternate screen where the
// terminal has one, the cursor and keypad as they were before the stop.
struct FullScreenState {
  std::string screen;
  std::string cursor;
  std::string keypad;
};

FullScreenState StateOf(const TmuxSession& tmux) {
  return {tmux.Capture(), tmux.PaneFormat("#{cursor_flag}"),
          tmux.PaneFormat("#{keypad_cursor_flag}")};
}

void ExpectFullScreenBack(const TmuxSession& tmux, const FullScreenState& before,
                          bool alternateScreen) {
  EXPECT_TRUE(tmux.WaitForScreen([&](const std::string& text) { return text == before.screen; }))
      << "not redrawn:\n"
      << tmux.Capture() << "\nwhere it was:\n"
      << before.screen;
  EXPECT_EQ(tmux.AlternateScreen(), alternateScreen);
  EXPECT_EQ(tmux.PaneFormat("#{cursor_flag}"), before.cursor);
  EXPECT_EQ(tmux.PaneFormat("#{keypad_cursor_flag}"), before.keypad);
  std::string stty = ModesOf(tmux).listed;
  for (const char* mode : {"echo", "icanon", "isig", "icrnl"})
    EXPECT_FALSE(ModeOn(stty, mode)) << mode << " is on: " << stty;
}

// The notice, then the MAIN MENU and its help page, whose key works after a
// stop as before it.
void ReachTheMainMenu(TmuxSession& tmux) {
  ASSERT_TRUE(tmux.WaitForText("PRESS ANY KEY TO CONTINUE ....", kStartWait)) << tmux.Capture();
  tmux.SendBytes(" ");
  ASSERT_TRUE(tmux.WaitForText("CUSTOMER SELECTION")) << tmux.Capture();
}

void ExpectKeysWork(TmuxSession& tmux, const std::string& f1) {
  tmux.SendBytes(f1);
  EXPECT_TRUE(tmux.WaitForText("Press <ESC> to EXIT HELP")) << tmux.Capture();
  tmux.SendBytes("\x1b");
  EXPECT_TRUE(tmux.WaitForScreen(
      [](const std::string& text) { return text.find("Press <ESC>") == std::string::npos; }));
}

class StopAndContinueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(folder.ok()) << folder.error();
  }
  RuntimeFolder folder{TESSAVAR_DB_TOOL, std::string(TESSAVAR_SOURCE_DIR) + "/data"};
};

// SIGSTOP and SIGCONT from outside, with no job control in between (the
// program's shell waits on): meanwhile someone else sets the terminal back
// to the shell's modes, leaves the alternate screen and writes over it.
struct OutsideStop {
  const char* name;
  const char* term;
  const char* f1;
  const char* f3;
  bool alternateScreen;
};

void PrintTo(const OutsideStop& s, std::ostream* out) {
  *out << s.name;
}

const OutsideStop kOutsideStops[] = {
    {"Xterm", "xterm-256color", "\x1bOP", "\x1bOR", true},
    {"LinuxConsole", "linux", "\x1b[[A", "\x1b[[C", false},
};

class OutsideStopTest : public StopAndContinueTest,
                        public ::testing::WithParamInterface<OutsideStop> {};

TEST_P(OutsideStopTest, AfterTheContinueTheModesAndTheWholeScreenAreBack) {
  const OutsideStop& s = GetParam();
  TmuxSession tmux(ProgramOptions(folder.path(), s.term));
  ASSERT_TRUE(tmux.started()) << tmux.error();
  ReachTheMainMenu(tmux);
  if (HasFatalFailure()) return;
  const FullScreenState before = StateOf(tmux);
  std::optional<pid_t> pid = tmux.ProcessNamed("tessavar");
  ASSERT_TRUE(pid.has_value());

  ASSERT_EQ(kill(*pid, SIGSTOP), 0);
  ASSERT_TRUE(WaitUntilStopped(*pid));
  std::string tty = tmux.PaneFormat("#{pane_tty}");
  ASSERT_EQ(RunShell("stty -F " + ShellQuote(tty) + " sane").first, 0);
  {
    std::ofstream terminal(tty);
    terminal << "\x1b[?1049l\x1b[?1l\x1b>\x1b[?25h\x1b[2J\x1b[Hthe shell was here\r\n";
  }
  ASSERT_TRUE(tmux.WaitForText("the shell was here")) << tmux.Capture();
  ASSERT_TRUE(ModeOn(ModesOf(tmux).listed, "icanon"));

  ASSERT_EQ(kill(*pid, SIGCONT), 0);
  ExpectFullScreenBack(tmux, before, s.alternateScreen);
  ExpectKeysWork(tmux, s.f1);
  tmux.SendBytes(s.f3);
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 0);
  ExpectTerminalRestored(tmux, folder.path());
}

INSTANTIATE_TEST_SUITE_P(StopAndContinue, OutsideStopTest, ::testing::ValuesIn(kOutsideStops),
                         [](const ::testing::TestParamInfo<OutsideStop>& info) {
                           return std::string(info.param.name);
                         });

// In an interactive shell with job control: the stop hands the terminal to
// the shell ("Stopped"), `fg` hands it back.
enum class Stop { CtrlZ, Sigtstp, Sigttin, Sigttou, Sigstop };

struct JobStop {
  const char* name;
  Stop stop;
  bool givesTheTerminalBack;  // SIGSTOP cannot be caught
};

void PrintTo(const JobStop& s, std::ostream* out) {
  *out << s.name;
}

const JobStop kJobStops[] = {
    {"CtrlZ", Stop::CtrlZ, true},      {"Sigtstp", Stop::Sigtstp, true},
    {"Sigttin", Stop::Sigttin, true},  {"Sigttou", Stop::Sigttou, true},
    {"Sigstop", Stop::Sigstop, false},
};

class JobControlTest : public StopAndContinueTest, public ::testing::WithParamInterface<JobStop> {
 protected:
  // bash reading its lines in the terminal's line mode, as a shell without
  // line editing does, so that its modes are the shell's modes throughout.
  TmuxOptions ShellOptions() const {
    TmuxOptions options = ProgramOptions(folder.path(), "xterm-256color");
    options.command = "exec bash --norc --noprofile --noediting -i";
    options.environment = {{"PS1", "$ "}, {"HISTFILE", ""}};
    return options;
  }
};

TEST_P(JobControlTest, TheShellHasTheTerminalWhileStoppedAndFgBringsTheScreenBack) {
  const JobStop& s = GetParam();
  TmuxSession tmux(ShellOptions());
  ASSERT_TRUE(tmux.started()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("$")) << tmux.Capture();
  const Modes shell = ModesOf(tmux);
  ASSERT_TRUE(ModeOn(shell.listed, "icanon")) << shell.listed;
  tmux.SendText(ShellQuote(TESSAVAR_BINARY) + "\r");
  ReachTheMainMenu(tmux);
  if (HasFatalFailure()) return;
  const FullScreenState before = StateOf(tmux);
  std::optional<pid_t> pid = tmux.ProcessNamed("tessavar");
  ASSERT_TRUE(pid.has_value());

  switch (s.stop) {
    case Stop::CtrlZ:
      tmux.SendBytes("\x1a");
      break;
    case Stop::Sigtstp:
      ASSERT_EQ(kill(*pid, SIGTSTP), 0);
      break;
    case Stop::Sigttin:
      ASSERT_EQ(kill(*pid, SIGTTIN), 0);
      break;
    case Stop::Sigttou:
      ASSERT_EQ(kill(*pid, SIGTTOU), 0);
      break;
    case Stop::Sigstop:
      ASSERT_EQ(kill(*pid, SIGSTOP), 0);
      break;
  }
  ASSERT_TRUE(WaitUntilStopped(*pid));
  ASSERT_TRUE(tmux.WaitForText("Stopped")) << tmux.Capture();
  if (s.givesTheTerminalBack) {
    EXPECT_FALSE(tmux.AlternateScreen());
    EXPECT_EQ(tmux.PaneFormat("#{cursor_flag}"), "1") << "the cursor stays hidden";
    EXPECT_EQ(tmux.PaneFormat("#{keypad_cursor_flag}"), "0") << "cursor keys in application mode";
    EXPECT_EQ(ModesOf(tmux).saved, shell.saved);
  }

  tmux.SendText("fg\r");
  ExpectFullScreenBack(tmux, before, true);
  ExpectKeysWork(tmux, "\x1bOP");
  tmux.SendBytes("\x1bOR");  // F3
  ASSERT_TRUE(tmux.WaitForText("Thank you for using")) << tmux.Capture();
  tmux.SendText("echo \"status $?\"\r");
  EXPECT_TRUE(tmux.WaitForText("status 0")) << tmux.Capture();
  EXPECT_FALSE(tmux.AlternateScreen());
  EXPECT_EQ(tmux.PaneFormat("#{cursor_flag}"), "1");
  EXPECT_EQ(tmux.PaneFormat("#{keypad_cursor_flag}"), "0");
  EXPECT_EQ(ModesOf(tmux).saved, shell.saved);
}

INSTANTIATE_TEST_SUITE_P(StopAndContinue, JobControlTest, ::testing::ValuesIn(kJobStops),
                         [](const ::testing::TestParamInfo<JobStop>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tessavar::testing::e2e
