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

// The device records straight from the file into the table, with no copy
// of the file beside it (the largest of the start-up's memory).
void ReadDeviceFile(const platform::FileSystem& files, Database& db) {
  static_assert(sizeof(DeviceRecord) == kRecordSize);
  const char* name = kDevicesFile;
  db.deviceTable.assign(DeviceRecordCount(files.Size(name).value_or(0)), DeviceRecord{});
  std::span<uint8_t> bytes(reinterpret_cast<uint8_t*>(db.deviceTable.data()),
                           db.deviceTable.size() * kRecordSize);
  size_t read = bytes.empty() ? 0 : files.ReadInto(name, bytes).value_or(0);
  // A file that shrank since its size was taken keeps its whole records.
  db.deviceTable.resize(DeviceRecordCount(read));
}

}  // namespace

void LoadDatabase(platform::Platform& p, Database& db) {
  LoadDatabase(p.files, db);
}

void LoadDatabase(const platform::FileSystem& files, Database& db) {
  ClearDatabase(db);
  ReadSectionCounts(ReadOrEmpty(files, kCountsFile, kSectionCountsBytes), db);
  ReadValueDictionaries(ReadOrEmpty(files, kDictionariesFile, kValueFileLimit), db);
  ReadDeviceFile(files, db);
}

}  // namespace tessavar::database
