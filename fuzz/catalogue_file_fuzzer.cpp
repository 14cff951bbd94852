// Fuzzes the opening of a catalogue database: any bytes written as the file
// are refused with a message naming it, or read whole, never a crash; what
// is read writes back to a file that reads the same again. The input's
// first bytes are patched into a valid file (at an offset the input gives)
// so that the fuzzer reaches the checks behind the header. The program's
// loader opens the same file beside it.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue_file/catalogue_loading.h"
#include "catalogue_file/catalogue_schema.h"
#include "catalogue_file/catalogue_sqlite.h"
#include "database/lookups.h"
#include "fuzz/scratch_folder.h"

namespace {

using namespace tessavar::catalogue_file;

void Check(bool condition) {
  if (!condition) std::abort();
}

const std::vector<uint8_t>& ValidFile() {
  static const std::vector<uint8_t> bytes = [] {
    Catalogue c;
    for (int i = 1; i <= 40; ++i) {
      CatalogueRecord r(CatalogueColumns().size());
      r[0] = "PART-" + std::to_string(i);
      r[ColumnIndex("VioMax25")] = i * 0.5;
      r[ColumnIndex("AmplifiersPerPackage")] = int64_t{1 + i % 4};
      r[ColumnIndex("VioConditions")] = std::string(i % 2 ? "RS = 50\nVO = 0" : "VCC = 5 V");
      c.devices.push_back(r);
    }
    c.notice = "notice";
    std::string error;
    return *CatalogueFileBytes(c, error);
  }();
  return bytes;
}

void Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = tessavar::fuzz::ScratchFolder("catalogue-fuzzer");
  static const bool made = std::filesystem::create_directories(folder) || true;
  (void)made;
  const std::filesystem::path path = folder / "fuzz.tvc";
  // First byte 0: the input is the whole file; else the rest is patched
  // into the valid file at the offset of the next two bytes.
  std::vector<uint8_t> file;
  if (size < 3 || data[0] == 0) {
    file.assign(data + (size > 0), data + size);
  } else {
    file = ValidFile();
    const size_t at = (size_t{data[1]} << 8 | data[2]) * 16 % file.size();
    for (size_t i = 3; i < size && at + i - 3 < file.size(); ++i) file[at + i - 3] = data[i];
  }
  Write(path, file);
  CatalogueOpening opened = OpenCatalogueFile(path);
  // The program's own opening agrees: the same file refused, or every
  // device in the model with a shown name of at most 11 characters.
  static tessavar::database::Database db;
  tessavar::platform::FileSystem files(folder);
  std::string problem;
  const bool loaded = LoadCatalogueDatabase(path, db, files, problem);
  Check(loaded == opened.catalogue.has_value());
  if (!opened.catalogue) {
    Check(opened.error.starts_with(path.string() + ": "));
    Check(db.DeviceCount() == 0 && !problem.empty());
    return 0;
  }
  Check(static_cast<size_t>(db.DeviceCount()) == opened.catalogue->devices.size());
  for (int d = 1; d <= db.DeviceCount(); ++d)
    Check(tessavar::database::DeviceName(db, d).size() <= 11);
  for (const CatalogueRecord& r : opened.catalogue->devices)
    Check(r.size() == CatalogueColumns().size());
  std::string error;
  auto again = CatalogueFileBytes(*opened.catalogue, error);
  Check(again.has_value());
  Write(path, *again);
  CatalogueOpening reread = OpenCatalogueFile(path);
  Check(reread.catalogue && reread.catalogue->devices == opened.catalogue->devices);
  return 0;
}
