#include "database/loading.h"
#include "databook/data_book_menu.h"
#include "platform/pc/exit_status.h"
#include "screen/keyboard_cursor.h"
#include "screen/windows.h"
#include "selection/selection_screens.h"
#include "shell/intro_text.h"
#include "shell/main_menu.h"
#include "shell/program.h"
#include "shell/startup_check.h"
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

// A catalogue database is read whole before anything is shown, as the
// classic files are checked: refused, it leaves its reason in the terminal.
bool OpenCatalogue(Program& p) {
  std::string error;
  if (p.openCatalogue(p.database, p.platform.files, error)) return true;
  auto& t = p.platform.text;
  t.Window(1, 1, platform::kColumns, platform::kRows);
  t.ClrScr();
  std::string_view rest = error;
  for (bool first = true; first || !rest.empty(); first = false) {
    size_t end = rest.find('\n');
    std::string line(rest.substr(0, end));
    t.WriteLn(first ? "ERROR WHILE OPENING " + line : line);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return false;
}

void StartUp(Program& p) {
  p.savedTextMode = p.platform.text.TextMode();
  ShowTitleScreen(p);
  if (!p.openCatalogue) database::LoadDatabase(p.platform, p.database);
  if (p.graphicsTitle) CloseTitleScreen(p);
  screen::HideCursor(p.screen);
  screen::DetectDisplay(p.screen);
  ShowIntroText(p.screen);
  screen::WaitForKey(p.screen);
}

screen::Outcome RunChoice(Program& p, MainMenuChoice choice) {
  switch (choice) {
    case MainMenuChoice::Standard:
      return selection::StandardSelectionScreen(p.screen, p.database, p.selection, p.additions);
    case MainMenuChoice::Customer:
      return selection::CustomerSelectionScreen(p.screen, p.database, p.selection, p.additions);
    case MainMenuChoice::DataBook:
      return databook::RunDataBookMenu(
          p.screen, p.database,
          p.additions.shown && p.additions.alternativesOf ? &p.additions.alternativesOf : nullptr);
    case MainMenuChoice::Leave:
      break;
  }
  return screen::Outcome::Exit;
}

// C on the STANDARD SELECTION goes straight on to the CUSTOMER SELECTION,
// without the MAIN MENU drawn between them.
void MainLoop(Program& p) {
  for (MainMenuChoice choice = RunMainMenu(p.screen);;) {
    screen::Outcome outcome = RunChoice(p, choice);
    if (outcome == screen::Outcome::Exit) return;
    choice =
        outcome == screen::Outcome::Customer ? MainMenuChoice::Customer : RunMainMenu(p.screen);
  }
}

void ExitSequence(Program& p) {
  screen::SetCursorShape(
      p.screen, p.screen.colourDisplay ? platform::Adapter::Colour : platform::Adapter::Monochrome);
  p.platform.text.SetTextMode(p.savedTextMode);
  screen::ClearWindow(p.screen, platform::TextColour::Black);
  for (const char* line : kClosingText) p.platform.text.WriteLn(line);
}

}  // namespace

int RunProgram(Program& p) {
  try {
    // The program refuses to run without its memory and files: a failure,
    // with the check's lines left in the terminal.
    if (!PreloadCheck(p.platform, !p.openCatalogue) || (p.openCatalogue && !OpenCatalogue(p))) {
      p.platform.Close(true);
      return platform::ExitCode(platform::ExitStatus::Failure);
    }
    StartUp(p);
    MainLoop(p);
    ExitSequence(p);
    p.platform.Close(true);
    return platform::ExitCode(platform::ExitStatus::Success);
  } catch (const platform::ConsoleClosed& closed) {
    p.platform.Close(false);
    return closed.exitStatus;
  }
}

}  // namespace tessavar::shell
