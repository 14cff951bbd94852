/*
 * Fills a new temporary folder by running the tool over the data sources, or with empty files when
 * the tool is missing or the data folder has no entries. Failures go into error_ rather than being
 * thrown, and the destructor removes the folder whenever path_ was set, even after a failed build.
 */
#include "testing/tmux_runtime.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "testing/tmux_session.h"

namespace tessavar::testing {
namespace {

namespace fs = std::filesystem;

// A missing or unreadable folder gives the end iterator, hence false.
bool HasFiles(const std::string& folder) {
  std::error_code ignored;
  if (!fs::is_directory(folder, ignored)) return false;
  return fs::directory_iterator(folder, ignored) != fs::directory_iterator();
}

}  // namespace

RuntimeFolder::RuntimeFolder(const std::string& tool, const std::string& data) {
  std::string pattern = (fs::temp_directory_path() / "tessavar-run-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    error_ = "cannot make a temporary folder";
    return;
  }
  path_ = pattern;
  std::error_code ignored;
  if (!tool.empty() && fs::exists(tool, ignored) && HasFiles(data)) {
    auto [status, output] = RunShell(ShellQuote(tool) + " build " + ShellQuote(data) + " " +
                                     ShellQuote(path_) + " 2>&1");
    if (status != 0) {
      error_ = "the database tool failed (" + std::to_string(status) + "): " + output;
      return;
    }
    built_ = true;
    // Exit status 0 is not enough: a missing file makes ok() false while built_ stays true.
    for (const char* name : kFileNames)
      if (!fs::exists(fs::path(path_) / name, ignored))
        error_ += std::string("the database tool made no ") + name + "; ";
    return;
  }
  for (const char* name : kFileNames) std::ofstream(fs::path(path_) / name);
}

RuntimeFolder::~RuntimeFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace tessavar::testing
