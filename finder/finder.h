#pragma once
// The finder on the command line: tessavar find | show | compare. Each runs
// once on the database of a folder, writes to standard output and ends; the
// full screen is never started.
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "database/database.h"
#include "platform/exit_status.h"

namespace tessavar::finder {

// Whether the program's first argument is one of the finder's commands.
bool IsFinderCommand(std::string_view word);

struct FinderStreams {
  std::ostream& out;
  std::ostream& err;
  bool outIsTerminal = false;  // the default format: a table on a terminal, CSV otherwise
};

// args: the command word and what follows it. Returns the exit status:
// Success when a device passes (or every name was found), Failure when none
// does, Usage on wrong usage or a database that cannot be read. Messages go
// to err as "tessavar: ...".
platform::ExitStatus RunFinder(std::span<const std::string> args, const FinderStreams& streams);

// The same on the program's arguments (argv[1] is the command word) and the
// standard streams.
int RunFinder(int argc, char** argv);

// A command that runs once on the command line: its arguments (the command
// word first) and streams in, its exit status out.
using Runner = platform::ExitStatus (*)(std::span<const std::string> args,
                                        const FinderStreams& streams);
// Runs it on the program's arguments and the standard streams; a write that
// failed is no success.
int RunOnStandardStreams(int argc, char** argv, Runner run);

// The database the finder reads: the folder of --db, else the shared
// lookup. Null after telling err why it cannot be read (and, when no
// folder was found, where it looked).
std::unique_ptr<database::Database> OpenDatabase(const std::optional<std::string>& folder,
                                                 std::ostream& err);

}  // namespace tessavar::finder
