#include "databook/data_book_menu.h"

#include "databook/reference_search.h"
#include "databook/result_browser.h"
#include "platform/keys.h"
#include "screen/bars.h"
#include "screen/option_menu.h"
#include "screen/windows.h"

namespace tessavar::databook {
namespace {

constexpr screen::HelpTopic kMenuHelp = screen::HelpTopic::DataBookMenu;

// The screens under the menu: the header, status text 3 and the menu key
// bar whose F4 names this menu; then the browser.
void Browse(screen::Screen& s, database::Database& db, bool& exitRequested, bool& leaveToMainMenu) {
  screen::DrawHeader(s);
  screen::ShowStatusText(s, screen::StatusMessage::Results);
  screen::ShowMenuKeyBar(s, "DATABOOK");
  BrowseResults(s, db, exitRequested, leaveToMainMenu);
}

}  // namespace

void RunDataBookMenu(screen::Screen& s, database::Database& db, bool& exitRequested) {
  const screen::MenuGeometry& g = screen::kDataBookMenuGeometry;
  s.FullWindow();
  screen::ClearWindow(s, platform::TextColour::Black);
  screen::DrawHeader(s);
  screen::ShowStatusText(s, screen::StatusMessage::Menu);
  screen::ShowKeyBar(s, screen::KeyBar::DataBookMenu);
  screen::DrawOptionMenu(
      s, g, "DATA BOOK MENU",
      {"DISPLAY ALL DEVICES", "DEVICE REFERENCE SEARCH", "PARTIAL DEVICE REFERENCE SEARCH"});
  uint8_t currentRow = g.firstRow;
  screen::ScreenImage image{};
  for (;;) {
    bool leaveToMainMenu = false;
    screen::OptionMenuResult result = screen::RunOptionMenu(
        s, g, currentRow,
        {.helpPage = kMenuHelp, .acceptsEsc = true, .extraScans = {platform::key::kF2}});
    switch (result.kind) {
      case screen::OptionMenuResult::Chosen:
        screen::SaveScreen(s, image);
        if (result.choice == 0) {
          SelectAllDevices(db);
          Browse(s, db, exitRequested, leaveToMainMenu);
        } else {
          ReferenceKind kind = result.choice == 1 ? ReferenceKind::Exact : ReferenceKind::Partial;
          ReferenceEntry entry = EnterDeviceReference(s, kind, exitRequested);
          if (entry.confirmed && !exitRequested) {
            SelectByReference(db, entry.text, kind);
            Browse(s, db, exitRequested, leaveToMainMenu);
          }
        }
        break;
      case screen::OptionMenuResult::Exit:  // F3
        exitRequested = true;
        leaveToMainMenu = true;
        break;
      case screen::OptionMenuResult::Escape:
      case screen::OptionMenuResult::Extra:  // F2
        leaveToMainMenu = true;
        break;
    }
    if (!leaveToMainMenu) screen::RestoreScreen(s, image);
    screen::ShowStatusText(s, screen::StatusMessage::Menu);
    screen::ShowKeyBar(s, screen::KeyBar::DataBookMenu);
    if (leaveToMainMenu || exitRequested) return;
  }
}

}  // namespace tessavar::databook
