#include "database/field_columns.h"

#include "database/database.h"
#include "database/parameters.h"

namespace tessavar::database {
namespace {

std::array<bool, kRecordSize> ScannedOffsets() {
  std::array<bool, kRecordSize> scanned{};
  for (int offset : {kNameOffset, kProcessByteOffset, kDualMinimumOffset, kDualMaximumOffset})
    scanned[offset] = true;
  for (const ParameterInfo& p : ParameterCatalogue())
    if (p.source == ValueSource::Dictionary || p.source == ValueSource::Pair)
      scanned[p.recordOffset] = true;
  return scanned;
}

}  // namespace

bool IsScannedOffset(int offset) {
  static const std::array<bool, kRecordSize> scanned = ScannedOffsets();
  return offset >= 0 && offset < kRecordSize && scanned[offset];
}

bool FieldColumns::Matches(const Database& db) const {
  return devices_ == db.DeviceCount();
}

const RecordField* FieldColumns::Column(const Database& db, int offset) const {
  if (!Matches(db) || !IsScannedOffset(offset)) return nullptr;
  return byOffset_[offset].data();
}

void FieldColumns::Build(const Database& db) {
  Clear();
  const size_t devices = db.deviceTable.size();
  std::array<RecordField*, kRecordSize> columns{};
  std::array<uint8_t, kRecordSize> offsets{};
  int scanned = 0;
  for (int offset = 0; offset < kRecordSize; ++offset) {
    if (!IsScannedOffset(offset)) continue;
    // One past the last device, so that an empty table still has a column.
    byOffset_[offset].resize(devices + 1);
    columns[scanned] = byOffset_[offset].data();
    offsets[scanned++] = static_cast<uint8_t>(offset);
  }
  // Each record read once, from the first device to the last.
  for (size_t d = 0; d < devices; ++d) {
    const auto& fields = db.deviceTable[d].fields;
    for (int k = 0; k < scanned; ++k) columns[k][d] = fields[offsets[k]];
  }
  devices_ = static_cast<int>(devices);
}

void FieldColumns::Clear() {
  if (devices_ < 0) return;
  for (auto& column : byOffset_) std::vector<RecordField>().swap(column);
  devices_ = -1;
}

}  // namespace tessavar::database
