#pragma once
// The sources of the demonstration database in data/, read for tests that
// build it as the database tool builds it.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "database/catalogue_build.h"

namespace tessavar::testing {

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// data/ of the source tree (TESSAVAR_SOURCE_DIR of the test program).
inline database::CatalogueSources DemoSources() {
  const std::filesystem::path data = std::filesystem::path(TESSAVAR_SOURCE_DIR) / "data";
  database::CatalogueSources sources;
  sources.catalogue = ReadWholeFile(data / "catalogue.tsv");
  sources.notice = ReadWholeFile(data / "notice.txt");
  sources.logo = ReadWholeFile(data / "logo.txt");
  return sources;
}

}  // namespace tessavar::testing
