#include "finder/finder.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <vector>

#include "database/database_location.h"
#include "finder/criteria_file.h"
#include "finder/database_folder.h"
#include "finder/fields.h"
#include "finder/find_command.h"
#include "finder/help_text.h"
#include "finder/options.h"
#include "finder/sheet_commands.h"
#include "platform/shown_text.h"

namespace tessavar::finder {

std::optional<std::vector<std::string>> FinderArguments(std::span<const std::string> args) {
  std::vector<std::string> screenOptions;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (CommandOf(word)) {
      std::vector<std::string> finder{word};
      finder.insert(finder.end(), screenOptions.begin(), screenOptions.end());
      finder.insert(finder.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      return finder;
    }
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

int RunFinder(std::span<const std::string> args, const FinderStreams& streams) {
  std::ostream& err = streams.err;
  std::optional<Command> command = args.empty() ? std::nullopt : CommandOf(args.front());
  if (!command) {
    err << "tessavar: expected a command: find, show or compare\n";
    return 2;
  }
  OptionsReading r = ReadOptions(*command, args.subspan(1));
  if (!r.error.empty()) {
    err << "tessavar: " << platform::ShownText(r.error) << '\n';
    return 2;
  }
  Options& options = r.options;
  if (options.help) {
    streams.out << HelpText(*command);
    return 0;
  }
  if (options.names) {
    for (const Field& f : Fields()) streams.out << f.name << '\n';
    return 0;
  }
  if (*command != Command::Find && options.words.empty()) {
    err << "tessavar: " << CommandName(*command) << " needs at least one device name; see tessavar "
        << CommandName(*command) << " --help\n";
    return 2;
  }
  if (*command == Command::Find) {
    CriteriaWords criteria = ExpandCriteriaFiles(options.words, streams.in);
    if (!criteria.error.empty()) {
      err << "tessavar: " << platform::ShownText(criteria.error) << '\n';
      return 2;
    }
    options.words = std::move(criteria.words);
  }
  // The same folder the full screen would read.
  std::optional<std::filesystem::path> named;
  if (options.db) named = *options.db;
  database::DatabaseLocation location = database::LocateDatabase(named);
  DatabaseReading db = ReadDatabaseFolder(location.folder.string());
  if (!db.error.empty()) {
    err << "tessavar: " << db.error << '\n';
    // Where it looked, when no folder was named.
    if (location.source == database::LocationSource::NotFound)
      for (const std::string& line : database::LocationMessages(location, "tessavar"))
        err << line << '\n';
    return 2;
  }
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
  std::ios::sync_with_stdio(false);
  FinderStreams streams{std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1, &std::cin};
  // A table on a terminal fits its width.
  winsize size{};
  if (streams.outIsTerminal && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0)
    streams.width = size.ws_col;
  int status = RunFinder(args, streams);
  std::cout.flush();
  // A write that failed (a full disk, a closed pipe) is no success.
  if (!std::cout) {
    std::cerr << "tessavar: could not write the output\n";
    return 2;
  }
  return status;
}

}  // namespace tessavar::finder
