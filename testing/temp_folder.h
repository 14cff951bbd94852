#pragma once
// A new private folder under the system's temporary directory, made with
// mkdtemp (so its name is unique and nobody else's folder or link is used).
// The name carries only a tag: a test's name may hold a '/' (parameterised
// tests), which would make a nested folder whose parent stays behind.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace tessavar::testing {

inline std::filesystem::path MakeTempFolder(std::string_view tag) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("tessavar-" + std::string(tag) + "-XXXXXX"))
          .string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a temporary folder " + pattern);
  return pattern;
}

// A folder made as MakeTempFolder makes one, removed with all it holds when
// it goes.
struct TempFolder {
  explicit TempFolder(std::string_view tag = "test") : dir(MakeTempFolder(tag)) {}
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::filesystem::path dir;
};

}  // namespace tessavar::testing
