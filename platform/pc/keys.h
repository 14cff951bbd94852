#pragma once
// PC key codes: a plain key gives its character code; an extended key gives 0
// and then its scan code.
#include <cstdint>

namespace tessavar::platform {

struct KeyPress {
  uint8_t code = 0;  // 0 for an extended key
  uint8_t scan = 0;  // the scan code of an extended key

  static constexpr KeyPress Plain(uint8_t c) { return {c, 0}; }
  static constexpr KeyPress Extended(uint8_t s) { return {0, s}; }
  bool operator==(const KeyPress&) const = default;
};

namespace key {
inline constexpr uint8_t kBackspace = 8;
inline constexpr uint8_t kTab = 9;
inline constexpr uint8_t kEnter = 13;
inline constexpr uint8_t kEsc = 27;
inline constexpr uint8_t kBreak = 3;  // Ctrl-C

// Scan codes of extended keys.
inline constexpr uint8_t kShiftTab = 0x0F;
inline constexpr uint8_t kF1 = 0x3B;
inline constexpr uint8_t kF2 = 0x3C;
inline constexpr uint8_t kF3 = 0x3D;
inline constexpr uint8_t kF4 = 0x3E;
inline constexpr uint8_t kF5 = 0x3F;
inline constexpr uint8_t kF6 = 0x40;
inline constexpr uint8_t kF7 = 0x41;
inline constexpr uint8_t kF8 = 0x42;
inline constexpr uint8_t kF9 = 0x43;
inline constexpr uint8_t kF10 = 0x44;
inline constexpr uint8_t kHome = 0x47;
inline constexpr uint8_t kUp = 0x48;
inline constexpr uint8_t kPgUp = 0x49;
inline constexpr uint8_t kLeft = 0x4B;
inline constexpr uint8_t kRight = 0x4D;
inline constexpr uint8_t kEnd = 0x4F;
inline constexpr uint8_t kDown = 0x50;
inline constexpr uint8_t kPgDn = 0x51;
inline constexpr uint8_t kInsert = 0x52;
inline constexpr uint8_t kDelete = 0x53;
inline constexpr uint8_t kF11 = 0x85;
inline constexpr uint8_t kF12 = 0x86;
}  // namespace key

}  // namespace tessavar::platform
