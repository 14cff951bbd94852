#pragma once
// Running the finder in the test process on database folders of its own: the
// demo catalogue of data/ built as the database tool builds it, and small
// fixtures written from a database in memory. The folders are removed when
// the test program ends.
#include <filesystem>
#include <string>
#include <vector>

#include "database/database.h"

namespace tessavar::finder::testing {

struct FinderResult {
  int status = -1;
  std::string out, err;
};

// RunFinder on the arguments (the command word first).
FinderResult Run(const std::vector<std::string>& args, bool outIsTerminal = false);
// The same with input as standard input.
FinderResult RunWithInput(const std::vector<std::string>& args, const std::string& input);
// The same with "--db folder" after the command word.
FinderResult RunOn(const std::filesystem::path& folder, std::vector<std::string> args,
                   bool outIsTerminal = false);

// The demo database's folder, and the database as the finder loads it.
const std::filesystem::path& DemoFolder();
const database::Database& DemoDatabase();

// A folder holding the three database files of db; removed with the object.
class DatabaseFolder {
 public:
  explicit DatabaseFolder(const database::Database& db);
  ~DatabaseFolder();
  DatabaseFolder(const DatabaseFolder&) = delete;
  DatabaseFolder& operator=(const DatabaseFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tessavar::finder::testing
