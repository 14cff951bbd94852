// Tessavar in a web page: the program on the browser console, on the
// database the page put in its file system (the demo's five files or the
// user's own, in the current folder, or a catalogue database file that the
// page names with --db), found by the terminal program's own lookup.
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "catalogue_file/catalogue_sqlite.h"
#include "database/database_location.h"
#include "finder/own_bound_reader.h"
#include "platform/console/browser_console.h"
#include "platform/pc/exit_status.h"
#include "shell/browser/result_export.h"
#include "shell/browser/selection_link.h"
#include "shell/command_line.h"
#include "shell/program.h"

// The page shows its closing controls once the program has ended.
EM_JS(void, tessavar_ended, (int status), { Module["tessavarPage"].ended(status); });

namespace {

using tessavar::platform::ExitCode;
using tessavar::platform::ExitStatus;

// The screens read the five files only: a catalogue database is opened
// (its schema version, integrity and rows checked) and then refused with
// what was found, or with what is wrong with it.
int RefuseCatalogue(tessavar::shell::Program& p, const std::filesystem::path& file) {
  auto& t = p.platform.text;
  t.Window(1, 1, tessavar::platform::kColumns, tessavar::platform::kRows);
  t.ClrScr();
  auto opening = tessavar::catalogue_file::OpenCatalogueFile(file);
  if (opening.catalogue) {
    t.WriteLn(file.string() + ": a catalogue database of " +
              std::to_string(opening.catalogue->devices.size()) + " devices.");
    t.WriteLn("THE SCREENS READ ONLY THE FIVE FILES OF A DATABASE ...");
  } else {
    // SQLite's own account of damage may take several lines.
    for (size_t start = 0; start <= opening.error.size();) {
      size_t end = std::min(opening.error.find('\n', start), opening.error.size());
      t.WriteLn(opening.error.substr(start, end - start));
      start = end + 1;
    }
  }
  p.platform.Close(true);
  return ExitCode(ExitStatus::Failure);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tessavar;
  std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  shell::CommandLine line = shell::ParseCommandLine(arguments);
  database::DatabaseLocation location = database::LocateDatabase(line.database);
  auto console = platform::CreateBrowserConsole();
  auto program = std::make_unique<shell::Program>(*console, platform::FileSystem(location.folder));
  program->additions.shown = true;
  program->additions.readBound = finder::ReadOwnBound;
  std::error_code ec;
  if (std::filesystem::is_regular_file(location.folder, ec)) {
    int status = RefuseCatalogue(*program, location.folder);
    tessavar_ended(status);
    return status;
  }
  shell::OfferResults(&program->database);
  shell::OfferSelection(&program->selection);
  int status = shell::RunProgram(*program);
  shell::OfferSelection(nullptr);
  shell::OfferResults(nullptr);
  tessavar_ended(status);
  return status;
}
