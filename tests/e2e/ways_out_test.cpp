// Every way the program can end gives the terminal back as it was: echo and
// line mode on, the cursor shown, the colours and the main screen back.
// Ways out: a break (Ctrl-C), SIGTERM and SIGHUP on several screens, every
// other signal whose default ends a process (SIGQUIT, SIGPIPE, SIGUSR1 ...),
// a crash from inside (abort, a bad pointer, an exception nobody catches), the
// terminal going away, a failed start-up check, and a start without a
// usable terminal, which is refused with one line and exit status 2.
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "testing/tmux_runtime.h"
#include "testing/tmux_screen.h"
#include "testing/tmux_session.h"
#include "tests/e2e/e2e_support.h"

namespace tessavar::testing::e2e {
namespace {

namespace fs = std::filesystem;

enum class Screen { MainMenu, Help, DataSheet, NameEntry };
enum class Way { CtrlC, Terminate, HangUp, Abort, BadPointer, Uncaught, Signal };

struct WayOut {
  const char* name;
  Way way;
  Screen screen;
  const char* term;
  int status;      // as the shell reports it: 128 + the signal
  int signal = 0;  // sent from outside for Way::Signal
};

void PrintTo(const WayOut& w, std::ostream* out) {
  *out << w.name;
}

const WayOut kWaysOut[] = {
    {"CtrlCOnTheMainMenu", Way::CtrlC, Screen::MainMenu, "xterm-256color", 128 + SIGINT},
    {"CtrlCInTheNameEntry", Way::CtrlC, Screen::NameEntry, "xterm-256color", 128 + SIGINT},
    {"SigtermOnADataSheet", Way::Terminate, Screen::DataSheet, "xterm-256color", 128 + SIGTERM},
    {"SigtermOnTheLinuxConsole", Way::Terminate, Screen::MainMenu, "linux", 128 + SIGTERM},
    {"SighupInTheHelp", Way::HangUp, Screen::Help, "xterm-256color", 128 + SIGHUP},
    {"AbortOnADataSheet", Way::Abort, Screen::DataSheet, "xterm-256color", 128 + SIGABRT},
    {"AbortOnAVt100", Way::Abort, Screen::MainMenu, "vt100", 128 + SIGABRT},
    {"BadPointerOnTheMainMenu", Way::BadPointer, Screen::MainMenu, "screen", 128 + SIGSEGV},
    {"UncaughtExceptionInTheHelp", Way::Uncaught, Screen::Help, "xterm", 128 + SIGABRT},
    // The other signals whose default action ends the process; those that
    // dump a core (QUIT, TRAP, SYS, XCPU, XFSZ) among them.
    {"SigquitOnADataSheet", Way::Signal, Screen::DataSheet, "xterm-256color", 128 + SIGQUIT,
     SIGQUIT},
    {"SigpipeOnTheMainMenu", Way::Signal, Screen::MainMenu, "xterm-256color", 128 + SIGPIPE,
     SIGPIPE},
    {"Sigusr1InTheHelp", Way::Signal, Screen::Help, "xterm-256color", 128 + SIGUSR1, SIGUSR1},
    {"Sigusr2InTheNameEntry", Way::Signal, Screen::NameEntry, "xterm-256color", 128 + SIGUSR2,
     SIGUSR2},
    {"SigalrmOnTheLinuxConsole", Way::Signal, Screen::MainMenu, "linux", 128 + SIGALRM, SIGALRM},
    {"SigxcpuOnADataSheet", Way::Signal, Screen::DataSheet, "xterm-256color", 128 + SIGXCPU,
     SIGXCPU},
    {"SigxfszOnTheMainMenu", Way::Signal, Screen::MainMenu, "screen", 128 + SIGXFSZ, SIGXFSZ},
    {"SigvtalrmInTheHelp", Way::Signal, Screen::Help, "xterm-256color", 128 + SIGVTALRM, SIGVTALRM},
    {"SigprofOnTheMainMenu", Way::Signal, Screen::MainMenu, "xterm-256color", 128 + SIGPROF,
     SIGPROF},
    {"SigtrapOnAVt100", Way::Signal, Screen::MainMenu, "vt100", 128 + SIGTRAP, SIGTRAP},
    {"SigsysOnADataSheet", Way::Signal, Screen::DataSheet, "xterm", 128 + SIGSYS, SIGSYS},
};

bool ProcessGone(pid_t pid) {
  std::error_code ignored;
  if (!fs::exists("/proc/" + std::to_string(pid), ignored)) return true;
  // A zombie has ended too; its parent has not collected it yet.
  std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
  size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

class WaysOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(folder.ok()) << folder.error();
  }

  // From the start to the screen, in the terminal's own keys.
  static void Reach(TmuxSession& tmux, Screen screen, const std::string& term) {
    const bool console = term == "linux";
    const std::string down = console ? "\x1b[B" : "\x1bOB";
    const std::string f1 = console ? "\x1b[[A" : "\x1bOP";
    ASSERT_TRUE(tmux.WaitForText("PRESS ANY KEY TO CONTINUE ....", kStartWait)) << tmux.Capture();
    tmux.SendBytes(" ");
    ASSERT_TRUE(tmux.WaitForText("CUSTOMER SELECTION")) << tmux.Capture();
    switch (screen) {
      case Screen::MainMenu:
        return;
      case Screen::Help:
        tmux.SendBytes(f1);
        ASSERT_TRUE(tmux.WaitForText("Press <ESC> to EXIT HELP")) << tmux.Capture();
        return;
      case Screen::DataSheet:
        tmux.SendBytes(down + down + "\r");
        ASSERT_TRUE(tmux.WaitForText("DISPLAY ALL DEVICES")) << tmux.Capture();
        tmux.SendBytes("\r");
        ASSERT_TRUE(tmux.WaitForText("DATA BOOK 1/6")) << tmux.Capture();
        tmux.SendBytes("\r");
        ASSERT_TRUE(tmux.WaitForText("DATA SHEET 1/2")) << tmux.Capture();
        return;
      case Screen::NameEntry:
        tmux.SendBytes(down + down + "\r");
        ASSERT_TRUE(tmux.WaitForText("DISPLAY ALL DEVICES")) << tmux.Capture();
        tmux.SendBytes(down + "\r");
        ASSERT_TRUE(tmux.WaitForText("ENTER DEVICE REFERENCE")) << tmux.Capture();
        tmux.SendBytes("hvn1");
        ASSERT_TRUE(tmux.WaitForText("HVN1")) << tmux.Capture();
        return;
    }
  }

  RuntimeFolder folder{TESSAVAR_DB_TOOL, std::string(TESSAVAR_SOURCE_DIR) + "/data"};
};

class SignalsAndCrashesTest : public WaysOutTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(SignalsAndCrashesTest, EndsWithTheSignalsStatusAndTheTerminalRestored) {
  const WayOut& w = GetParam();
  TmuxOptions options = ProgramOptions(folder.path(), w.term);
  options.command = WrappedCommand(CrashingProgram());
  TmuxSession tmux(options);
  ASSERT_TRUE(tmux.started()) << tmux.error();
  Reach(tmux, w.screen, w.term);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(tmux.AlternateScreen() || std::string(w.term) == "linux" ||
              std::string(w.term) == "vt100");

  std::optional<pid_t> pid = tmux.ProcessNamed("tessavar");
  ASSERT_TRUE(pid.has_value());
  switch (w.way) {
    case Way::CtrlC:
      tmux.SendBytes("\x03");
      break;
    case Way::Terminate:
      ASSERT_EQ(kill(*pid, SIGTERM), 0);
      break;
    case Way::HangUp:
      ASSERT_EQ(kill(*pid, SIGHUP), 0);
      break;
    case Way::Abort:
      tmux.SendBytes("\x1c");
      break;
    case Way::BadPointer:
      tmux.SendBytes("\x1d");
      break;
    case Way::Uncaught:
      tmux.SendBytes("\x1e");
      break;
    case Way::Signal:
      ASSERT_EQ(kill(*pid, w.signal), 0);
      break;
  }
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, w.status);
  ExpectTerminalRestored(tmux, folder.path());
  // The program leaves no closing text on these ways out.
  EXPECT_EQ(tmux.Capture().find("Thank you for using"), std::string::npos) << tmux.Capture();
}

INSTANTIATE_TEST_SUITE_P(WaysOut, SignalsAndCrashesTest, ::testing::ValuesIn(kWaysOut),
                         [](const ::testing::TestParamInfo<WayOut>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(WaysOutTest, TheCrashLibraryLeavesOtherKeysAlone) {
  // The same program with the library preloaded runs and ends as usual: the
  // crashes above come from the keys, not from the preload.
  TmuxOptions options = ProgramOptions(folder.path(), "xterm-256color");
  options.command = WrappedCommand(CrashingProgram());
  TmuxSession tmux(options);
  ASSERT_TRUE(tmux.started()) << tmux.error();
  Reach(tmux, Screen::Help, "xterm-256color");
  tmux.SendBytes("\x1b");
  ASSERT_TRUE(tmux.WaitForScreen(
      [](const std::string& text) { return text.find("Press <ESC>") == std::string::npos; }));
  tmux.SendBytes("\x1bOR");
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 0);
  ExpectTerminalRestored(tmux, folder.path());
  EXPECT_EQ(RowOf(tmux, "Thank you for using"), 1) << tmux.Capture();
}

TEST_F(WaysOutTest, TheProgramEndsWhenItsTerminalGoesAway) {
  pid_t pid = 0;
  {
    TmuxOptions options = ProgramOptions(folder.path(), "xterm-256color");
    // In the sanitizer build, the leak check at exit stops the process to scan
    // it; on a busy machine that stop can hang once the terminal has been hung
    // up. The leak check of this way out is the other tests' (the same exit).
    options.environment.push_back({"ASAN_OPTIONS", "detect_leaks=0"});
    TmuxSession tmux(options);
    ASSERT_TRUE(tmux.started()) << tmux.error();
    Reach(tmux, Screen::DataSheet, "xterm-256color");
    if (HasFatalFailure()) return;
    std::optional<pid_t> found = tmux.ProcessNamed("tessavar");
    ASSERT_TRUE(found.has_value());
    pid = *found;
  }  // the tmux server ends, and with it the terminal
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!ProcessGone(pid) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(ProcessGone(pid)) << "the program runs on without its terminal";
  if (!ProcessGone(pid)) kill(pid, SIGKILL);
}

// A start-up check that fails leaves its lines, ends with status 1 and
// leaves the terminal as it was; so do the refusals to run without a usable
// terminal, with status 2 and one line on the error output.
struct Refusal {
  const char* name;
  const char* term;                  // empty: TERM unset
  std::vector<const char*> missing;  // files taken away
  const char* redirection;           // of the program's standard streams
  int status;
  std::vector<std::string> screenLines;  // the first lines of the terminal
  std::string errors;                    // what the program wrote to stderr
};

void PrintTo(const Refusal& r, std::ostream* out) {
  *out << r.name;
}

const Refusal kRefusals[] = {
    {"OneFileMissing",
     "xterm-256color",
     {"VELDRIN.Q"},
     "",
     1,
     {"ERROR WHILE OPENING VELDRIN.Q ..."},
     ""},
    {"EveryFileMissingOnTheLinuxConsole",
     "linux",
     {"VELDRIN.DAT", "COPY", "VELDRIN.Q", "VELDRIN.ARR", "GHV.BIN"},
     "",
     1,
     {"ERROR WHILE OPENING VELDRIN.DAT ...", "ERROR WHILE OPENING COPY ...",
      "ERROR WHILE OPENING VELDRIN.Q ...", "ERROR WHILE OPENING VELDRIN.ARR ...",
      "ERROR WHILE OPENING GHV.BIN ..."},
     ""},
    {"InputNotATerminal",
     "xterm-256color",
     {},
     "</dev/null",
     2,
     {},
     "tessavar: standard input and output must be a terminal\n"},
    {"OutputNotATerminal",
     "xterm-256color",
     {},
     ">output",
     2,
     {},
     "tessavar: standard input and output must be a terminal\n"},
    {"NeitherATerminal",
     "xterm-256color",
     {},
     "</dev/null >output",
     2,
     {},
     "tessavar: standard input and output must be a terminal\n"},
    {"UnknownTerminalType",
     "no-such-terminal",
     {},
     "",
     2,
     {},
     "tessavar: the terminal type 'no-such-terminal' is not known to terminfo\n"},
    {"TerminalTypeUnset", "", {}, "", 2, {}, "tessavar: the terminal type is not set (TERM)\n"},
    {"TerminalWithoutCursorMovement",
     "dumb",
     {},
     "",
     2,
     {},
     "tessavar: the terminal type 'dumb' cannot move the cursor\n"},
};

class RefusalsTest : public WaysOutTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusalsTest, EndsWithItsLinesAndStatusAndTheTerminalUntouched) {
  const Refusal& r = GetParam();
  for (const char* name : r.missing) fs::remove(fs::path(folder.path()) / name);
  std::string program = ShellQuote(TESSAVAR_BINARY) + " " + r.redirection + " 2>errors";
  if (*r.term == '\0') program = "env -u TERM " + program;
  TmuxOptions options =
      WithoutDatabaseElsewhere(ProgramOptions(folder.path(), *r.term ? r.term : "xterm-256color"));
  options.command = WrappedCommand(program);
  TmuxSession tmux(options);
  ASSERT_TRUE(tmux.started()) << tmux.error();
  std::optional<int> status = tmux.WaitForExit(kStartWait);
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, r.status);
  ExpectTerminalRestored(tmux, folder.path());
  // Without any of the files the folder is no database: where the program
  // looked follows on standard error.
  bool noDatabase = r.missing.size() == std::size(RuntimeFolder::kFileNames);
  EXPECT_EQ(ReadText(fs::path(folder.path()) / "errors"),
            noDatabase ? NoDatabaseErrors(folder.path()) : std::string(r.errors));
  std::vector<std::string> lines = tmux.Lines();
  ASSERT_GE(lines.size(), r.screenLines.size() + 1);
  for (size_t i = 0; i < r.screenLines.size(); ++i) EXPECT_EQ(lines[i], r.screenLines[i]);
  EXPECT_EQ(lines[r.screenLines.size()], kAfterMark) << tmux.Capture();
  if (std::string(r.redirection).find(">output") != std::string::npos) {
    EXPECT_EQ(ReadText(fs::path(folder.path()) / "output"), "");
  }
}

INSTANTIATE_TEST_SUITE_P(WaysOut, RefusalsTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tessavar::testing::e2e
