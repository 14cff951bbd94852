#pragma once
// The fields the search scans, held a second time as one contiguous column
// per record offset: a pass over the devices then reads 2 bytes a device and
// criterion from memory it streams, not a cache line of every device's
// record. Made once the records are read; a table they no longer match (a
// device added since) is not used.
#include <array>
#include <vector>

#include "database/device_record.h"

namespace tessavar::database {

struct Database;

class FieldColumns {
 public:
  // The column of one scanned offset, by device number - 1; nullptr where the
  // columns are not made for the table as it stands or the offset is not
  // scanned.
  const RecordField* Column(const Database& db, int offset) const;
  // Whether every scanned offset has its column for db's devices.
  bool Matches(const Database& db) const;
  // Made from db.deviceTable; Clear() drops them (before records change).
  void Build(const Database& db);
  void Clear();

 private:
  std::array<std::vector<RecordField>, kRecordSize> byOffset_;
  int devices_ = -1;  // -1: not made
};

// Whether the search reads the field at offset: every figure and pair's
// index, the packed process byte, the two supply ranges and the name's
// field (the unknown supply kind's stand-in).
bool IsScannedOffset(int offset);

}  // namespace tessavar::database
