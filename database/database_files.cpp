/*
 * Turns the bytes of the classic files into a Database and back. The section counts must be read
 * first, because they say how many lines of the value text belong to each section. Dictionary
 * entries are then written by index into room that already exists. Reading the device records also
 * rebuilds what is derived from the device table. The writers go through sections and entries in
 * the readers' order, so their output can be read back.
 */
#include "database/database_files.h"

#include <algorithm>
#include <string>

namespace tessavar::database {
void ClearDatabase(Database& db) {
  // The fresh object also drops the match list and the device facts, and has the 256 entries a
  // section that ReadValueDictionaries needs for its writes by index.
  db = Database{};
}

DeviceRecord RecordFromBytes(std::span<const uint8_t> bytes) {
  DeviceRecord record;
  std::copy_n(bytes.begin(), kRecordSize, record.fields.begin());
  // A length byte of 200 is taken as 11, so the name never runs into the bytes behind its field.
  int length = std::min<int>(bytes[kNameOffset], kNameLength);
  record.name = std::string_view(reinterpret_cast<const char*>(bytes.data()) + kNameOffset + 1,
                                 static_cast<size_t>(length));
  return record;
}

void RecordToBytes(const DeviceRecord& record, uint8_t* out) {
  // All bytes go out first and the name is laid over them, so the bytes behind a short name keep
  // what fields holds.
  for (int i = 0; i < kRecordSize; ++i) out[i] = static_cast<uint8_t>(record.fields[i]);
  // The name from its text (a length above 11 was read as 11).
  size_t length = std::min<size_t>(record.name.size(), kNameLength);
  out[kNameOffset] = static_cast<uint8_t>(length);
  std::copy_n(record.name.View().begin(), length, out + kNameOffset + 1);
}

void ReadSectionCounts(std::span<const uint8_t> bytes, Database& db) {
  auto byte = [&](size_t i) -> uint8_t { return i < bytes.size() ? bytes[i] : 0; };
  // Low byte first: 0x34 0x12 gives 0x1234.
  db.qWord = static_cast<uint16_t>(byte(0) | (byte(1) << 8));
  for (int k = 0; k < kSectionCount; ++k) db.sectionCounts[k] = byte(2 + k);
}

void ReadValueDictionaries(std::span<const uint8_t> bytes, Database& db) {
  PcTextReader reader(bytes);
  for (int k = 0; k < kSectionCount; ++k) {
    const int count = db.sectionCounts[k];
    for (int i = 1; i <= count; ++i) db.dictionaries[k][i] = reader.ReadLine(kSectionLength[k]);
    if (IsPairSection(k)) {
      // One reader runs through the whole text, so order counts: all minima of a pair section come
      // before its first maximum.
      for (int i = 1; i <= count; ++i) db.MaximaOf(k)[i] = reader.ReadLine(kSectionLength[k]);
    }
  }
  ReadDictionaryNumbers(db);
}

void ReadDictionaryNumbers(Database& db) {
  auto read = [](const ValueDictionary& texts, DictionaryNumbers& numbers) {
    numbers.resize(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) numbers[i] = ValueNumber::Of(texts[i]);
  };
  for (int k = 0; k < kSectionCount; ++k) read(db.dictionaries[k], db.numbers[k]);
  for (int k : {kTemperatureSection, kSingleSupplySection})
    read(db.MaximaOf(k), db.MaximumNumbersOf(k));
}

size_t DeviceRecordCount(size_t bytes) {
  // 400 bytes hold two records of 198; the last 4 are ignored.
  return std::min(bytes / kRecordSize, size_t{kMaxDevices});
}

void ReadDeviceRecords(std::span<const uint8_t> bytes, Database& db) {
  size_t count = DeviceRecordCount(bytes.size());
  db.deviceTable.clear();
  db.deviceTable.reserve(count);
  for (size_t n = 0; n < count; ++n)
    db.deviceTable.push_back(RecordFromBytes(bytes.subspan(n * kRecordSize, kRecordSize)));
  // The columns and the match list's size follow from deviceTable, so both steps must come after
  // the loop.
  db.fieldColumns.Build(db);
  db.ResetMatchList();
}

std::vector<uint8_t> WriteSectionCounts(const Database& db) {
  std::vector<uint8_t> out(kSectionCountsBytes, 0);
  out[0] = static_cast<uint8_t>(db.qWord & 0xFF);
  out[1] = static_cast<uint8_t>(db.qWord >> 8);
  // Each count has one byte, so it must not exceed 255.
  for (int k = 0; k < kSectionCount; ++k) out[2 + k] = static_cast<uint8_t>(db.sectionCounts[k]);
  return out;
}

std::vector<uint8_t> WriteValueDictionaries(const Database& db) {
  std::vector<uint8_t> out;
  for (int k = 0; k < kSectionCount; ++k) {
    const int count = db.sectionCounts[k];
    for (int i = 1; i <= count; ++i) AppendPcLine(out, db.dictionaries[k][i]);
    if (IsPairSection(k)) {
      for (int i = 1; i <= count; ++i) AppendPcLine(out, db.MaximaOf(k)[i]);
    }
  }
  return out;
}

std::vector<uint8_t> WriteDeviceRecords(const Database& db) {
  std::vector<uint8_t> out(db.deviceTable.size() * kRecordSize);
  for (size_t n = 0; n < db.deviceTable.size(); ++n)
    RecordToBytes(db.deviceTable[n], out.data() + n * kRecordSize);
  return out;
}

}  // namespace tessavar::database
