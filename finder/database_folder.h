#pragma once
// The database of a folder for the finder: the three files it reads, each
// required, and refused as a whole when they disagree.
#include <memory>
#include <string>

#include "database/database.h"

namespace tessavar::finder {

struct DatabaseReading {
  std::unique_ptr<database::Database> database;
  std::string error;  // the folder or the file that is missing or damaged
};

DatabaseReading ReadDatabaseFolder(const std::string& folder);

}  // namespace tessavar::finder
