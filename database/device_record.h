#pragma once
// One device: 198 bytes, the same in VELDRIN.DAT and in memory. Apart from
// the name and two packed bytes, every field is a one-byte index into a
// dictionary, or a string of indexes into the condition phrases.
#include <array>
#include <cstdint>
#include <string_view>

namespace tessavar::database {

inline constexpr int kRecordSize = 198;
inline constexpr int kNameLength = 11;

// Offsets of the fields that are not plain index bytes.
inline constexpr int kNameOffset = 0;
inline constexpr int kProcessByteOffset = 12;
inline constexpr int kPackageByteOffset = 13;
// The two index bytes of VccDual.
inline constexpr int kDualMinimumOffset = 15;
inline constexpr int kDualMaximumOffset = 17;

struct DeviceRecord {
  std::array<uint8_t, kRecordSize> bytes{};

  // The device name; a length byte above 11 reads as 11.
  std::string_view DeviceName() const { return ShortText(kNameOffset, kNameLength); }
  uint8_t ProcessByte() const { return bytes[kProcessByteOffset]; }
  uint8_t PackageByte() const { return bytes[kPackageByteOffset]; }
  uint8_t Index(int offset) const { return bytes[offset]; }
  // A short text of at most maxLength characters at offset (its length byte
  // first); a length byte above maxLength reads as maxLength.
  std::string_view ShortText(int offset, int maxLength) const {
    int length = bytes[offset] > maxLength ? maxLength : bytes[offset];
    return {reinterpret_cast<const char*>(bytes.data()) + offset + 1, static_cast<size_t>(length)};
  }
};

}  // namespace tessavar::database
