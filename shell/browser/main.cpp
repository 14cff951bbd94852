// Tessavar in a web page: the program on the browser console, on the
// database the page put in its file system (the demo's five files or the
// user's own in the current folder, or a catalogue database file that the
// page names with --db), found by the terminal program's own lookup.
#include <emscripten.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "answers/screen_answers.h"
#include "catalogue_file/catalogue_loading.h"
#include "database/database_location.h"
#include "finder/own_bound_reader.h"
#include "finder/screen_near_misses.h"
#include "platform/console/browser_console.h"
#include "shell/browser/result_export.h"
#include "shell/browser/selection_link.h"
#include "shell/command_line.h"
#include "shell/program.h"

// The page shows its closing controls once the program has ended.
EM_JS(void, tessavar_ended, (int status), { Module["tessavarPage"].ended(status); });

int main(int argc, char** argv) {
  using namespace tessavar;
  std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  shell::CommandLine line = shell::ParseCommandLine(arguments);
  database::DatabaseLocation location = database::LocateDatabase(line.database);
  auto console = platform::CreateBrowserConsole();
  auto program = std::make_unique<shell::Program>(*console, platform::FileSystem(location.folder));
  program->additions.shown = true;
  program->additions.readBound = finder::ReadOwnBound;
  program->additions.findNearMisses = finder::ScreenNearMisses;
  program->additions.deriveApplication = answers::DeriveForScreens;
  program->additions.alternativesOf = answers::AlternativesForScreens;
  if (!location.catalogueFile.empty())
    program->openCatalogue = [file = location.catalogueFile](auto& db, auto& files, auto& error) {
      return catalogue_file::StartOnCatalogue(file, db, files, error);
    };
  shell::OfferResults(&program->database);
  shell::OfferSelection(&program->selection);
  int status = shell::RunProgram(*program);
  shell::OfferSelection(nullptr);
  shell::OfferResults(nullptr);
  tessavar_ended(status);
  return status;
}
