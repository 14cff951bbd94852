#pragma once
// Clicks and taps on the screen's cells, for the screens that act on them.
#include <optional>

#include "platform/pc/pointer.h"
#include "screen/rect.h"
#include "screen/screen.h"

namespace tessavar::screen {

// The cell pressed when k is a cell press; nullopt for any other key.
std::optional<platform::CellPress> PressedCell(Screen& s, platform::KeyPress k);

// The cell pressed when k is a press inside area.
std::optional<platform::CellPress> PressedCellIn(Screen& s, platform::KeyPress k, const Rect& area);

}  // namespace tessavar::screen
