#include "screen/option_menu.h"

#include <algorithm>

#include "platform/keys.h"
#include "screen/bars.h"
#include "screen/help.h"
#include "screen/windows.h"

namespace tessavar::screen {

namespace key = platform::key;

void DrawOptionMenu(Screen& s, const MenuGeometry& g, std::string_view title,
                    const std::array<std::string_view, 3>& items) {
  DrawMenuFrame(s, g.frame, title);
  s.Colours(s.scheme.MenuItemColour, s.scheme.MenuBackground);
  s.WriteAt(g.itemColumn, g.firstRow, items[0]);
  s.WriteAt(g.itemColumn, g.middleRow(), items[1]);
  s.WriteAt(g.itemColumn, g.lastRow, items[2]);
  s.text().GotoXY(1, 1);
}

OptionMenuResult RunOptionMenu(Screen& s, const MenuGeometry& g, uint8_t& currentRow,
                               const OptionMenuKeys& keys) {
  auto& kb = s.keyboard();
  for (;;) {
    PaintBar(s, g.barColumn(), currentRow, g.barWidth(), BarState::Highlighted, BarScheme::Menu);
    uint8_t code;
    do {
      code = kb.ReadKey();
    } while (code != key::kEnter && code != 0 && !(keys.acceptsEsc && code == key::kEsc));
    if (code == key::kEnter) {
      int choice = currentRow == g.firstRow ? 0 : currentRow == g.lastRow ? 2 : 1;
      return {OptionMenuResult::Chosen, choice, 0};
    }
    if (code == key::kEsc) return {OptionMenuResult::Escape, 0, 0};
    uint8_t scan = kb.ReadKey();
    switch (scan) {
      case key::kDown:
      case key::kRight:
      case key::kPgDn:
      case key::kF7:
        PaintBar(s, g.barColumn(), currentRow, g.barWidth(), BarState::Normal, BarScheme::Menu);
        currentRow = currentRow == g.lastRow ? g.firstRow : currentRow + g.rowStep;
        break;
      case key::kUp:
      case key::kLeft:
      case key::kPgUp:
      case key::kF8:
        PaintBar(s, g.barColumn(), currentRow, g.barWidth(), BarState::Normal, BarScheme::Menu);
        currentRow = currentRow == g.firstRow ? g.lastRow : currentRow - g.rowStep;
        break;
      case key::kF1:
        ShowHelp(s, keys.helpPage);
        break;
      case key::kF3:
        return {OptionMenuResult::Exit, 0, 0};
      default:
        if (std::find(keys.extraScans.begin(), keys.extraScans.end(), scan) !=
            keys.extraScans.end())
          return {OptionMenuResult::Extra, 0, scan};
        break;
    }
  }
}

}  // namespace tessavar::screen
