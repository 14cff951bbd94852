#pragma once
// The folder a fuzzer writes its files to: in memory (/dev/shm) where there
// is one, named after the fuzzer and its process, so that fuzzers running
// side by side never share one.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace tessavar::fuzz {

inline std::filesystem::path ScratchFolder(const std::string& name) {
  std::error_code ignored;
  std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ignored)
                                   ? std::filesystem::path("/dev/shm")
                                   : std::filesystem::temp_directory_path();
  return base / (name + "-" + std::to_string(getpid()));
}

}  // namespace tessavar::fuzz
