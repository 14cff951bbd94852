#pragma once
// A press of a pointer (a mouse click or a tap) on a cell of the text page.
// It reaches the program as an extended key of its own scan code, so that a
// wait for any key passes on it and a screen that has no use for it ignores
// it as it ignores any other key; a screen that has a use asks the keyboard
// where the press was.
#include <cstdint>
#include <optional>

#include "platform/pc/keys.h"

namespace tessavar::platform {

struct CellPress {
  int column = 1;  // 1-80
  int row = 1;     // 1-25
  bool operator==(const CellPress&) const = default;
};

namespace key {
// Outside the scan codes of a PC keyboard.
inline constexpr uint8_t kCellPress = 0xF0;
}  // namespace key

inline constexpr KeyPress kCellPressKey = KeyPress::Extended(key::kCellPress);

}  // namespace tessavar::platform
