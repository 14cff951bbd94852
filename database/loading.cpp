/*
 * Fills a Database from its data files by handing the bytes of each to its reader; a file that
 * cannot be read counts as one of no bytes, so the caller is told of no failure.
 */
#include "database/loading.h"

#include <string>

#include "database/database_files.h"
#include "database/file_names.h"

namespace tessavar::database {
namespace {

std::vector<uint8_t> ReadOrEmpty(const platform::FileSystem& files, const char* name,
                                 size_t limit) {
  auto bytes = files.Read(name, limit);
  return bytes ? std::move(*bytes) : std::vector<uint8_t>{};
}

void ReadDeviceFile(const platform::FileSystem& files, Database& db) {
  ReadDeviceRecords(ReadOrEmpty(files, kDevicesFile, kDeviceFileLimit), db);
}

}  // namespace

void LoadDatabase(platform::Platform& p, Database& db) {
  LoadDatabase(p.files, db);
}

void LoadDatabase(const platform::FileSystem& files, Database& db) {
  ClearDatabase(db);
  // The counts go first because they say how many lines of VELDRIN.ARR belong to each section.
  ReadSectionCounts(ReadOrEmpty(files, kCountsFile, kSectionCountsBytes), db);
  ReadValueDictionaries(ReadOrEmpty(files, kDictionariesFile, kValueFileLimit), db);
  ReadDeviceFile(files, db);
}

}  // namespace tessavar::database
