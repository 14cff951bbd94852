#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "database/loading.h"
#include "databook/data_book_menu.h"
#include "platform/pc/exit_status.h"
#include "screen/keyboard_cursor.h"
#include "screen/windows.h"
#include "selection/selection_screens.h"
#include "shell/background_reading.h"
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

// Why a catalogue database was refused, in the terminal: its name, then
// what is wrong, on lines of their own.
void WriteOpeningError(Program& p, std::string_view error) {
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
}

// A catalogue database is checked before anything is shown, as the classic
// files are: refused, it leaves its reason in the terminal. Opened whole,
// it is read here; in two parts, only its first.
bool OpenCatalogue(Program& p) {
  std::string error;
  if (p.catalogueParts.begin ? p.catalogueParts.begin(p.platform.files, error)
                             : p.openCatalogue(p.database, p.platform.files, error))
    return true;
  WriteOpeningError(p, error);
  return false;
}

// The database loaded while the title shows: the classic files, or the
// rest of a catalogue begun before, whose reading started with the title.
// Refused, the title is taken down and the reason written: false.
bool StartUp(Program& p, BackgroundReading* rows) {
  p.savedTextMode = p.platform.text.TextMode();
  const uint8_t attribute = p.platform.text.TextAttr();
  ShowTitleScreen(p);
  std::string error;
  bool loaded = true;
  if (rows)
    loaded = rows->Join(p.database, error);
  else if (!p.openCatalogue)
    database::LoadDatabase(p.platform, p.database);
  if (p.graphicsTitle) CloseTitleScreen(p);
  if (!loaded) {
    // In the colours the program started with, as a refusal before the
    // title is written.
    p.platform.text.SetTextAttr(attribute);
    WriteOpeningError(p, error);
    return false;
  }
  screen::HideCursor(p.screen);
  screen::DetectDisplay(p.screen);
  ShowIntroText(p.screen);
  screen::WaitForKey(p.screen);
  return true;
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
  auto failed = [&] {
    p.platform.Close(true);
    return platform::ExitCode(platform::ExitStatus::Failure);
  };
  try {
    const bool catalogue = p.catalogueParts.begin || p.openCatalogue;
    // The program refuses to run without its memory and files: a failure,
    // with the check's lines left in the terminal.
    if (!PreloadCheck(p.platform, !catalogue) || (catalogue && !OpenCatalogue(p))) return failed();
    // The rows of a catalogue begun, read from here while the title shows;
    // whatever ends the run early waits for them as it leaves this block.
    std::optional<BackgroundReading> rows;
    if (p.catalogueParts.begin) rows.emplace(p.catalogueParts.rows);
    if (!StartUp(p, rows ? &*rows : nullptr)) return failed();
    rows.reset();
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
