#include "finder/finder.h"

#include <unistd.h>

#include <iostream>
#include <vector>

#include "finder/database_folder.h"
#include "finder/find_command.h"
#include "finder/help_text.h"
#include "finder/options.h"
#include "finder/sheet_commands.h"

namespace tessavar::finder {

using platform::ExitCode;
using platform::ExitStatus;

bool IsFinderCommand(std::string_view word) {
  return CommandOf(word).has_value();
}

ExitStatus RunFinder(std::span<const std::string> args, const FinderStreams& streams) {
  std::ostream& err = streams.err;
  std::optional<Command> command = args.empty() ? std::nullopt : CommandOf(args.front());
  if (!command) {
    err << "tessavar: expected a command: find, show or compare\n";
    return ExitStatus::Usage;
  }
  OptionsReading r = ReadOptions(*command, args.subspan(1));
  if (!r.error.empty()) {
    err << "tessavar: " << r.error << '\n';
    return ExitStatus::Usage;
  }
  const Options& options = r.options;
  if (options.help) {
    streams.out << HelpText(*command);
    return ExitStatus::Success;
  }
  if (*command != Command::Find && options.words.empty()) {
    err << "tessavar: " << CommandName(*command) << " needs at least one device name; see tessavar "
        << CommandName(*command) << " --help\n";
    return ExitStatus::Usage;
  }
  DatabaseReading db = OpenCommandDatabase(options.db);
  if (!db.error.empty()) {
    err << "tessavar: " << db.error << '\n';
    return ExitStatus::Usage;
  }
  Format defaultFormat = streams.outIsTerminal ? Format::Table : Format::Csv;
  Format format = options.format.value_or(defaultFormat);
  Outcome outcome;
  switch (*command) {
    case Command::Find:
      outcome = RunFind(options, *db.database, format, streams.out, err);
      break;
    case Command::Show:
      outcome = RunShow(options, *db.database, streams.out);
      break;
    case Command::Compare:
      outcome =
          RunCompare(options, *db.database, options.format.value_or(Format::Table), streams.out);
      break;
  }
  if (!outcome.error.empty()) err << "tessavar: " << outcome.error << '\n';
  streams.out.flush();
  return outcome.status;
}

int RunFinder(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::ios::sync_with_stdio(false);
  FinderStreams streams{std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1};
  ExitStatus status = RunFinder(args, streams);
  std::cout.flush();
  // A write that failed (a full disk, a closed pipe) is no success.
  if (!std::cout) {
    std::cerr << "tessavar: could not write the output\n";
    return ExitCode(ExitStatus::Usage);
  }
  return ExitCode(status);
}

}  // namespace tessavar::finder
