#pragma once
// A fresh folder under the system's temporary directory, removed at the end
// of the test, with helpers to write files into it byte by byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "testing/temp_folder.h"

namespace tessavar::database::testing {

struct TempFolder {
  std::filesystem::path dir;
  explicit TempFolder(std::string_view tag = "db") { dir = tessavar::testing::MakeTempFolder(tag); }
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
