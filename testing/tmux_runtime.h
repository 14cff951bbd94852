#pragma once
// The folder the program runs in for end-to-end tests: the five files it
// reads, built from data/ by the database tool when both are there, or empty
// files of those names when they are not (the program then starts on an
// empty database).
#include <string>

#include "database/file_names.h"

namespace tessavar::testing {

class RuntimeFolder {
 public:
  // tool: the tessavar-db program; data: the folder of the data sources.
  RuntimeFolder(const std::string& tool, const std::string& data);
  ~RuntimeFolder();
  RuntimeFolder(const RuntimeFolder&) = delete;
  RuntimeFolder& operator=(const RuntimeFolder&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }
  // Whether the files came from the tool (else they are empty).
  bool built() const { return built_; }

  static constexpr const auto& kFileNames = database::kDatabaseFileNames;

 private:
  std::string path_;
  std::string error_;
  bool built_ = false;
};

}  // namespace tessavar::testing
