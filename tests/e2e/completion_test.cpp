// Shell completion as bash runs it: the script installed for bash, sourced
// into a shell with the program on PATH, asked for each line as a user
// would type it up to Tab; and the zsh one read by zsh.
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

const fs::path kScript = fs::path(TESSAVAR_SOURCE_DIR) / "shell/completion/tessavar.bash";

// The completions bash offers for line, the cursor at its end, in folder.
std::vector<std::string> Complete(const std::string& line, const fs::path& folder,
                                  const fs::path& bin) {
  std::string script =
      "source " + ShellQuote(kScript.string()) + "; COMP_LINE=" + ShellQuote(line) +
      "; COMP_POINT=${#COMP_LINE}; _tessavar; " + "printf '%s\\n' \"${COMPREPLY[@]}\"";
  auto [status, out] =
      RunShell("cd " + ShellQuote(folder.string()) + " && PATH=" + ShellQuote(bin.string()) +
               ":\"$PATH\" TESSAVAR_DB= XDG_DATA_HOME=/nowhere XDG_DATA_DIRS=/nowhere bash -c " +
               ShellQuote(script));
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

TEST(Completion, BashCompletesCommandsNamesKeysFormatsAndDevices) {
  if (RunShell("command -v bash >/dev/null").first != 0) GTEST_SKIP() << "no bash";
  fs::path root = fs::temp_directory_path() / ("tessavar-completion-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "bin");
  fs::create_symlink(TESSAVAR_BINARY, root / "bin/tessavar");
  fs::path demo = fs::path(TESSAVAR_BUILD_DIR) / "runtime";
  struct Case {
    std::string line;
    std::vector<std::string> exactly;  // when not empty: these and no others
    std::string among;                 // otherwise: this one among them
    bool inDemo = true;                // run where the demo database is
  };
  const Case cases[] = {
      {"tessavar fi", {"find"}, ""},
      {"tessavar --mono co", {"compare"}, ""},
      {"tessavar --mono --co", {"--color"}, ""},
      {"tessavar ", {}, "show"},
      {"tessavar find gb", {"gbw:"}, ""},
      {"tessavar find vio:..5", {}, ""},
      {"tessavar find --for", {"--format"}, ""},
      {"tessavar find --format j", {"json"}, ""},
      {"tessavar compare --format c", {"csv"}, ""},
      {"tessavar find --sort gbw:d", {"desc"}, ""},  // after the word's ':'
      {"tessavar find --sort ic", {"icc", "icc:desc"}, ""},
      {"tessavar find --columns name,vi", {}, "name,vio"},
      {"tessavar show HVN7231C", {"HVN7231CD", "HVN7231CP"}, ""},
      {"tessavar compare HVN7231CD HVN7231C", {"HVN7231CD", "HVN7231CP"}, ""},
      {"tessavar --db " + demo.string() + " show HVN7231C", {"HVN7231CD", "HVN7231CP"}, "", false},
      {"tessavar show --db=" + demo.string() + " HVN7231C", {"HVN7231CD", "HVN7231CP"}, "", false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = Complete(c.line, c.inDemo ? demo : root, root / "bin");
    if (!c.among.empty())
      EXPECT_TRUE(Has(words, c.among)) << c.line << ": " << ::testing::PrintToString(words);
    else
      EXPECT_EQ(words, c.exactly) << c.line;
  }
  fs::remove_all(root);
}

TEST(Completion, ZshReadsItsCompletion) {
  if (RunShell("command -v zsh >/dev/null").first != 0) GTEST_SKIP() << "no zsh";
  fs::path script = fs::path(TESSAVAR_SOURCE_DIR) / "shell/completion/_tessavar";
  auto [status, out] = RunShell("zsh -n " + ShellQuote(script.string()) + " 2>&1");
  EXPECT_EQ(status, 0) << out;
}

}  // namespace
}  // namespace tessavar::testing::e2e
