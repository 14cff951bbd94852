// Shell completion as the shells run it: the script installed for bash,
// sourced into a shell with the program on PATH and asked for each line as a
// user would type it up to Tab; the one for zsh run the same way with the
// completion system's builtins stood in for (tests/e2e/zsh_completion_stub.zsh).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "testing/tmux_session.h"

namespace tessavar::testing::e2e {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = TESSAVAR_SOURCE_DIR;

// The completions offered for line, the cursor at its end, in folder, with
// the program on PATH from bin: shell runs the completion for $LINE and
// prints them one a line.
std::vector<std::string> Complete(const std::string& shell, const std::string& line,
                                  const fs::path& folder, const fs::path& bin) {
  auto [status, out] =
      RunShell("cd " + ShellQuote(folder.string()) + " && PATH=" + ShellQuote(bin.string()) +
               ":\"$PATH\" LINE=" + ShellQuote(line) +
               " TESSAVAR_DB= XDG_DATA_HOME=/nowhere XDG_DATA_DIRS=/nowhere " + shell);
  EXPECT_EQ(status, 0) << line;
  std::vector<std::string> words;
  std::istringstream in(out);
  for (std::string word; std::getline(in, word);)
    if (!word.empty()) words.push_back(word);
  return words;
}

bool Has(const std::vector<std::string>& words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

struct Case {
  std::string line;
  std::vector<std::string> exactly;  // when not empty: these and no others
  std::string among;                 // otherwise: this one among them
  bool inDemo = true;                // run where the demo database is
};

// A folder with the program alone on its PATH, removed at the end.
class CompletionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("tessavar-completion-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
    fs::create_symlink(TESSAVAR_BINARY, root_ / "bin/tessavar");
  }
  void TearDown() override { fs::remove_all(root_); }

  void Expect(const std::string& shell, const Case& c) {
    std::vector<std::string> words =
        Complete(shell, c.line, c.inDemo ? demo_ : root_, root_ / "bin");
    if (!c.among.empty())
      EXPECT_TRUE(Has(words, c.among)) << c.line << ": " << ::testing::PrintToString(words);
    else
      EXPECT_EQ(words, c.exactly) << c.line;
  }

  fs::path root_;
  const fs::path demo_ = fs::path(TESSAVAR_BUILD_DIR) / "runtime";
};

TEST_F(CompletionTest, BashCompletesCommandsOptionsNamesFiguresAndDevices) {
  if (RunShell("command -v bash >/dev/null").first != 0) GTEST_SKIP() << "no bash";
  const std::string script = "source " +
                             ShellQuote((kSource / "shell/completion/tessavar.bash").string()) +
                             "; COMP_LINE=$LINE; COMP_POINT=${#COMP_LINE}; _tessavar; "
                             "printf '%s\\n' \"${COMPREPLY[@]}\"";
  const std::string demo = demo_.string();
  const Case cases[] = {
      {"tessavar fi", {"find"}, ""},
      {"tessavar --mono co", {"compare"}, ""},
      {"tessavar --mono --co", {"--color"}, ""},
      {"tessavar --cl", {"--classic"}, ""},
      {"tessavar ", {}, "show"},
      {"tessavar p", {"plot"}, ""},
      {"tessavar a", {"alternatives"}, ""},
      {"tessavar find gb", {"gbw:"}, ""},
      {"tessavar find noise1", {"noise1k:"}, ""},
      {"tessavar alternatives --an", {"--any-package"}, ""},
      {"tessavar find vio:..5", {}, ""},
      {"tessavar find --for", {"--format"}, ""},
      {"tessavar find --format j", {"json"}, ""},
      {"tessavar compare --format c", {"csv"}, ""},
      {"tessavar show --fo", {"--format"}, ""},
      {"tessavar find --sort gbw:d", {"desc"}, ""},  // after the word's ':'
      {"tessavar find --sort ic", {"icc", "icc:desc"}, ""},
      {"tessavar find --columns name,vi", {}, "name,vio"},
      {"tessavar show HVN7231C", {"HVN7231CD", "HVN7231CP"}, ""},
      {"tessavar compare HVN7231CD HVN7231C", {"HVN7231CD", "HVN7231CP"}, ""},
      {"tessavar --db " + demo + " show HVN7231C", {"HVN7231CD", "HVN7231CP"}, "", false},
      {"tessavar show --db=" + demo + " HVN7231C", {"HVN7231CD", "HVN7231CP"}, "", false},
      // plot: two figures as its --help lists them, then criteria, then
      // the devices to label.
      {"tessavar plot ic", {"icc"}, ""},
      {"tessavar plot Slew",
       {"SlewRatePos25", "SlewRatePosTemp", "SlewRateNeg25", "SlewRateNegTemp"},
       ""},
      {"tessavar plot icc g", {"gbw"}, ""},
      {"tessavar plot --format svg icc -o out.svg g", {"gbw"}, ""},
      {"tessavar plot icc gbw am", {"amps:"}, ""},
      {"tessavar plot icc gbw amps:2 --label HVN7231C", {"HVN7231CD", "HVN7231CP"}, ""},
      {"tessavar plot icc gbw --label HVN7231CD HVN7231C", {"HVN7231CD", "HVN7231CP"}, ""},
      {"tessavar plot --format ", {"svg", "png"}, ""},
      {"tessavar plot --xscale l", {"log", "linear"}, ""},
      {"tessavar plot --te", {"--terminal"}, ""},
      {"tessavar plot --y", {"--yscale"}, ""},
      // design: options only, the devices for --explain.
      {"tessavar design ", {}, "--bandwidth"},
      {"tessavar design --gain 10 --noise-", {"--noise-gain"}, ""},
      {"tessavar design --con", {"--config"}, ""},
      {"tessavar design --config i", {"inverting"}, ""},
      {"tessavar design --channels ", {"1", "2", "4"}, ""},
      {"tessavar design --gain ", {}, ""},
      {"tessavar design --format j", {"json"}, ""},
      {"tessavar design --explain HVN7231C", {"HVN7231CD", "HVN7231CP"}, ""},
      // alternatives: a device, the figures it compares for --only.
      {"tessavar alternatives HVN7231C", {"HVN7231CD", "HVN7231CP"}, ""},
      {"tessavar alternatives --o", {"--only"}, ""},
      {"tessavar alternatives --an", {"--any-package"}, ""},
      {"tessavar find mak", {"maker:"}, ""},
      {"tessavar find --columns name,rr", {"name,rri", "name,rro"}, ""},
      {"tessavar alternatives --only vio,ic", {"vio,icc"}, ""},
      {"tessavar alternatives --only Vi",
       {"VioMaxTemp", "VicrNeg25", "VicrNegTemp", "VicrPosTemp"},
       ""},
      {"tessavar alternatives --columns name,vi", {}, "name,vio"},
  };
  for (const Case& c : cases) Expect("bash -c " + ShellQuote(script), c);
}

TEST_F(CompletionTest, ZshCompletesCommandsOptionsNamesFiguresAndDevices) {
  if (RunShell("command -v zsh >/dev/null").first != 0) GTEST_SKIP() << "no zsh";
  const fs::path script = kSource / "shell/completion/_tessavar";
  auto [status, out] = RunShell("zsh -n " + ShellQuote(script.string()) + " 2>&1");
  EXPECT_EQ(status, 0) << out;
  const std::string stub = (kSource / "tests/e2e/zsh_completion_stub.zsh").string();
  const std::string demo = demo_.string();
  const Case cases[] = {
      {"tessavar fi", {"find"}, ""},
      {"tessavar --cl", {"--classic"}, ""},
      {"tessavar a", {"alternatives"}, ""},
      {"tessavar find gb", {"gbw:"}, ""},
      {"tessavar find --sort gbw:d", {"gbw:desc,"}, ""},
      {"tessavar find --columns name,vi", {}, "name,vio,"},
      {"tessavar show --fo", {"--format"}, ""},
      {"tessavar --db " + demo + " show HVN7231C", {"HVN7231CD", "HVN7231CP"}, "", false},
      {"tessavar --db /nowhere show HVN7231C", {}, "", false},
      {"tessavar plot ic", {"icc"}, ""},
      {"tessavar plot icc gbw am", {"amps:"}, ""},
      {"tessavar plot icc gbw --label HVN7231C", {"HVN7231CD", "HVN7231CP"}, ""},
      {"tessavar plot --format ", {"svg", "png"}, ""},
      {"tessavar plot -o ", {"(files )"}, ""},
      {"tessavar design --con", {"--config"}, ""},
      {"tessavar design --config i", {"inverting"}, ""},
      {"tessavar design --explain HVN7231C", {"HVN7231CD", "HVN7231CP"}, ""},
      {"tessavar alternatives HVN7231C", {"HVN7231CD", "HVN7231CP"}, ""},
      {"tessavar alternatives --only vio,ic", {"vio,icc,"}, ""},
  };
  for (const Case& c : cases)
    Expect("SCRIPT=" + ShellQuote(script.string()) + " zsh -f " + ShellQuote(stub), c);
}

}  // namespace
}  // namespace tessavar::testing::e2e
