// Fuzzes the reading of VELDRIN.Q, VELDRIN.ARR and VELDRIN.DAT, and every
// lookup the screens make in what was read: each device's name, values,
// pairs, packed fields and condition phrases. What was read must also write
// back to files that read the same again.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "database/database_files.h"
#include "database/lookups.h"
#include "database/packed_fields.h"
#include "database/parameters.h"
#include "fuzz/fuzz_input.h"

namespace {

using namespace tessavar::database;

std::span<const uint8_t> Part(const tessavar::fuzz::FuzzInput& input, size_t k) {
  return k < input.files.size() ? input.files[k] : std::span<const uint8_t>{};
}

void Read(std::span<const uint8_t> q, std::span<const uint8_t> arr, std::span<const uint8_t> dat,
          Database& db) {
  ClearDatabase(db);
  ReadSectionCounts(q, db);
  ReadValueDictionaries(arr, db);
  ReadDeviceRecords(dat, db);
}

void Check(bool condition) {
  if (!condition) std::abort();
}

// Touches every byte a lookup hands out, so that a view past its data is
// found by the sanitizer.
size_t Sum(std::string_view text) {
  size_t sum = 0;
  for (char c : text) sum += static_cast<unsigned char>(c);
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tessavar::fuzz::FuzzInput input = tessavar::fuzz::SplitFuzzInput(data, size);
  static Database db;  // large; one for the whole run
  Read(Part(input, 0), Part(input, 1), Part(input, 2), db);

  Check(db.DeviceCount() <= kMaxDevices);
  volatile size_t sink = 0;
  for (int k = 0; k < kSectionCount; ++k)
    for (const std::string& value : db.dictionaries[k]) Check(value.size() <= kSectionLength[k]);
  for (int device = 0; device <= db.DeviceCount() + 1; ++device) {
    sink = sink + Sum(DeviceName(db, device));
    for (const ParameterInfo& p : ParameterCatalogue()) {
      sink = sink + Sum(Value(db, device, p.id));
      ValuePair pair = PairValue(db, device, p.id);
      sink = sink + Sum(pair.minimum) + Sum(pair.maximum);
      auto conditions = Conditions(db, device, p.id);
      Check(conditions.size() <= p.conditionMaximum);
      for (RecordField c : conditions) sink = sink + Sum(ConditionPhrase(db, c));
    }
    if (db.HasDevice(device)) {
      const DeviceRecord& record = db.Device(device);
      ProcessTexts process = DecodeProcessByte(record.ProcessByte());
      PackageTexts package = DecodePackageByte(record.PackageByte());
      sink = sink + Sum(process.technology) + Sum(process.compensation) + Sum(process.supplyType) +
             Sum(package.amplifiersPerPackage) + Sum(package.shortCircuitProtection) +
             Sum(package.latchUpProtection) + Sum(package.offsetAdjust);
    }
  }

  // Written back and read again, the files give the same database.
  std::vector<uint8_t> q = WriteSectionCounts(db);
  std::vector<uint8_t> arr = WriteValueDictionaries(db);
  std::vector<uint8_t> dat = WriteDeviceRecords(db);
  static Database again;
  Read(q, arr, dat, again);
  Check(again.qWord == db.qWord && again.sectionCounts == db.sectionCounts);
  Check(again.dictionaries == db.dictionaries && again.pairMaxima == db.pairMaxima);
  Check(again.DeviceCount() == db.DeviceCount());
  for (int device = 1; device <= db.DeviceCount(); ++device)
    Check(again.Device(device).name == db.Device(device).name &&
          std::equal(again.Device(device).fields.begin() + kProcessByteOffset,
                     again.Device(device).fields.end(),
                     db.Device(device).fields.begin() + kProcessByteOffset));
  return 0;
}
