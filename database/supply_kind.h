#pragma once
// The supply kind a process byte's supply type gives: "SINGL/DUAL" devices
// were measured with a single supply and count as single-supply,
// "DUAL/SINGL" devices as dual-supply.
#include <cstdint>

namespace tessavar::database {

enum class SupplyKind : uint8_t { Single, Dual, Unknown };
SupplyKind SupplyKindOfByte(uint8_t processByte);

}  // namespace tessavar::database
