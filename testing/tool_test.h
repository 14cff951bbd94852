#pragma once
// The command-line tests of the database tool: a fixture that gives each
// test a fresh scratch folder (removed at its end) and runs the tool
// (TESSAVAR_DB_TOOL) there, keeping what it wrote, with helpers to look at
// the folders it touched and a copy of the demo sources to change.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "database/tests/temp_folder.h"

namespace tessavar::testing {

class ToolTest : public ::testing::Test {
 public:
  struct ToolRun {
    int status = -1;
    std::string out, err;
  };

  // The sources of the demo database.
  static inline const std::filesystem::path kDemoSources =
      std::filesystem::path(TESSAVAR_SOURCE_DIR) / "data";

  static std::set<std::string> Entries(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      names.insert(e.path().filename().string());
    return names;
  }

  static std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static bool Has(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
  }

 protected:
  // Runs the tool with these arguments (each quoted) and keeps what it
  // wrote; standard output goes to stdoutPath when one is given. A tool that
  // waits for ever is stopped after a minute.
  ToolRun Run(const std::vector<std::string>& args, const std::string& stdoutPath = "") const {
    std::string command = std::string("timeout 60 '") + TESSAVAR_DB_TOOL + "'";
    for (const auto& a : args) command += " '" + a + "'";
    const std::filesystem::path out = scratch.dir / "stdout.txt", err = scratch.dir / "stderr.txt";
    command +=
        " >'" + (stdoutPath.empty() ? out.string() : stdoutPath) + "' 2>'" + err.string() + "'";
    int raw = std::system(command.c_str());
    ToolRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = scratch.Read("stdout.txt");
    r.err = scratch.Read("stderr.txt");
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
  }

  // A copy of the demo sources (scratch's "source") that a test may change.
  std::filesystem::path CopyOfDemoSources() const {
    const std::filesystem::path source = scratch.dir / "source";
    std::filesystem::create_directories(source);
    for (const char* name : {"catalogue.tsv", "notice.txt", "logo.txt"})
      std::filesystem::copy_file(kDemoSources / name, source / name);
    return source;
  }

  database::testing::TempFolder scratch{"tool"};
};

}  // namespace tessavar::testing
