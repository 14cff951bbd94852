#pragma once
// The database of a folder for the finder: the three files it reads, each
// required, and refused as a whole when they disagree.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "database/database.h"

namespace tessavar::finder {

struct DatabaseReading {
  std::unique_ptr<database::Database> database;
  std::string error;  // the folder or the file that is missing or damaged
};

DatabaseReading ReadDatabaseFolder(const std::string& folder);
// A catalogue database file, refused whole when it is damaged or foreign.
DatabaseReading ReadCatalogueFile(const std::filesystem::path& file);

// The database the command line names (--db), or the one the shared lookup
// finds; the error says where it looked when it found none, line by line.
DatabaseReading OpenCommandDatabase(const std::optional<std::string>& named);

}  // namespace tessavar::finder
