#include "database/loading.h"
#include "databook/data_book_menu.h"
#include "screen/keyboard_cursor.h"
#include "screen/windows.h"
#include "selection/selection_screens.h"
#include "shell/intro_text.h"
#include "shell/main_menu.h"
#include "shell/program.h"
#include "shell/title_screen.h"

namespace tessavar::shell {
namespace {

constexpr const char* kClosingText[] = {
    "                  Thank you for using ",
    "     Halvorn Tessavar",
    "",
    "",
    "     Some mistakes could have slipped into the database, ",
    "     Please consult the Data Book for more information.",
    "",
    "",
};

void StartUp(Program& p) {
  p.SavedTextMode = p.platform.text.TextMode();
  ShowTitleScreen(p);
  p.GoToCustomer = false;
  database::LoadDatabase(p.platform, p.database);
  if (p.GraphicsTitle) CloseTitleScreen(p);
  screen::HideCursor(p.screen);
  screen::DetectDisplay(p.screen);
  ShowIntroText(p.screen);
  screen::WaitForKey(p.screen);
}

void MainLoop(Program& p) {
  for (;;) {
    p.ExitRequested = false;
    MainMenuChoice choice = RunMainMenu(p.screen, p.GoToCustomer);
    switch (choice) {
      case MainMenuChoice::Standard:
        selection::StandardSelectionScreen(p.screen, p.database, p.selection, p.GoToCustomer,
                                           p.ExitRequested);
        break;
      case MainMenuChoice::Customer:
        selection::CustomerSelectionScreen(p.screen, p.database, p.selection, p.ExitRequested);
        break;
      case MainMenuChoice::DataBook:
        databook::RunDataBookMenu(p.screen, p.database, p.ExitRequested);
        break;
      case MainMenuChoice::Leave:
        p.ExitRequested = true;
        break;
    }
    if (p.ExitRequested) return;
  }
}

void ExitSequence(Program& p) {
  screen::SetCursorShape(
      p.screen, p.screen.colourDisplay ? platform::Adapter::Colour : platform::Adapter::Monochrome);
  p.platform.text.SetTextMode(p.SavedTextMode);
  screen::ClearWindow(p.screen, platform::TextColour::Black);
  for (const char* line : kClosingText) p.platform.text.WriteLn(line);
}

}  // namespace

int RunProgram(Program& p) {
  try {
    // The program refuses to run without its memory and files: a failure,
    // with the check's lines left in the terminal.
    if (!database::PreloadCheck(p.platform)) {
      p.platform.Close(true);
      return 1;
    }
    StartUp(p);
    MainLoop(p);
    ExitSequence(p);
    p.platform.Close(true);
    return 0;
  } catch (const platform::ConsoleClosed& closed) {
    p.platform.Close(false);
    return closed.exitStatus;
  }
}

}  // namespace tessavar::shell
