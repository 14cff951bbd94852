#include "finder/database_folder.h"

#include <filesystem>
#include <system_error>

#include "catalogue_file/catalogue_loading.h"
#include "database/database_location.h"
#include "database/file_damage.h"
#include "database/file_names.h"
#include "database/loading.h"
#include "platform/pc/files.h"

namespace tessavar::finder {

DatabaseReading ReadDatabaseFolder(const std::string& folder) {
  DatabaseReading r;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    r.error = "no database folder '" + folder + "'";
    return r;
  }
  platform::FileSystem files(folder);
  for (const char* name :
       {database::kCountsFile, database::kDictionariesFile, database::kDevicesFile}) {
    if (!files.CanOpen(name)) {
      r.error = "cannot read " + std::string(name) + " in '" + folder + "'";
      return r;
    }
  }
  // A damaged database is refused whole, never read in part.
  std::vector<database::FileDamage> damage = database::FindDamage(files);
  if (!damage.empty()) {
    r.error = "damaged database in '" + folder + "':";
    for (const database::FileDamage& d : damage) r.error += " " + database::DamageText(d) + ";";
    r.error.pop_back();
    return r;
  }
  r.database = std::make_unique<database::Database>(database::Database::Unfilled());
  database::LoadDatabase(files, *r.database);
  return r;
}

DatabaseReading ReadCatalogueFile(const std::filesystem::path& file) {
  DatabaseReading r;
  r.database = std::make_unique<database::Database>(database::Database::Unfilled());
  platform::FileSystem files(file.parent_path());
  if (!catalogue_file::LoadCatalogueDatabase(file, *r.database, files, r.error)) {
    r.error = file.string() + ": " + r.error;
    r.database.reset();
  }
  return r;
}

DatabaseReading OpenCommandDatabase(const std::optional<std::string>& named) {
  std::optional<std::filesystem::path> folder;
  if (named) folder = *named;
  // The same folder the full screen would read.
  database::DatabaseLocation location = database::LocateDatabase(folder);
  if (!location.catalogueFile.empty()) return ReadCatalogueFile(location.catalogueFile);
  // Where it looked, when no folder was named and none holds a database:
  // not what the current folder lacks, which is only the last resort.
  if (location.source == database::LocationSource::NotFound) {
    DatabaseReading none;
    none.error = database::NotFoundMessage(location);
    return none;
  }
  return ReadDatabaseFolder(location.folder.string());
}

}  // namespace tessavar::finder
