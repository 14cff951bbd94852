#pragma once
// The byte formats of VELDRIN.Q, VELDRIN.ARR and VELDRIN.DAT: reading them
// into a Database (what LoadDatabase does with the files' bytes) and writing
// a Database back out (what the database tool does).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "database/database.h"
#include "database/pc_text.h"

namespace tessavar::database {

inline constexpr size_t kSectionCountsBytes = 39;  // the one record read of VELDRIN.Q
// Only the first 1000 records fit in the device table.
inline constexpr size_t kDeviceFileLimit = size_t{kMaxDevices} * kRecordSize;
// More than the 36 sections can use: every entry of every section at its
// longest line, many times over. Bytes beyond are never read.
inline constexpr size_t kValueFileLimit = size_t{16} << 20;

// Empties the counts, the dictionaries and the device table.
void ClearDatabase(Database& db);

// The word and the 36 counts; bytes missing from a short file read as 0.
void ReadSectionCounts(std::span<const uint8_t> bytes, Database& db);
// Fills the dictionaries from the text, by the section counts already read,
// and reads their numbers.
void ReadValueDictionaries(std::span<const uint8_t> bytes, Database& db);
// Reads the number of every dictionary text into numbers and
// pairMaximumNumbers; whoever fills the dictionaries another way calls it
// afterwards.
void ReadDictionaryNumbers(Database& db);
// A record of VELDRIN.DAT as the model holds it (its name from its bytes),
// and back: every field is written as its low byte, the name from its text.
DeviceRecord RecordFromBytes(std::span<const uint8_t> bytes);
void RecordToBytes(const DeviceRecord& record, uint8_t* out);
// One device per whole 198-byte record, at most 1000; a shorter tail is no
// record.
void ReadDeviceRecords(std::span<const uint8_t> bytes, Database& db);
// How many devices bytes of a device file hold by that rule.
size_t DeviceRecordCount(size_t bytes);

// The files' bytes for a database. The texts must already fit their
// sections and hold no carriage return or Ctrl-Z (the tool checks that).
std::vector<uint8_t> WriteSectionCounts(const Database& db);
std::vector<uint8_t> WriteValueDictionaries(const Database& db);
std::vector<uint8_t> WriteDeviceRecords(const Database& db);

}  // namespace tessavar::database
