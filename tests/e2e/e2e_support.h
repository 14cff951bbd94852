#pragma once
// Shared pieces of the end-to-end tests that run the program in tmux and
// look at the terminal it leaves behind: a command that notes the terminal's
// modes before and after the program, and the checks that the terminal was
// given back as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "testing/tmux_screen.h"
#include "testing/tmux_session.h"

namespace tessavar::testing::e2e {

inline constexpr std::chrono::milliseconds kStartWait{10000};

// Printed by the shell once the program has ended; its colours tell whether
// the program left the terminal's attributes switched on.
inline constexpr const char* kAfterMark = "<<after the program>>";

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Whether stty -a output lists the mode switched on ("echo", not "-echo").
inline bool ModeOn(const std::string& stty, const std::string& mode) {
  std::istringstream words(stty);
  std::string word;
  while (words >> word) {
    if (!word.empty() && word.back() == ';') word.pop_back();
    if (word == mode) return true;
  }
  return false;
}

// The shell command that runs program (a shell word list) in folder's
// terminal: the modes are written to files before and after it, core dumps
// are off, and the mark is printed after it. The command ends with the
// program's exit status.
inline std::string WrappedCommand(const std::string& program) {
  return std::string("ulimit -c 0; stty -g > modes-before; ") + program +
         "; s=$?; stty -g > modes-after; stty -a > stty-after; printf '%s\\n' '" + kAfterMark +
         "'; exit $s";
}

inline std::string ProgramCommand() {
  return WrappedCommand(ShellQuote(TESSAVAR_BINARY));
}

// The program with the library that crashes it on a control key (see
// crash_hook/); the sanitizer runtime, where there is one, is told not to
// insist on coming first.
inline std::string CrashingProgram() {
  return "LD_PRELOAD=" + ShellQuote(TESSAVAR_CRASH_HOOK) +
         " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\" " +
         ShellQuote(TESSAVAR_BINARY);
}

// The options of a run of the program in folder, at a size and TERM.
inline TmuxOptions ProgramOptions(const std::string& folder, const std::string& term,
                                  int columns = 80, int rows = 25) {
  TmuxOptions options;
  options.columns = columns;
  options.rows = rows;
  options.term = term;
  options.workingDirectory = folder;
  options.command = ProgramCommand();
  return options;
}

// No database but the one of the test: the user's and the system's data
// folders are pointed into the run's own folder, and the variables that name
// a database or switch colours off are emptied.
inline TmuxOptions WithoutDatabaseElsewhere(TmuxOptions options) {
  std::string nowhere = options.workingDirectory + "/no-such-folder";
  for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
    options.environment.emplace_back(name, nowhere);
  options.environment.emplace_back("TESSAVAR_DB", "");
  options.environment.emplace_back("NO_COLOR", "");
  return options;
}

// What the program says on standard error, started without a database in
// folder under WithoutDatabaseElsewhere.
inline std::string NoDatabaseErrors(const std::string& folder) {
  std::filesystem::path demo =
      std::filesystem::path(TESSAVAR_BINARY).parent_path().parent_path() / "share/tessavar/demo";
  return "tessavar: no database found; looked in: " + folder + ", " + folder +
         "/no-such-folder/tessavar, " + demo.lexically_normal().string() +
         "; name its folder with --db DIR or TESSAVAR_DB=DIR\n";
}

// The row (from 1) of the screen on which text starts, or 0.
inline int RowOf(const TmuxSession& tmux, const std::string& text) {
  std::vector<std::string> lines = tmux.Lines();
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return static_cast<int>(i) + 1;
  return 0;
}

// A program just started on a database (the demo's, unless its notice says
// otherwise): its notice shows, a key leads to the MAIN MENU, and F3 there
// ends it with status 0.
inline void ExpectDemoStartsAndEnds(TmuxSession& tmux,
                                    const std::string& notice = "DEMONSTRATION CATALOGUE") {
  ASSERT_TRUE(tmux.started()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("PRESS ANY KEY TO CONTINUE ....", kStartWait)) << tmux.Capture();
  EXPECT_GT(RowOf(tmux, notice), 0) << tmux.Capture();
  tmux.SendKey("Enter");
  ASSERT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Capture();
  tmux.SendKey("F3");
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 0);
}

// After the program has ended (the mark is on the screen): the terminal's
// modes are those it had before, echo and line mode are on, the cursor is
// visible, the cursor keys are back in normal mode, the main screen is shown
// and the shell's text after the program has the terminal's default colours.
inline void ExpectTerminalRestored(const TmuxSession& tmux, const std::string& folder) {
  ASSERT_TRUE(tmux.WaitForText(kAfterMark)) << tmux.Capture();
  std::filesystem::path here = folder;
  EXPECT_EQ(ReadText(here / "modes-after"), ReadText(here / "modes-before"));
  std::string stty = ReadText(here / "stty-after");
  for (const char* mode : {"echo", "icanon", "isig", "icrnl", "opost"})
    EXPECT_TRUE(ModeOn(stty, mode)) << mode << " is off: " << stty;
  EXPECT_FALSE(tmux.AlternateScreen());
  EXPECT_EQ(tmux.PaneFormat("#{cursor_flag}"), "1") << "the cursor stays hidden";
  EXPECT_EQ(tmux.PaneFormat("#{keypad_cursor_flag}"), "0") << "cursor keys in application mode";
  int row = RowOf(tmux, kAfterMark);
  ASSERT_GT(row, 0);
  TerminalScreen screen(tmux.CaptureWithColours(), 200, 100);
  int column = 1;
  while (column < screen.columns() && screen.At(column, row).text != "<") ++column;
  ASSERT_LT(column, screen.columns()) << screen.RowText(row);
  const TerminalCell& cell = screen.At(column, row);
  EXPECT_EQ(cell.foreground, -1);
  EXPECT_EQ(cell.background, -1);
  EXPECT_FALSE(cell.bold);
  EXPECT_FALSE(cell.reverse);
  EXPECT_FALSE(cell.blink);
}

}  // namespace tessavar::testing::e2e
