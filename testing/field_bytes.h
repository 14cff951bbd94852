#pragma once
// A string of record fields as the bytes the classic files hold, for tests
// that compare condition strings with byte texts.
#include <span>
#include <string>

#include "database/device_record.h"

namespace tessavar::testing {

inline std::string FieldBytes(std::span<const database::RecordField> fields) {
  std::string bytes;
  for (database::RecordField f : fields) bytes += static_cast<char>(f);
  return bytes;
}

}  // namespace tessavar::testing
