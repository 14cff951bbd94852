#pragma once
// One device. VELDRIN.DAT holds it as 198 bytes; in memory every byte of
// that record is a 16-bit field at the same offset, so that an index into a
// dictionary of a catalogue database may pass 255. Apart from the name and
// the two packed bytes, every field is an index into a dictionary, or a
// string of indexes into the condition phrases (its length first).
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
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

using RecordField = uint16_t;

// The name the screens show, held in the record itself: at most 11
// characters (code page 437); a longer text is cut to 11.
class ShortName {
 public:
  ShortName() = default;
  ShortName& operator=(std::string_view text) {
    length_ = static_cast<uint8_t>(text.size() < chars_.size() ? text.size() : chars_.size());
    std::copy_n(text.begin(), length_, chars_.begin());
    return *this;
  }
  operator std::string_view() const { return {chars_.data(), length_}; }
  std::string_view View() const { return *this; }
  size_t size() const { return length_; }
  bool operator==(const ShortName& other) const { return View() == other.View(); }

 private:
  std::array<char, kNameLength> chars_{};
  uint8_t length_ = 0;
};

struct DeviceRecord {
  std::array<RecordField, kRecordSize> fields{};
  ShortName name;

  std::string_view DeviceName() const { return name; }
  uint8_t ProcessByte() const { return static_cast<uint8_t>(fields[kProcessByteOffset]); }
  uint8_t PackageByte() const { return static_cast<uint8_t>(fields[kPackageByteOffset]); }
  RecordField Index(int offset) const { return fields[offset]; }
  // A string of at most maxLength fields at offset (its length first); a
  // length above maxLength reads as maxLength.
  std::span<const RecordField> ShortText(int offset, int maxLength) const {
    int length = fields[offset] > maxLength ? maxLength : fields[offset];
    return {fields.data() + offset + 1, static_cast<size_t>(length)};
  }
};

}  // namespace tessavar::database
