#include "database/supply_kind.h"

#include <array>
#include <string_view>

#include "database/packed_fields.h"

namespace tessavar::database {

SupplyKind SupplyKindOfByte(uint8_t processByte) {
  // Decoded once for every byte value: the finder and the device-by-device
  // test ask for it for every device and criterion.
  static const std::array<SupplyKind, 256> kKinds = [] {
    std::array<SupplyKind, 256> kinds{};
    for (int byte = 0; byte < 256; ++byte) {
      std::string_view type = DecodeProcessByte(static_cast<uint8_t>(byte)).supplyType;
      kinds[byte] = type == "SINGLE" || type == "SINGL/DUAL" ? SupplyKind::Single
                    : type == "DUAL" || type == "DUAL/SINGL" ? SupplyKind::Dual
                                                             : SupplyKind::Unknown;
    }
    return kinds;
  }();
  return kKinds[processByte];
}

}  // namespace tessavar::database
