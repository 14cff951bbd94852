// The command line and the database's place, with the real program: help,
// version and wrong usage without a terminal; the database found through
// --db, TESSAVAR_DB and the user's data folder from another directory; and
// the monochrome look chosen by NO_COLOR and --mono, undone by --color.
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

namespace fs = std::filesystem;

// Quoted because callers paste the result into shell command lines, where a space in the build
// path would otherwise split it.
std::string Program() {
  return ShellQuote(TESSAVAR_BINARY);
}

TEST(CommandLine, HelpVersionAndWrongUsage) {
  struct Case {
    const char* arguments;
    const char* streams;  // which output is kept: "2>/dev/null" keeps stdout
    int status;
    std::vector<std::string> expected;  // texts the kept output holds
    std::vector<std::string> absent;
  };
  // The order of the redirections matters: "2>&1 >/dev/null" first points standard error at the
  // kept output, then drops standard output. The other way round both would be lost.
  const Case cases[] = {
      {"--help", "2>/dev/null", 0, {"usage: tessavar [--db DIR|FILE]", "--mono", "NO_COLOR"}, {}},
      {"-h", "2>/dev/null", 0, {"usage: tessavar"}, {}},
      {"--version", "2>/dev/null", 0, {std::string("tessavar ") + TESSAVAR_VERSION + "\n"}, {}},
      {"--bogus",
       "2>&1 >/dev/null",
       2,
       {"tessavar: unknown option '--bogus'\nusage: tessavar"},
       {}},
      {"--bogus", "2>/dev/null", 2, {}, {"usage"}},  // nothing on standard output
      {"--db", "2>&1 >/dev/null", 2, {"tessavar: option '--db' needs a folder"}, {}},
      {"somewhere", "2>&1 >/dev/null", 2, {"tessavar: unexpected argument 'somewhere'"}, {}},
  };
  for (const Case& c : cases) {
    // No terminal at all: these must not need one.
    auto [status, output] =
        RunShell(Program() + " " + c.arguments + " " + c.streams + " </dev/null");
    // EXPECT rather than ASSERT, so one wrong row does not keep the later rows from running; the
    // arguments in the message tell which row failed.
    EXPECT_EQ(status, c.status) << c.arguments;
    for (const std::string& text : c.expected)
      EXPECT_NE(output.find(text), std::string::npos) << c.arguments << ": " << output;
    for (const std::string& text : c.absent)
      EXPECT_EQ(output.find(text), std::string::npos) << c.arguments << ": " << output;
  }
}

// Each test gets two fresh folders: a built database, and a working directory without database
// files, so that a successful start has to come from the route under test. As the folders are made
// anew for each test, a test may damage its database without affecting the others.
class DatabasePlaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    // The folders are made in the member initialisers, where no assertion can stop the test, so
    // their errors are checked here. A fatal failure or a skip in SetUp keeps the test body from
    // running.
    ASSERT_TRUE(database.ok()) << database.error();
    ASSERT_TRUE(database.built()) << "the runtime folder was not built from data/";
    ASSERT_TRUE(elsewhere.ok()) << elsewhere.error();
    for (const char* name : RuntimeFolder::kFileNames)
      fs::remove(fs::path(elsewhere.path()) / name);
  }

  // The program started in the empty folder with arguments and environment.
  TmuxOptions StartedElsewhere(const std::string& arguments,
                               std::vector<std::pair<std::string, std::string>> environment) {
    TmuxOptions options =
        WithoutDatabaseElsewhere(ProgramOptions(elsewhere.path(), "xterm-256color"));
    // The arguments go in unquoted, so one string can carry several options, as "--mono --color"
    // does; callers must quote paths themselves.
    options.command = WrappedCommand(Program() + " " + arguments);
    // Moving is harmless to the callers' tables: environment is a by-value copy.
    for (auto& entry : environment) options.environment.push_back(std::move(entry));
    return options;
  }

  RuntimeFolder database{TESSAVAR_DB_TOOL, std::string(TESSAVAR_SOURCE_DIR) + "/data"};
  RuntimeFolder elsewhere{"", ""};  // made with empty files, removed in SetUp
};

TEST_F(DatabasePlaceTest, FoundFromAnotherFolder) {
  // The user's data folder: XDG_DATA_HOME/tessavar, and HOME's default.
  fs::path dataHome = fs::path(elsewhere.path()) / "data-home";
  fs::create_directories(dataHome);
  // The link bears the program's name because the XDG variables name the parent folder, whereas
  // --db and TESSAVAR_DB name the database folder itself.
  fs::create_symlink(database.path(), dataHome / "tessavar");
  fs::path home = fs::path(elsewhere.path()) / "home";
  fs::create_directories(home / ".local" / "share");
  fs::create_symlink(database.path(), home / ".local" / "share" / "tessavar");
  fs::path dataDir = fs::path(elsewhere.path()) / "share";
  fs::create_directories(dataDir);
  fs::create_symlink(database.path(), dataDir / "tessavar");
  struct Case {
    const char* what;
    std::string arguments;
    std::vector<std::pair<std::string, std::string>> environment;
  };
  // The HOME row also empties XDG_DATA_HOME, since the default under HOME counts only when that
  // variable is unset or empty. The XDG_DATA_DIRS row starts with a folder that does not exist, so
  // the search has to go on to the second entry.
  const Case cases[] = {
      {"--db", "--db " + ShellQuote(database.path()), {}},
      {"--db=", "--db=" + ShellQuote(database.path()), {}},
      {"TESSAVAR_DB", "", {{"TESSAVAR_DB", database.path()}}},
      {"XDG_DATA_HOME", "", {{"XDG_DATA_HOME", dataHome.string()}}},
      {"HOME", "", {{"HOME", home.string()}, {"XDG_DATA_HOME", ""}}},
      {"XDG_DATA_DIRS", "", {{"XDG_DATA_DIRS", "/no/such:" + dataDir.string()}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TmuxSession tmux(StartedElsewhere(c.arguments, c.environment));
    ExpectDemoStartsAndEnds(tmux);
  }
}

TEST_F(DatabasePlaceTest, ANamedFolderWithAFileMissingIsCheckedThere) {
  fs::remove(fs::path(database.path()) / "COPY");
  TmuxSession tmux(StartedElsewhere("--db " + ShellQuote(database.path()), {}));
  ASSERT_TRUE(tmux.started()) << tmux.error();
  std::optional<int> status = tmux.WaitForExit(kStartWait);
  // Stops here if the program is still running, as the next line dereferences the status.
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 1);
  std::vector<std::string> lines = tmux.Lines();
  // Guards the two index accesses below.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "ERROR WHILE OPENING COPY ...");
  // The mark has to come directly under the error, so no further line of output may stand between
  // them.
  EXPECT_EQ(lines[1], kAfterMark) << tmux.Capture();
}

TEST_F(DatabasePlaceTest, ANamedFolderThatIsMissingIsSaid) {
  std::string missing = elsewhere.path() + "/no-such-database";
  TmuxOptions options = StartedElsewhere("", {});
  // Replaces the command built by StartedElsewhere, because the redirection has to apply to the
  // program inside the wrapper. The relative name "errors" lands in the working directory, where
  // it is read back below, and keeps the message off the screen.
  options.command = WrappedCommand(Program() + " --db " + ShellQuote(missing) + " 2>errors");
  TmuxSession tmux(options);
  ASSERT_TRUE(tmux.started()) << tmux.error();
  std::optional<int> status = tmux.WaitForExit(kStartWait);
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 1);
  EXPECT_EQ(RowOf(tmux, "ERROR WHILE OPENING VELDRIN.DAT ..."), 1) << tmux.Capture();
  EXPECT_EQ(ReadText(fs::path(elsewhere.path()) / "errors"),
            "tessavar: no database folder " + missing + " (named by --db)\n");
}

// Whether any cell of the screen has a colour of its own.
bool HasColours(const TmuxSession& tmux) {
  TerminalScreen screen(tmux.CaptureWithColours(), 80, 25);
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      const TerminalCell& cell = screen.At(column, row);
      // Only a colour number of zero or more counts; bold, reverse and other attributes are not
      // looked at, so a monochrome screen may still use them.
      if (cell.foreground >= 0 || cell.background >= 0) return true;
    }
  return false;
}

TEST_F(DatabasePlaceTest, NoColorAndMonoShowTheMonochromeLook) {
  struct Case {
    const char* arguments;
    const char* noColor;
    bool colours;
  };
  // The first row is the control: an empty NO_COLOR counts as not set. The last two show --color
  // winning over NO_COLOR=1 and over an earlier --mono.
  const Case cases[] = {
      {"", "", true},
      {"", "1", false},
      {"--mono", "", false},
      {"--color", "1", true},
      {"--mono --color", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.arguments) + " NO_COLOR=" + c.noColor);
    TmuxSession tmux(
        StartedElsewhere(std::string("--db ") + ShellQuote(database.path()) + " " + c.arguments,
                         {{"NO_COLOR", c.noColor}}));
    ASSERT_TRUE(tmux.started()) << tmux.error();
    ASSERT_TRUE(tmux.WaitForText("PRESS ANY KEY TO CONTINUE ....", kStartWait)) << tmux.Capture();
    tmux.SendKey("Enter");
    // HasColours takes a single capture and does not retry, so the menu must be up before it is
    // called.
    ASSERT_TRUE(tmux.WaitForText("STANDARD SELECTION")) << tmux.Capture();
    EXPECT_EQ(HasColours(tmux), c.colours);
    tmux.SendKey("F3");
    ASSERT_TRUE(tmux.WaitForExit().has_value()) << tmux.Capture();
  }
}

}  // namespace
}  // namespace tessavar::testing::e2e
