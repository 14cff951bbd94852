#include "database/loading.h"

#include <string>

#include "database/database_files.h"

namespace tessavar::database {
namespace {

constexpr size_t kMemoryNeeded = 200000;

// The files the program needs, in the order they are checked.
constexpr const char* kRequiredFiles[] = {"VELDRIN.DAT", "COPY", "VELDRIN.Q", "VELDRIN.ARR",
                                          "GHV.BIN"};

std::vector<uint8_t> ReadOrEmpty(const platform::FileSystem& files, const char* name,
                                 size_t limit) {
  auto bytes = files.Read(name, limit);
  return bytes ? std::move(*bytes) : std::vector<uint8_t>{};
}

// The device records straight from the file into the table, with no copy
// of the file beside it (the largest of the start-up's memory).
void ReadDeviceFile(const platform::FileSystem& files, Database& db) {
  static_assert(sizeof(DeviceRecord) == kRecordSize);
  const char* name = "VELDRIN.DAT";
  db.DeviceTable.assign(DeviceRecordCount(files.Size(name).value_or(0)), DeviceRecord{});
  std::span<uint8_t> bytes(reinterpret_cast<uint8_t*>(db.DeviceTable.data()),
                           db.DeviceTable.size() * kRecordSize);
  size_t read = bytes.empty() ? 0 : files.ReadInto(name, bytes).value_or(0);
  // A file that shrank since its size was taken keeps its whole records.
  db.DeviceTable.resize(DeviceRecordCount(read));
  db.DeviceCount = static_cast<int16_t>(db.DeviceTable.size());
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
  ReadSectionCounts(ReadOrEmpty(files, "VELDRIN.Q", kSectionCountsBytes), db);
  ReadValueDictionaries(ReadOrEmpty(files, "VELDRIN.ARR", kValueFileLimit), db);
  ReadDeviceFile(files, db);
}

}  // namespace tessavar::database
