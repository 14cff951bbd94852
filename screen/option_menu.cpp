/*
 * Paints a framed menu of three items and moves a highlight bar over them until a key or a press
 * on an item ends it. DrawOptionMenu puts up the frame and texts, and RunOptionMenu then works on
 * that picture, repainting only the bar's row. The bar's row lives with the caller and is updated
 * through the reference.
 */
#include "screen/option_menu.h"

#include <algorithm>

#include "platform/pc/keys.h"
#include "screen/bars.h"
#include "screen/cell_press.h"
#include "screen/help.h"
#include "screen/keyboard_cursor.h"
#include "screen/shared_keys.h"
#include "screen/windows.h"

namespace tessavar::screen {

namespace key = platform::key;

void DrawOptionMenu(Screen& s, const MenuGeometry& g, std::string_view title,
                    const std::array<std::string_view, 3>& items) {
  DrawMenuFrame(s, g.frame, title);
  s.Colours(s.scheme.menuItemColour, s.scheme.menuBackground);
  s.WriteAt(g.itemColumn, g.firstRow, items[0]);
  s.WriteAt(g.itemColumn, g.middleRow(), items[1]);
  s.WriteAt(g.itemColumn, g.lastRow, items[2]);
  s.text().GotoXY(1, 1);
}

namespace {

bool IsQuitLetter(platform::KeyPress k) {
  return k.code == 'q' || k.code == 'Q';
}

}  // namespace

OptionMenuResult RunOptionMenu(Screen& s, const MenuGeometry& g, uint8_t& currentRow,
                               const OptionMenuKeys& keys) {
  for (;;) {
    PaintBar(s, g.barColumn(), currentRow, g.barWidth(), BarState::Highlighted, BarScheme::Menu);
    platform::KeyPress k;
    // Extended keys arrive with code 0 and are told apart below by scan code; a plain key the menu
    // has no use for is dropped here.
    do {
      k = ReadWholeKey(s);
    } while (k.code != key::kEnter && k.code != 0 && !(keys.acceptsEsc && k.code == key::kEsc) &&
             !(keys.quitKeys && IsQuitLetter(k)));
    if (keys.quitKeys && (IsQuitLetter(k) || k.scan == key::kF10))
      return {OptionMenuResult::Exit, 0, 0};
    // A press on an item's row inside the frame chooses that item.
    if (auto press = PressedCellIn(s, k, g.frame.Inner());
        press && press->row >= g.firstRow && press->row <= g.lastRow &&
        (press->row - g.firstRow) % g.rowStep == 0) {
      PaintBar(s, g.barColumn(), currentRow, g.barWidth(), BarState::Normal, BarScheme::Menu);
      currentRow = static_cast<uint8_t>(press->row);
      PaintBar(s, g.barColumn(), currentRow, g.barWidth(), BarState::Highlighted, BarScheme::Menu);
      // From here a press takes the same path as Enter.
      k = platform::KeyPress::Plain(key::kEnter);
    }
    if (k.code == key::kEnter) {
      int choice = currentRow == g.firstRow ? 0 : currentRow == g.lastRow ? 2 : 1;
      return {OptionMenuResult::Chosen, choice, 0};
    }
    // Without acceptsEsc the read loop above has already dropped Esc.
    if (k.code == key::kEsc) return {OptionMenuResult::Escape, 0, 0};
    if (Step step = StepOf(k); step != Step::None) {
      // The old row must lose its highlight before currentRow changes; the top of the loop
      // highlights the new one.
      PaintBar(s, g.barColumn(), currentRow, g.barWidth(), BarState::Normal, BarScheme::Menu);
      currentRow =
          static_cast<uint8_t>(Stepped(currentRow, g.firstRow, g.lastRow, step, g.rowStep));
    } else if (k.scan == key::kF1) {
      ShowHelp(s, keys.helpPage);
    } else if (k.scan == key::kF3) {
      return {OptionMenuResult::Exit, 0, 0};
    } else if (std::find(keys.extraScans.begin(), keys.extraScans.end(), k.scan) !=
               keys.extraScans.end()) {
      // Tested last, so a listed scan code that also steps the bar, shows help or exits is not
      // reported as Extra.
      return {OptionMenuResult::Extra, 0, k.scan};
    }
  }
}

}  // namespace tessavar::screen
