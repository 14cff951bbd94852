/*
 * Decides which folder or catalogue file the program reads. A path given by the caller wins over
 * TESSAVAR_DB, and only without either is the search list walked, where the first folder holding a
 * database file ends the search. WithCatalogue then settles between the classic files and a
 * catalogue database for the folder chosen. The environment and the file test come in as
 * arguments; the one-argument LocateDatabase supplies the real ones. The message functions turn
 * the result into text for the user.
 */
#include "database/database_location.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/pc/files.h"

namespace tessavar::database {
namespace fs = std::filesystem;
namespace {

constexpr const char* kFolderName = "tessavar";
// Used when XDG_DATA_DIRS is unset or empty, as the XDG base directory convention lays down.
constexpr const char* kDefaultDataDirs = "/usr/local/share:/usr/share";

// A variable that is set to a text; an empty one counts as unset.
std::optional<std::string> NonEmpty(const std::optional<std::string>& value) {
  if (!value || value->empty()) return std::nullopt;
  return value;
}

// The data folders may only be absolute; a relative entry is ignored, so
// that what is found does not depend on where the program was started.
void AddAbsolute(std::vector<fs::path>& list, const fs::path& folder) {
  if (!folder.is_absolute()) return;
  // Normalising makes /usr/share/x/../tessavar and /usr/share/tessavar one entry; a repeated
  // folder keeps its first, higher place.
  fs::path normal = folder.lexically_normal();
  if (std::find(list.begin(), list.end(), normal) == list.end()) list.push_back(normal);
}

bool HoldsAny(const fs::path& folder, const HoldsFile& holds) {
  // One file is enough, so a folder with an incomplete classic set ends the search too.
  return holds(folder, kCatalogueFileName) ||
         std::any_of(std::begin(kDatabaseFileNames), std::end(kDatabaseFileNames),
                     [&](const char* name) { return holds(folder, name); });
}

// A named file is a catalogue database; a folder with the classic device
// file is read as the classic files, else its catalogue database if it
// holds one.
DatabaseLocation WithCatalogue(DatabaseLocation location, const HoldsFile& holds) {
  std::error_code ec;
  // With an error code passed, a path that does not exist counts as no file and raises no
  // exception.
  if (fs::is_regular_file(location.folder, ec)) {
    location.catalogueFile = location.folder;
    location.folder = location.folder.parent_path();
    // A bare name such as parts.db has no parent path; its folder is the current one.
    if (location.folder.empty()) location.folder = ".";
  } else if (!holds(location.folder, kDevicesFile) && holds(location.folder, kCatalogueFileName)) {
    location.catalogueFile = location.folder / kCatalogueFileName;
  }
  return location;
}

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  // Keeps an unset variable apart from an empty one; NonEmpty later treats both alike.
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace

std::vector<fs::path> DatabaseSearchPath(const LocationEnvironment& env) {
  std::vector<fs::path> list;
  // Added directly, since AddAbsolute would drop the "." that stands in when the current folder is
  // unknown.
  list.push_back(env.currentFolder.lexically_normal());
  // A relative XDG_DATA_HOME is treated as unset, so HOME decides instead.
  if (auto dataHome = NonEmpty(env.xdgDataHome); dataHome && fs::path(*dataHome).is_absolute()) {
    AddAbsolute(list, fs::path(*dataHome) / kFolderName);
  } else if (auto home = NonEmpty(env.home)) {
    AddAbsolute(list, fs::path(*home) / ".local" / "share" / kFolderName);
  }
  std::string dataDirs = NonEmpty(env.xdgDataDirs).value_or(kDefaultDataDirs);
  size_t start = 0;
  // Splits at colons: "/a::/b" gives "/a", an empty entry that is skipped, and "/b".
  while (start <= dataDirs.size()) {
    size_t end = dataDirs.find(':', start);
    if (end == std::string::npos) end = dataDirs.size();
    std::string entry = dataDirs.substr(start, end - start);
    if (!entry.empty()) AddAbsolute(list, fs::path(entry) / kFolderName);
    start = end + 1;
  }
  // The demo installed with the program: PREFIX/bin/tessavar reads
  // PREFIX/share/tessavar/demo, whatever the prefix.
  if (!env.programFile.empty())
    AddAbsolute(list, env.programFile.parent_path().parent_path() / "share" / kFolderName / "demo");
  return list;
}

DatabaseLocation LocateDatabase(const std::optional<fs::path>& named,
                                const LocationEnvironment& env, const HoldsFile& holds) {
  if (named) return WithCatalogue({*named, LocationSource::CommandLine, {}, {}}, holds);
  if (auto variable = NonEmpty(env.tessavarDb))
    return WithCatalogue({fs::path(*variable), LocationSource::Environment, {}, {}}, holds);
  DatabaseLocation location;
  location.lookedIn = DatabaseSearchPath(env);
  for (const fs::path& folder : location.lookedIn) {
    if (HoldsAny(folder, holds)) {
      location.folder = folder;
      location.source = LocationSource::Found;
      return WithCatalogue(location, holds);
    }
  }
  // lookedIn stays filled here, because NotFoundMessage lists it.
  location.folder = env.currentFolder;
  location.source = LocationSource::NotFound;
  return location;
}

LocationEnvironment SystemLocationEnvironment() {
  LocationEnvironment env;
  env.tessavarDb = Variable("TESSAVAR_DB");
  env.xdgDataHome = Variable("XDG_DATA_HOME");
  env.xdgDataDirs = Variable("XDG_DATA_DIRS");
  env.home = Variable("HOME");
  std::error_code ec;
  env.currentFolder = fs::current_path(ec);
  if (ec) env.currentFolder = ".";
  env.programFile = fs::read_symlink("/proc/self/exe", ec);
  // Without the program's path DatabaseSearchPath leaves the demo folder out.
  if (ec) env.programFile.clear();
  return env;
}

bool FolderHoldsFile(const fs::path& folder, std::string_view name) {
  return platform::FileSystem(folder).Find(name).has_value();
}

DatabaseLocation LocateDatabase(const std::optional<fs::path>& named) {
  return LocateDatabase(named, SystemLocationEnvironment(), FolderHoldsFile);
}

std::vector<std::string> LocationMessages(const DatabaseLocation& location,
                                          std::string_view programName) {
  std::string prefix = std::string(programName) + ": ";
  switch (location.source) {
    case LocationSource::Found:
      return {};
    case LocationSource::CommandLine:
    case LocationSource::Environment: {
      std::error_code ec;
      // For a named catalogue file, folder is already its parent and passes this test. A file name
      // that does not exist stays in folder as given and is reported as a missing folder.
      if (fs::is_directory(location.folder, ec)) return {};
      const char* from = location.source == LocationSource::CommandLine ? "--db" : "TESSAVAR_DB";
      return {prefix + "no database folder " + location.folder.string() + " (named by " + from +
              ")"};
    }
    case LocationSource::NotFound:
      break;
  }
  return {prefix + NotFoundMessage(location)};
}

std::string NotFoundMessage(const DatabaseLocation& location) {
  std::string folders;
  for (const fs::path& folder : location.lookedIn) {
    if (!folders.empty()) folders += ", ";
    folders += folder.string();
  }
  return "no database found; looked in: " + folders +
         "; name its folder with --db DIR or TESSAVAR_DB=DIR";
}

}  // namespace tessavar::database
