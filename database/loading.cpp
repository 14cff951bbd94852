#include "database/loading.h"

#include <string>

#include "database/database_files.h"
#include "database/file_names.h"

namespace tessavar::database {
namespace {

constexpr size_t kMemoryNeeded = 200000;

// The files the program needs, in the order they are checked.
constexpr const char* kRequiredFiles[] = {kDevicesFile, kNoticeFile, kCountsFile, kDictionariesFile,
                                          kLogoFile};

std::vector<uint8_t> ReadOrEmpty(const platform::FileSystem& files, const char* name,
                                 size_t limit) {
  auto bytes = files.Read(name, limit);
  return bytes ? std::move(*bytes) : std::vector<uint8_t>{};
}

}  // namespace

bool PreloadCheck(platform::Platform& p) {
  auto& t = p.text;
  t.Window(1, 1, platform::kColumns, platform::kRows);
  t.ClrScr();
  bool ok = true;
  if (p.largestFreeBlock() < kMemoryNeeded) {
    t.WriteLn("...NOT ENOUGH MEMORY...");
    ok = false;
  }
  for (const char* name : kRequiredFiles) {
    if (!p.files.CanOpen(name)) {
      t.WriteLn(std::string("ERROR WHILE OPENING ") + name + " ...");
      ok = false;
    }
  }
  return ok;
}

void LoadDatabase(platform::Platform& p, Database& db) {
  LoadDatabase(p.files, db);
}

void LoadDatabase(const platform::FileSystem& files, Database& db) {
  ClearDatabase(db);
  ReadSectionCounts(ReadOrEmpty(files, kCountsFile, kSectionCountsBytes), db);
  ReadValueDictionaries(ReadOrEmpty(files, kDictionariesFile, kValueFileLimit), db);
  ReadDeviceRecords(ReadOrEmpty(files, kDevicesFile, kDeviceFileLimit), db);
}

}  // namespace tessavar::database
