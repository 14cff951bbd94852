// Tessavar: a selection guide for operational amplifiers, on the terminal.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "answers/answers.h"
#include "answers/screen_answers.h"
#include "catalogue_file/catalogue_loading.h"
#include "database/database_location.h"
#include "finder/finder.h"
#include "finder/own_bound_reader.h"
#include "finder/screen_near_misses.h"
#include "platform/console/terminal_console.h"
#include "platform/pc/exit_status.h"
#include "plot/plot_command.h"
#include "shell/command_line.h"
#include "shell/program.h"

namespace {

// Keeps unset (nullopt) apart from set but empty, though ChoosesMonochrome treats both alike. The
// view points at the environment's own text, so it holds only while that variable is left
// unchanged.
std::optional<std::string_view> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

// Standard output's text; a write that fails (a full disk, a closed pipe)
// is status 1, not a success.
int WriteOut(const std::string& text) {
  // fputs may only fill the buffer, so the flush is what brings a failed write to light before the
  // status is chosen.
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "tessavar: could not write to standard output\n");
    return tessavar::platform::ExitCode(tessavar::platform::ExitStatus::Failure);
  }
  return tessavar::platform::ExitCode(tessavar::platform::ExitStatus::Success);
}

// Given to FinderArguments as the test for a command word. A word added here also needs its branch
// in main, where whatever is neither a plot nor an answer command goes to the finder.
bool IsCommandWord(std::string_view word) {
  return tessavar::finder::IsFinderCommand(word) || tessavar::plot::IsPlotCommand(word) ||
         tessavar::answers::IsAnswerCommand(word);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tessavar;
  using platform::ExitCode;
  using platform::ExitStatus;
  // With argc 0 there is no program name to skip, and the range is empty instead of starting past
  // its end.
  std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
  // A command word runs that command once on the command line instead.
  if (auto commandArguments = finder::FinderArguments(words, IsCommandWord)) {
    const std::string& word = commandArguments->front();
    if (plot::IsPlotCommand(word)) return plot::RunPlot(*commandArguments);
    if (answers::IsAnswerCommand(word)) return answers::RunAnswer(*commandArguments);
    return finder::RunFinder(*commandArguments);
  }
  // These views point into words, which must stay alive and unchanged while they are used.
  std::vector<std::string_view> arguments(words.begin(), words.end());
  shell::CommandLine line = shell::ParseCommandLine(arguments);
  switch (line.action) {
    case shell::CommandAction::Help:
      return WriteOut(shell::HelpText());
    case shell::CommandAction::Version:
      return WriteOut(shell::VersionText());
    case shell::CommandAction::UsageError:
      // The reason and the usage go to standard error, which keeps them out of redirected output.
      std::fprintf(stderr, "tessavar: %s\n%s", line.error.c_str(), shell::UsageText().c_str());
      return ExitCode(ExitStatus::Usage);
    case shell::CommandAction::Run:
      break;
  }

  database::DatabaseLocation location = database::LocateDatabase(line.database);
  platform::TerminalOptions options;
  options.monochrome = shell::ChoosesMonochrome(line.colour, Variable("NO_COLOR"));
  std::string error;
  auto console = platform::CreateTerminalConsole(error, options);
  if (!console) {
    std::fprintf(stderr, "tessavar: %s\n", error.c_str());
    return ExitCode(ExitStatus::Usage);
  }
  // Declared after the console it works on, so it is destroyed before it.
  shell::Program program(*console, platform::FileSystem(location.folder));
  // Only the visibility follows --classic; the functions below are set either way, so they are
  // there when the additions are switched on during the run.
  program.additions.shown = !line.classic;
  program.additions.readBound = finder::ReadOwnBound;
  program.additions.findNearMisses = finder::ScreenNearMisses;
  program.additions.deriveApplication = answers::DeriveForScreens;
  program.additions.alternativesOf = answers::AlternativesForScreens;
  if (!location.catalogueFile.empty()) {
    // Checked before the title, its rows read while the title shows.
    auto start = std::make_shared<catalogue_file::CatalogueFileStart>();
    // A non-empty begin is what makes RunProgram take the catalogue instead of the classic files.
    // Both functions share start, which carries what the first part opened to the second;
    // RunProgram starts the rows only after begin has succeeded, so the two do not use it at once.
    program.catalogueParts.begin = [file = location.catalogueFile, start](auto& files,
                                                                          auto& error) {
      return catalogue_file::BeginOnCatalogue(file, *start, files, error);
    };
    program.catalogueParts.rows = [start](auto& db, auto& error) {
      // The result is held in a variable because start must be emptied before returning, on
      // failure as well as success.
      const bool loaded = catalogue_file::FinishOnCatalogue(*start, db, error);
      *start = {};  // the file let go once its rows are in
      return loaded;
    };
  }
  // RunProgram closes the console on each path by which it returns, so the messages below are
  // written after the full screen has ended. They do not change the status.
  int status = shell::RunProgram(program);
  // After the start-up check's lines, which the terminal keeps.
  for (const std::string& message : database::LocationMessages(location, "tessavar"))
    std::fprintf(stderr, "%s\n", message.c_str());
  return status;
}
