#include "finder/finder.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <vector>

#include "database/database_location.h"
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

std::unique_ptr<database::Database> OpenDatabase(const std::optional<std::string>& folder,
                                                 std::ostream& err) {
  // The same folder the full screen would read.
  std::optional<std::filesystem::path> named;
  if (folder) named = *folder;
  database::DatabaseLocation location = database::LocateDatabase(named);
  DatabaseReading db = ReadDatabaseFolder(location.folder.string());
  if (!db.error.empty()) {
    err << "tessavar: " << db.error << '\n';
    // Where it looked, when no folder was named.
    if (location.source == database::LocationSource::NotFound)
      for (const std::string& line : database::LocationMessages(location, "tessavar"))
        err << line << '\n';
    return nullptr;
  }
  return std::move(db.database);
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
  std::unique_ptr<database::Database> db = OpenDatabase(options.db, err);
  if (!db) return ExitStatus::Usage;
  Format defaultFormat = streams.outIsTerminal ? Format::Table : Format::Csv;
  Format format = options.format.value_or(defaultFormat);
  Outcome outcome;
  switch (*command) {
    case Command::Find:
      outcome = RunFind(options, *db, format, streams.out, err);
      break;
    case Command::Show:
      outcome = RunShow(options, *db, streams.out);
      break;
    case Command::Compare:
      outcome = RunCompare(options, *db, options.format.value_or(Format::Table), streams.out);
      break;
  }
  if (!outcome.error.empty()) err << "tessavar: " << outcome.error << '\n';
  streams.out.flush();
  return outcome.status;
}

int RunFinder(int argc, char** argv) {
  return RunOnStandardStreams(argc, argv, RunFinder);
}

int RunOnStandardStreams(int argc, char** argv, Runner run) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::ios::sync_with_stdio(false);
  FinderStreams streams{std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1};
  ExitStatus status = run(args, streams);
  std::cout.flush();
  // A write that failed (a full disk, a closed pipe) is no success.
  if (!std::cout) {
    std::cerr << "tessavar: could not write the output\n";
    return ExitCode(ExitStatus::Usage);
  }
  return ExitCode(status);
}

}  // namespace tessavar::finder
