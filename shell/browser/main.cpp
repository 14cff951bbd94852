// Tessavar in a web page: the program on the browser console, on the files
// the page put in the current folder (the demo database or the user's own).
#include <emscripten.h>

#include <memory>

#include "finder/own_bound_reader.h"
#include "finder/screen_near_misses.h"
#include "platform/console/browser_console.h"
#include "shell/browser/result_export.h"
#include "shell/browser/selection_link.h"
#include "shell/program.h"

// The page shows its closing controls once the program has ended.
EM_JS(void, tessavar_ended, (int status), { Module["tessavarPage"].ended(status); });

int main() {
  auto console = tessavar::platform::CreateBrowserConsole();
  auto program =
      std::make_unique<tessavar::shell::Program>(*console, tessavar::platform::FileSystem("."));
  program->additions.shown = true;
  program->additions.readBound = tessavar::finder::ReadOwnBound;
  program->additions.findNearMisses = tessavar::finder::ScreenNearMisses;
  tessavar::shell::OfferResults(&program->database);
  tessavar::shell::OfferSelection(&program->selection);
  int status = tessavar::shell::RunProgram(*program);
  tessavar::shell::OfferSelection(nullptr);
  tessavar::shell::OfferResults(nullptr);
  tessavar_ended(status);
  return status;
}
