#include "databook/data_book_menu.h"

#include <optional>

#include "databook/reference_search.h"
#include "databook/result_browser.h"
#include "platform/pc/keys.h"
#include "screen/bars.h"
#include "screen/option_menu.h"
#include "screen/windows.h"

namespace tessavar::databook {
namespace {

constexpr screen::HelpTopic kMenuHelp = screen::HelpTopic::DataBookMenu;

// The screens under the menu: the header, status text 3 and the menu key
// bar whose F4 names this menu; then the browser.
screen::Outcome Browse(screen::Screen& s, database::Database& db,
                       const AlternativesFinder* alternatives) {
  screen::DrawHeader(s);
  screen::ShowStatusText(s, screen::StatusMessage::Results);
  screen::ShowMenuKeyBar(s, "DATABOOK");
  return BrowseResults(s, db, {.alternatives = alternatives});
}

// The chosen item: the browser over every device, or the reference entry
// and the browser over the devices it names. The menu comes back under
// them, also when F3 in the entry ends the program, but not when the
// browser ends it or goes to the MAIN MENU. No outcome when the menu goes on.
std::optional<screen::Outcome> RunItem(screen::Screen& s, database::Database& db, int choice,
                                       const AlternativesFinder* alternatives) {
  screen::ScreenImage image{};
  screen::SaveScreen(s, image);
  std::optional<screen::Outcome> end;
  if (choice != 0) {
    ReferenceKind kind = choice == 1 ? ReferenceKind::Exact : ReferenceKind::Partial;
    ReferenceEntry entry = EnterDeviceReference(s, kind);
    if (entry.end == EntryEnd::Confirmed) {
      SelectByReference(db, entry.text, kind);
      end = Browse(s, db, alternatives);
    } else if (entry.end == EntryEnd::Exit) {
      screen::RestoreScreen(s, image);
      return screen::Outcome::Exit;
    }
  } else {
    SelectAllDevices(db);
    end = Browse(s, db, alternatives);
  }
  if (end && screen::EndsCaller(*end)) return end;
  screen::RestoreScreen(s, image);
  return std::nullopt;
}

}  // namespace

screen::Outcome RunDataBookMenu(screen::Screen& s, database::Database& db,
                                const AlternativesFinder* alternatives) {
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
  for (;;) {
    std::optional<screen::Outcome> end;
    screen::OptionMenuResult result = screen::RunOptionMenu(
        s, g, currentRow,
        {.helpPage = kMenuHelp, .acceptsEsc = true, .extraScans = {platform::key::kF2}});
    switch (result.kind) {
      case screen::OptionMenuResult::Chosen:
        end = RunItem(s, db, result.choice, alternatives);
        break;
      case screen::OptionMenuResult::Exit:  // F3
        end = screen::Outcome::Exit;
        break;
      case screen::OptionMenuResult::Escape:
        end = screen::Outcome::Back;
        break;
      case screen::OptionMenuResult::Extra:  // F2
        end = screen::Outcome::MainMenu;
        break;
    }
    screen::ShowStatusText(s, screen::StatusMessage::Menu);
    screen::ShowKeyBar(s, screen::KeyBar::DataBookMenu);
    if (end) return *end;
  }
}

}  // namespace tessavar::databook
