/*
 * Draws the MAIN MENU afresh on each call and turns the item picked into a MainMenuChoice, which
 * MainLoop uses to run the matching screen.
 */
#include "shell/main_menu.h"

#include "screen/bars.h"
#include "screen/option_menu.h"
#include "screen/windows.h"

namespace tessavar::shell {

MainMenuChoice RunMainMenu(screen::Screen& s) {
  s.FullWindow();
  screen::ClearWindow(s, platform::TextColour::Black);
  screen::DrawHeader(s);
  screen::ShowStatusText(s, screen::StatusMessage::Menu);
  screen::ShowKeyBar(s, screen::KeyBar::HelpExit);
  const auto& g = screen::kMainMenuGeometry;
  screen::DrawOptionMenu(s, g, "MAIN MENU",
                         {"STANDARD SELECTION", "CUSTOMER SELECTION", "DATA BOOK"});
  uint8_t row = g.firstRow;
  auto result =
      screen::RunOptionMenu(s, g, row, {.helpPage = screen::HelpTopic::MainMenu, .quitKeys = true});
  // Any ending other than a picked item counts as leaving, and result.choice is not read then.
  if (result.kind != screen::OptionMenuResult::Chosen) return MainMenuChoice::Leave;
  // Must keep the order of the labels drawn above, since the choice indexes it: 1 is CUSTOMER
  // SELECTION.
  constexpr MainMenuChoice kItems[] = {MainMenuChoice::Standard, MainMenuChoice::Customer,
                                       MainMenuChoice::DataBook};
  return kItems[result.choice];
}

}  // namespace tessavar::shell
