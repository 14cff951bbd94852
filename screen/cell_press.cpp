/*
 * Tells which screen cell a click or tap hit: the key code only signals a press, and the position
 * is then fetched from the keyboard.
 */
#include "screen/cell_press.h"

namespace tessavar::screen {

std::optional<platform::CellPress> PressedCell(Screen& s, platform::KeyPress k) {
  if (k != platform::kCellPressKey) return std::nullopt;
  return s.keyboard().LastCellPress();
}

std::optional<platform::CellPress> PressedCellIn(Screen& s, platform::KeyPress k,
                                                 const Rect& area) {
  auto press = PressedCell(s, k);
  if (!press || !area.Contains(press->column, press->row)) return std::nullopt;
  return press;
}

}  // namespace tessavar::screen
