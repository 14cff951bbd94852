/*
 * Turns the program's arguments into one run of find, show or compare and its exit status.
 * FinderArguments decides whether there is a command at all and moves its word to the front, the
 * form RunFinder relies on. RunFinder settles what needs no database (wrong usage, help, names,
 * criteria files) before it opens one, then hands over to the command's own function.
 * RunOnStandardStreams supplies the real streams and has the last word on the exit status.
 */
#include "finder/finder.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <iostream>
#include <vector>

#include "finder/criteria_file.h"
#include "finder/database_folder.h"
#include "finder/fields.h"
#include "finder/find_command.h"
#include "finder/help_text.h"
#include "finder/options.h"
#include "finder/sheet_commands.h"
#include "platform/text/shown_text.h"

namespace tessavar::finder {

using platform::ExitCode;
using platform::ExitStatus;

bool IsFinderCommand(std::string_view word) {
  return CommandOf(word).has_value();
}

std::optional<std::vector<std::string>> FinderArguments(std::span<const std::string> args,
                                                        bool (*isCommand)(std::string_view)) {
  std::vector<std::string> screenOptions;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // Tested before the options, while the value of --db is stepped over below, so a folder called
    // find is not taken for the command: "--mono --db find show X" becomes "show --mono --db find
    // X".
    if (isCommand(word)) {
      std::vector<std::string> finder{word};
      finder.insert(finder.end(), screenOptions.begin(), screenOptions.end());
      finder.insert(finder.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      return finder;
    }
    // A --db with nothing after it matches neither branch and ends the search with no command.
    if (word == "--db" && i + 1 < args.size()) {
      screenOptions.push_back(word);
      screenOptions.push_back(args[++i]);
    } else if (word.starts_with("--db=") || word == "--mono" || word == "--color") {
      screenOptions.push_back(word);
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

ExitStatus RunFinder(std::span<const std::string> args, const FinderStreams& streams) {
  std::ostream& err = streams.err;
  // An empty span has no front, and subspan(1) below needs the command word to be there.
  std::optional<Command> command = args.empty() ? std::nullopt : CommandOf(args.front());
  if (!command) {
    err << "tessavar: expected a command: find, show or compare\n";
    return ExitStatus::Usage;
  }
  OptionsReading r = ReadOptions(*command, args.subspan(1));
  if (!r.error.empty()) {
    err << "tessavar: " << platform::ShownText(r.error) << '\n';
    return ExitStatus::Usage;
  }
  Options& options = r.options;
  // Answered before the check for device names, so that show --help works without one.
  if (options.help) {
    streams.out << HelpText(*command);
    return ExitStatus::Success;
  }
  if (options.names) {
    for (const Field& f : Fields()) streams.out << f.name << '\n';
    return ExitStatus::Success;
  }
  if (*command != Command::Find && options.words.empty()) {
    err << "tessavar: " << CommandName(*command) << " needs at least one device name; see tessavar "
        << CommandName(*command) << " --help\n";
    return ExitStatus::Usage;
  }
  if (*command == Command::Find) {
    CriteriaWords criteria = ExpandCriteriaFiles(options.words, streams.in);
    if (!criteria.error.empty()) {
      err << "tessavar: " << platform::ShownText(criteria.error) << '\n';
      return ExitStatus::Usage;
    }
    options.words = std::move(criteria.words);
  }
  DatabaseReading db = OpenCommandDatabase(options.db);
  if (!db.error.empty()) {
    err << "tessavar: " << db.error << '\n';
    return ExitStatus::Usage;
  }
  // Only find follows the terminal here; compare stays a table in a pipe too unless --format says
  // otherwise.
  Format defaultFormat = streams.outIsTerminal ? Format::Table : Format::Csv;
  Format format = options.format.value_or(defaultFormat);
  Outcome outcome;
  switch (*command) {
    case Command::Find:
      outcome = RunFind(options, *db.database, format, streams.out, err, streams.width);
      break;
    case Command::Show:
      outcome = RunShow(options, *db.database, streams.out);
      break;
    case Command::Compare:
      outcome =
          RunCompare(options, *db.database, options.format.value_or(Format::Table), streams.out);
      break;
  }
  // Messages quote what was typed and what the files hold: shown escaped.
  if (!outcome.error.empty()) err << "tessavar: " << platform::ShownText(outcome.error) << '\n';
  streams.out.flush();
  return outcome.status;
}

int RunFinder(std::span<const std::string> args) {
  // The parameter type Runner picks the overload that takes streams, not this one.
  return RunOnStandardStreams(args, RunFinder);
}

int RunOnStandardStreams(std::span<const std::string> args, Runner run) {
  // Has to come before any input or output on the standard streams to take effect portably.
  std::ios::sync_with_stdio(false);
  FinderStreams streams{std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1, &std::cin};
  // A table on a terminal fits its width.
  winsize size{};
  // If the size cannot be read, width stays 0 and the table is not narrowed.
  if (streams.outIsTerminal && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0)
    streams.width = size.ws_col;
  ExitStatus status = run(args, streams);
  // Flushed before the test below, since a failure may show only once the buffer is sent.
  std::cout.flush();
  // A write that failed (a full disk, a closed pipe) is no success.
  if (!std::cout) {
    std::cerr << "tessavar: could not write the output\n";
    return ExitCode(ExitStatus::Usage);
  }
  return ExitCode(status);
}

}  // namespace tessavar::finder
