#pragma once
// The three-item vertical menu of the MAIN MENU and the DATA BOOK MENU.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "screen/help.h"
#include "screen/screen.h"

namespace tessavar::screen {

struct MenuGeometry {
  uint8_t firstRow, lastRow, rowStep, itemColumn;
  Rect frame;
  uint8_t middleRow() const { return firstRow + rowStep; }
  // The bar spans the inside of the frame.
  int barColumn() const { return frame.Inner().left; }
  int barWidth() const { return frame.Inner().Width(); }
};

// Both menus sit in one frame, items on rows 10, 13 and 16.
inline constexpr Rect kOptionMenuFrame{.left = 20, .top = 7, .right = 61, .bottom = 20};
inline constexpr MenuGeometry kMainMenuGeometry{
    .firstRow = 10, .lastRow = 16, .rowStep = 3, .itemColumn = 30, .frame = kOptionMenuFrame};
inline constexpr MenuGeometry kDataBookMenuGeometry{
    .firstRow = 10, .lastRow = 16, .rowStep = 3, .itemColumn = 25, .frame = kOptionMenuFrame};

// Draws the frame with its title and the three items; the cursor goes to (1, 1).
void DrawOptionMenu(Screen& s, const MenuGeometry& g, std::string_view title,
                    const std::array<std::string_view, 3>& items);

struct OptionMenuResult {
  enum Kind { Chosen, Exit, Escape, Extra } kind;
  int choice = 0;    // Chosen: 0, 1 or 2
  uint8_t scan = 0;  // Extra: the scan code the using screen added
};

struct OptionMenuKeys {
  HelpTopic helpPage;
  bool acceptsEsc = false;
  // q (or Q) and F10 leave as F3 does: the convention of full-screen
  // programs, for the menu from which the program is left.
  bool quitKeys = false;
  std::initializer_list<uint8_t> extraScans = {};
};

// Moves the bar over the items until a choice is made; currentRow is the
// row of the bar and is kept by the caller.
OptionMenuResult RunOptionMenu(Screen& s, const MenuGeometry& g, uint8_t& currentRow,
                               const OptionMenuKeys& keys);

}  // namespace tessavar::screen
