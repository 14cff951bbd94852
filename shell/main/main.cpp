// Tessavar: a selection guide for operational amplifiers, on the terminal.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "answers/answers.h"
#include "database/database_location.h"
#include "finder/finder.h"
#include "platform/exit_status.h"
#include "platform/terminal_console.h"
#include "shell/command_line.h"
#include "shell/program.h"

namespace {

std::optional<std::string_view> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tessavar;
  using platform::ExitCode;
  using platform::ExitStatus;
  // A command word runs the finder once on the command line instead.
  if (argc > 1 && finder::IsFinderCommand(argv[1])) return finder::RunFinder(argc, argv);
  if (argc > 1 && answers::IsAnswerCommand(argv[1])) return answers::RunAnswer(argc, argv);
  std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  shell::CommandLine line = shell::ParseCommandLine(arguments);
  switch (line.action) {
    case shell::CommandAction::Help:
      std::fputs(shell::HelpText().c_str(), stdout);
      return ExitCode(ExitStatus::Success);
    case shell::CommandAction::Version:
      std::fputs(shell::VersionText().c_str(), stdout);
      return ExitCode(ExitStatus::Success);
    case shell::CommandAction::UsageError:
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
  shell::Program program(*console, platform::FileSystem(location.folder));
  int status = shell::RunProgram(program);
  // After the start-up check's lines, which the terminal keeps.
  for (const std::string& message : database::LocationMessages(location, "tessavar"))
    std::fprintf(stderr, "%s\n", message.c_str());
  return status;
}
