// Every command the README and the manual pages show, read from the files
// themselves and run as a user would type it into a shell: the README's
// examples in a copy of the demo folder, their output compared with what the
// README shows; its inline commands with the status of a success; the paths
// it names, in the build; the manual pages' examples in order, the full
// screen ones in a real terminal.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "testing/tmux_session.h"

namespace tessavar::testing::e2e {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = TESSAVAR_SOURCE_DIR;
const fs::path kBuild = TESSAVAR_BUILD_DIR;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

// A shown command: its text, the output shown after it (none for a block of
// commands only) and its line in the file, for the messages.
struct Shown {
  std::string command;
  std::optional<std::string> output;
  size_t line = 0;
};

// The README's fenced blocks: "$ COMMAND" and the output after it, or a block
// of commands one a line.
std::vector<Shown> FencedCommands(const std::vector<std::string>& lines) {
  std::vector<Shown> shown;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with("```")) continue;
    size_t end = i + 1;
    while (end < lines.size() && !lines[end].starts_with("```")) ++end;
    if (end > i + 1 && lines[i + 1].starts_with("$ ")) {
      std::string output;
      for (size_t k = i + 2; k < end; ++k) output += lines[k] + "\n";
      shown.push_back({lines[i + 1].substr(2), output, i + 2});
    } else {
      for (size_t k = i + 1; k < end; ++k)
        if (!lines[k].empty()) shown.push_back({lines[k], std::nullopt, k + 1});
    }
    i = end;
  }
  return shown;
}

// `tessavar ...` in the running text, without the placeholders of a synopsis
// (NAME, DIR, A B, [OPTIONS]).
std::vector<Shown> InlineCommands(const std::vector<std::string>& lines) {
  static const std::regex span("`(tessavar [^`]+)`");
  static const std::regex placeholder(R"((^|\s)[A-Z][A-Z_.]*(\s|$)|\[)");
  std::vector<Shown> shown;
  bool fenced = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with("```")) fenced = !fenced;
    if (fenced) continue;
    for (std::sregex_iterator m(lines[i].begin(), lines[i].end(), span), end; m != end; ++m) {
      std::string command = (*m)[1];
      if (!std::regex_search(command, placeholder)) shown.push_back({command, std::nullopt, i + 1});
    }
  }
  return shown;
}

// The examples of a manual page: the command of each tagged paragraph of
// its EXAMPLES section, with roff's escapes undone.
std::vector<Shown> ManExamples(const fs::path& page) {
  std::vector<std::string> lines = Lines(ReadText(page));
  std::vector<Shown> shown;
  bool examples = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with(".SH")) examples = lines[i] == ".SH EXAMPLES";
    if (!examples || lines[i] != ".TP" || i + 1 == lines.size()) continue;
    std::string command = lines[i + 1];
    if (!command.starts_with(".B ")) continue;
    command = command.substr(3);
    for (auto [escape, text] : {std::pair{R"(\\-)", "-"}, {R"(\\\(aq)", "'"}, {R"(\\\(rs)", "\\"}})
      command = std::regex_replace(command, std::regex(escape), text);
    shown.push_back({command, std::nullopt, i + 2});
  }
  return shown;
}

// A folder of the test's own, laid out as the README's commands expect it
// after make run: build/release/{shell,tools} of this build, a copy of its
// demo in build/release/runtime, the programs on PATH, HOME inside it.
class Workspace {
 public:
  Workspace() {
    root_ = fs::temp_directory_path() / ("tessavar-docs-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "build/release");
    fs::create_directories(root_ / "bin");
    for (const char* folder : {"shell", "tools"})
      fs::create_directory_symlink(kBuild / folder, root_ / "build/release" / folder);
    fs::copy(kBuild / "runtime", root_ / "build/release/runtime", fs::copy_options::recursive);
    fs::create_symlink(TESSAVAR_BINARY, root_ / "bin/tessavar");
    fs::create_symlink(TESSAVAR_DB_TOOL, root_ / "bin/tessavar-db");
    fs::create_directory_symlink(kSource / "data", root_ / "data");
  }
  ~Workspace() { fs::remove_all(root_); }
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  const fs::path& root() const { return root_; }
  fs::path demo() const { return root_ / "build/release/runtime"; }
  std::string Path() const { return (root_ / "bin").string() + ":" + std::getenv("PATH"); }

  struct Run {
    int status = -1;
    std::string out, err;
  };
  // The command through sh in folder, the programs on PATH, HOME here, no
  // database named elsewhere.
  Run Shell(const std::string& command, const fs::path& folder) const {
    fs::path out = root_ / "out.txt", err = root_ / "err.txt";
    std::string line = "cd " + ShellQuote(folder.string()) +
                       " && HOME=" + ShellQuote(root_.string()) + " PATH=" + ShellQuote(Path()) +
                       " XDG_DATA_HOME= XDG_DATA_DIRS=/nowhere TESSAVAR_DB= NO_COLOR= sh -c " +
                       ShellQuote(command) + " > " + ShellQuote(out.string()) + " 2> " +
                       ShellQuote(err.string());
    Run r;
    r.status = RunShell(line).first;
    r.out = ReadText(out);
    r.err = ReadText(err);
    return r;
  }

 private:
  fs::path root_;
};

const std::vector<std::string>& Readme() {
  static const std::vector<std::string> lines = Lines(ReadText(kSource / "README.md"));
  return lines;
}

// "> FILE" at the end of a command: what the README shows is the file's text.
std::optional<std::string> RedirectedTo(const std::string& command) {
  static const std::regex redirect(R"(>\s*(\S+)\s*$)");
  std::smatch m;
  if (std::regex_search(command, m, redirect)) return m[1];
  return std::nullopt;
}

TEST(Readme, EveryExampleGivesTheOutputShown) {
  Workspace w;
  size_t compared = 0;
  for (const Shown& s : FencedCommands(Readme())) {
    if (!s.output) continue;
    SCOPED_TRACE("README.md:" + std::to_string(s.line) + ": " + s.command);
    Workspace::Run r = w.Shell(s.command, w.demo());
    EXPECT_LE(r.status, 1) << r.err;
    // Standard output, then the count on standard error; CSV's CR LF as LF.
    std::string got = r.out + r.err;
    if (auto file = RedirectedTo(s.command)) got = ReadText(w.demo() / *file) + r.err;
    EXPECT_EQ(WithoutCarriageReturns(got), *s.output);
    ++compared;
  }
  EXPECT_GT(compared, 0u) << "the README shows examples with their output";
}

TEST(Readme, EveryCommandInTheTextSucceeds) {
  Workspace w;
  std::vector<Shown> commands = InlineCommands(Readme());
  EXPECT_FALSE(commands.empty());
  for (const Shown& s : commands) {
    SCOPED_TRACE("README.md:" + std::to_string(s.line) + ": " + s.command);
    Workspace::Run r = w.Shell(s.command, w.demo());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(r.out.empty());
  }
}

// A full screen command of a block, on an imported catalogue in a real
// terminal: the notice, the MAIN MENU, and F3 ends it with 0.
void ExpectImportedStartsAndEnds(const Workspace& w, const std::string& command);

bool IsFullScreen(const std::string& command);

// The blocks of commands alone (the catalogue of one's own), run in order
// from the top of the workspace on a distributor's export; what they say
// they write is there, and the full screen opens the catalogue database.
TEST(Readme, TheOwnCatalogueCommandsWriteWhatTheReadmeSays) {
  Workspace w;
  fs::copy_file(kSource / "importer/tests/fixtures/precision_opamps.csv", w.root() / "parts.csv");
  size_t run = 0, fullScreen = 0;
  for (const Shown& s : FencedCommands(Readme())) {
    if (s.output) continue;
    SCOPED_TRACE("README.md:" + std::to_string(s.line) + ": " + s.command);
    ++run;
    if (IsFullScreen(s.command)) {
      ++fullScreen;
      if (TmuxSession::Available()) ExpectImportedStartsAndEnds(w, s.command);
      continue;
    }
    Workspace::Run r = w.Shell(s.command, w.root());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
  }
  EXPECT_GT(run, 0u);
  EXPECT_EQ(fullScreen, 1u) << "the README opens the imported catalogue";
  EXPECT_EQ(ReadText(w.root() / "my-catalogue.db").substr(0, 15), "SQLite format 3");
  Workspace::Run shown = w.Shell("tessavar show AD8552ARZ-REEL7 --db my-catalogue.db", w.root());
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_TRUE(shown.out.starts_with("AD8552ARZ-REEL7\n")) << shown.out;
  for (const char* file : {"catalogue.tsv", "notice.txt", "logo.txt", "import-report.txt"})
    EXPECT_TRUE(fs::exists(w.root() / "my-sources" / file)) << file;
  for (const char* file : {"VELDRIN.Q", "VELDRIN.ARR", "VELDRIN.DAT", "COPY", "GHV.BIN"})
    EXPECT_TRUE(fs::exists(w.root() / "my-database" / file)) << file;
}

// The README's paths into the build are those make run makes (its folder is
// build/release); this build has the same layout.
TEST(Readme, ThePathsItNamesAreThoseMakeRunMakes) {
  EXPECT_NE(ReadText(kSource / "Makefile").find("PROGRAM := build/release\n"), std::string::npos);
  static const std::regex path(R"(build/([a-z]+)/([A-Za-z0-9_./-]*[A-Za-z0-9_-])?)");
  size_t named = 0;
  for (size_t i = 0; i < Readme().size(); ++i) {
    const std::string& line = Readme()[i];
    for (std::sregex_iterator m(line.begin(), line.end(), path), end; m != end; ++m) {
      std::string folder = (*m)[1], rest = (*m)[2];
      if (folder != "release" && folder != "default") continue;
      SCOPED_TRACE("README.md:" + std::to_string(i + 1) + ": " + (*m)[0].str());
      EXPECT_EQ(folder, "release") << "make run builds build/release";
      EXPECT_TRUE(fs::exists(kBuild / rest));
      ++named;
    }
  }
  EXPECT_GT(named, 0u);
}

// A full screen example: the notice, the MAIN MENU, and F3 ends it with 0.
void ExpectFullScreenRuns(const Workspace& w, const fs::path& folder, const std::string& command) {
  TmuxOptions options = ProgramOptions(folder.string(), "xterm-256color");
  options.command = "export HOME=" + ShellQuote(w.root().string()) +
                    " PATH=" + ShellQuote(w.Path()) +
                    " XDG_DATA_HOME= XDG_DATA_DIRS=/nowhere TESSAVAR_DB= NO_COLOR=; " + command;
  TmuxSession tmux(options);
  ExpectDemoStartsAndEnds(tmux);
}

void ExpectImportedStartsAndEnds(const Workspace& w, const std::string& command) {
  TmuxOptions options = ProgramOptions(w.root().string(), "xterm-256color");
  options.command = "export HOME=" + ShellQuote(w.root().string()) +
                    " PATH=" + ShellQuote(w.Path()) +
                    " XDG_DATA_HOME= XDG_DATA_DIRS=/nowhere TESSAVAR_DB= NO_COLOR=; " + command;
  TmuxSession tmux(options);
  ExpectDemoStartsAndEnds(tmux, "IMPORTED CATALOGUE");
}

bool IsFullScreen(const std::string& command) {
  static const std::regex finder(
      R"(tessavar(-db)? .*(find|show|compare|--help|--version|build|dump|import))");
  return command.find("tessavar") != std::string::npos && !std::regex_search(command, finder);
}

TEST(ManPages, EveryExampleRuns) {
  Workspace w;
  fs::create_directories(w.root() / "catalogues");
  fs::create_directory_symlink(w.demo(), w.root() / "catalogues/2026");
  fs::copy_file(kSource / "importer/tests/fixtures/precision_opamps.csv", w.root() / "parts.csv");
  // The program's examples in the demo's folder, the tool's where the
  // sources and the export are.
  const std::pair<const char*, fs::path> pages[] = {{"man/tessavar.1", w.demo()},
                                                    {"man/tessavar-db.1", w.root()}};
  for (const auto& [page, folder] : pages) {
    std::vector<Shown> examples = ManExamples(kSource / page);
    EXPECT_FALSE(examples.empty()) << page;
    for (const Shown& s : examples) {
      SCOPED_TRACE(std::string(page) + ":" + std::to_string(s.line) + ": " + s.command);
      if (IsFullScreen(s.command)) {
        if (!TmuxSession::Available()) continue;
        ExpectFullScreenRuns(w, folder, s.command);
        continue;
      }
      Workspace::Run r = w.Shell(s.command, folder);
      EXPECT_EQ(r.status, 0) << r.out << r.err;
    }
  }
}

}  // namespace
}  // namespace tessavar::testing::e2e
