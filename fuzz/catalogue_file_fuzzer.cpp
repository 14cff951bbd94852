// Fuzzes the opening of a catalogue database: any bytes written as the file
// are refused with a message naming it, or read whole, never a crash; what
// is read writes back to a file that reads the same again. The input's
// first bytes are patched into a valid file (at an offset the input gives)
// so that the fuzzer reaches the checks behind the header. The program's
// loader opens the same file beside it. First byte 1: the input is patched
// into the model image of the same valid catalogue instead, which is read
// back refused with its problem and nothing kept, or whole: a model that
// every lookup can read and that writes an image of the same model again.
// First byte 2: patched into the valid file, which is then sealed again.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue_file/catalogue_loading.h"
#include "catalogue_file/catalogue_schema.h"
#include "catalogue_file/catalogue_sqlite.h"
#include "catalogue_file/model_image.h"
#include "catalogue_file/page_seal.h"
#include "catalogue_file/tests/memory_image.h"
#include "database/lookups.h"
#include "database/parameters.h"
#include "fuzz/scratch_folder.h"

namespace {

using namespace tessavar::catalogue_file;
using tessavar::catalogue_file::testing::MemoryImage;

void Check(bool condition) {
  if (!condition) std::abort();
}

const Catalogue& ValidCatalogue() {
  static const Catalogue catalogue = [] {
    Catalogue c;
    for (int i = 1; i <= 40; ++i) {
      CatalogueRecord r(CatalogueColumns().size());
      r[0] = "PART-" + std::to_string(i);
      r[ColumnIndex("VioMax25")] = i * 0.5;
      r[ColumnIndex("AmplifiersPerPackage")] = int64_t{1 + i % 4};
      r[ColumnIndex("VioConditions")] = std::string(i % 2 ? "RS = 50\nVO = 0" : "VCC = 5 V");
      r[ColumnIndex("VccSingleMin")] = i % 3 ? 2.7 : 1.8;
      r[ColumnIndex("VccSingleMax")] = 5.5;
      r[ColumnIndex("Maker")] = std::string(i % 2 ? "Maker A" : "Maker B");
      r[ColumnIndex("RailToRailOutput")] = int64_t{i % 2};
      if (i % 4 == 0) r[ColumnIndex("Noise1kHz")] = i * 0.25;
      if (i % 5 == 0) r[ColumnIndex("DatasheetUrl")] = "https://example.com/" + std::to_string(i);
      if (i % 7 == 0) r[0] = "LONG-PART-NUMBER-" + std::to_string(i);
      c.devices.push_back(r);
    }
    c.notice = "notice";
    return c;
  }();
  return catalogue;
}

const std::vector<uint8_t>& ValidFile() {
  static const std::vector<uint8_t> bytes = [] {
    std::string error;
    return *CatalogueFileBytes(ValidCatalogue(), error);
  }();
  return bytes;
}

// The model image of the valid catalogue, patched at an offset into its
// sections taken one after another.
int FuzzImage(const uint8_t* data, size_t size) {
  static const tessavar::database::Database model = [] {
    tessavar::database::Database db;
    std::string error;
    Check(FillDatabase(ValidCatalogue(), db, error));
    return db;
  }();
  MemoryImage image;
  Check(WriteModelImage(model, image));
  size_t total = 0;
  for (const auto& [name, bytes] : image.sections) total += bytes.size();
  size_t at = size < 3 ? 0 : (size_t{data[1]} << 8 | data[2]) % total;
  for (auto& [name, bytes] : image.sections) {
    if (at >= bytes.size()) {
      at -= bytes.size();
      continue;
    }
    for (size_t i = 3; i < size && at < bytes.size(); ++i) bytes[at++] ^= data[i];
    break;
  }
  static tessavar::database::Database db;
  std::string problem;
  const ImageReading reading = ReadModelImage(image, db, problem);
  if (reading == ImageReading::Refused) {
    Check(problem.starts_with("its model image"));
    Check(db.DeviceCount() == 0 && db.facts.empty());
    return 0;
  }
  if (reading == ImageReading::OtherVersion) return 0;
  db.fieldColumns.Build(db);
  for (int d = 1; d <= db.DeviceCount(); ++d) {
    Check(tessavar::database::DeviceName(db, d).size() <= 11);
    const tessavar::database::DeviceFactsView f = tessavar::database::Facts(db, d);
    Check(f.Maker().size() + f.Package().size() + f.Technology().size() + f.Datasheet().size() +
              f.SourcePartNumber().size() + tessavar::database::PartNumber(db, d).size() <
          (size_t{1} << 33));
    for (const tessavar::database::ParameterInfo& p : tessavar::database::ParameterCatalogue())
      (void)tessavar::database::Value(db, d, p.id);
  }
  // What was read writes an image that reads back to the same model.
  MemoryImage again;
  Check(WriteModelImage(db, again));
  static tessavar::database::Database back;
  Check(ReadModelImage(again, back, problem) == ImageReading::Read);
  Check(back.dictionaries == db.dictionaries && back.pairMaxima == db.pairMaxima);
  Check(back.DeviceCount() == db.DeviceCount() && back.facts.size() == db.facts.size());
  for (int d = 1; d <= db.DeviceCount(); ++d) {
    Check(back.Device(d).fields == db.Device(d).fields && back.Device(d).name == db.Device(d).name);
    const auto &a = back.facts[d - 1], &b = db.facts[d - 1];
    Check(a.maker == b.maker && a.package == b.package && a.technology == b.technology &&
          a.amplifiers == b.amplifiers && a.railToRailInput == b.railToRailInput &&
          a.noise1kHz.Key() == b.noise1kHz.Key() &&
          tessavar::database::PartNumber(back, d) == tessavar::database::PartNumber(db, d));
  }
  return 0;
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
  if (size > 0 && data[0] == 1) return FuzzImage(data, size);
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
  // First byte 2: the patched file sealed again, as one made to deceive
  // would be: the program's opening, which takes such a file as the tool
  // wrote it (its image, without quick_check), refuses it by name with
  // nothing kept, or keeps every device with a name of at most 11.
  if (data[0] == 2 && SealPages(file)) {
    Write(path, file);
    static tessavar::database::Database sealed;
    tessavar::platform::FileSystem files(folder);
    std::string problem;
    if (!LoadCatalogueDatabase(path, sealed, files, problem)) {
      Check(!problem.empty() && sealed.DeviceCount() == 0 && sealed.facts.empty());
      return 0;
    }
    for (int d = 1; d <= sealed.DeviceCount(); ++d)
      Check(tessavar::database::DeviceName(sealed, d).size() <= 11 &&
            tessavar::database::PartNumber(sealed, d).size() < (size_t{1} << 32));
    return 0;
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
