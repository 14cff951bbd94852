#pragma once
// A fresh folder under the system's temporary directory, removed at the end
// of the test, with helpers to write files into it byte by byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace tessavar::database::testing {

struct TempFolder {
  std::filesystem::path dir;
  explicit TempFolder(std::string_view tag = "db") {
    // Outside a test (in a suite's set-up) there is no test name to use.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = info ? std::string(info->test_suite_name()) + "-" + info->name() : "suite";
    dir = std::filesystem::temp_directory_path() /
          ("tessavar-" + std::string(tag) + "-" + std::to_string(::getpid()) + "-" + test);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  void Write(std::string_view name, std::string_view bytes) const {
    std::ofstream out(dir / std::string(name), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  void Write(std::string_view name, const std::vector<uint8_t>& bytes) const {
    Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  std::string Read(std::string_view name) const {
    std::ifstream in(dir / std::string(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool Exists(std::string_view name) const {
    return std::filesystem::exists(dir / std::string(name));
  }
};

}  // namespace tessavar::database::testing
