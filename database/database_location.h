#pragma once
// Where the database lives: a folder named on the command line or in
// TESSAVAR_DB, else the first of the current folder, the user's and the
// system's data folders and the demo installed beside the program that holds
// any of the five database files. One rule for every front end.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/file_names.h"

namespace tessavar::database {

// What the search looks at; an unset variable is nullopt.
struct LocationEnvironment {
  std::optional<std::string> tessavarDb;   // TESSAVAR_DB
  std::optional<std::string> xdgDataHome;  // XDG_DATA_HOME
  std::optional<std::string> xdgDataDirs;  // XDG_DATA_DIRS
  std::optional<std::string> home;         // HOME
  std::filesystem::path currentFolder;     // absolute
  std::filesystem::path programFile;       // the running program, absolute; empty if unknown
};

// Whether folder holds a file of that name (the letter case ignored).
using HoldsFile = std::function<bool(const std::filesystem::path& folder, std::string_view name)>;

enum class LocationSource { CommandLine, Environment, Found, NotFound };

// A folder's catalogue database, when it has no classic files.
inline constexpr const char* kCatalogueFileName = "catalogue.db";

struct DatabaseLocation {
  std::filesystem::path folder;  // where the program reads its files
  LocationSource source = LocationSource::NotFound;
  // The folders searched, in order (empty when the folder was named).
  std::vector<std::filesystem::path> lookedIn;
  // The catalogue database to open instead of the classic files: the file
  // named, or the folder's catalogue.db; empty for the classic files.
  std::filesystem::path catalogueFile;
};

// The folders searched when none is named, in order.
std::vector<std::filesystem::path> DatabaseSearchPath(const LocationEnvironment& env);

// named: the --db folder or catalogue database file, if given. A named folder (or TESSAVAR_DB) is
// used as it is, even without the files, so that the start-up check says what is missing there.
// When no searched folder holds any file the result is the current folder with source NotFound.
DatabaseLocation LocateDatabase(const std::optional<std::filesystem::path>& named,
                                const LocationEnvironment& env, const HoldsFile& holds);

// The real environment, the current folder and /proc/self/exe.
LocationEnvironment SystemLocationEnvironment();

// The real file system's HoldsFile.
bool FolderHoldsFile(const std::filesystem::path& folder, std::string_view name);

// LocateDatabase on this system, reading its folders.
DatabaseLocation LocateDatabase(const std::optional<std::filesystem::path>& named);

// Where no database was found (a NotFound location) and how to name one,
// without the program's name.
std::string NotFoundMessage(const DatabaseLocation& location);

// What to tell the user about the location, in lines without their ends:
// where no database was found and how to name one, or that a named folder
// does not exist. Empty when a folder with files was found.
std::vector<std::string> LocationMessages(const DatabaseLocation& location,
                                          std::string_view programName);

}  // namespace tessavar::database
