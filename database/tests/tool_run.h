#pragma once
// Runs the database tool (TESSAVAR_DB_TOOL) for the command-line tests and
// keeps what it wrote, with helpers to look at the folders it touched.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "database/tests/temp_folder.h"

namespace tessavar::database::testing {

struct ToolRun {
  int status = -1;
  std::string out, err;
};

// Runs the tool with these arguments (each quoted) and keeps what it wrote;
// standard output goes to stdoutPath when one is given. A tool that waits
// for ever is stopped after a minute.
inline ToolRun Tool(const TempFolder& scratch, const std::vector<std::string>& args,
                    const std::string& stdoutPath = "") {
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

inline std::set<std::string> Entries(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.insert(e.path().filename().string());
  return names;
}

inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tessavar::database::testing
