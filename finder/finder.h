#pragma once
// The finder on the command line: tessavar find | show | compare. Each runs
// once on the database of a folder, writes to standard output and ends; the
// full screen is never started.
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/exit_status.h"

namespace tessavar::finder {

bool IsFinderCommand(std::string_view word);

// When the program's arguments hold a command word (by default one of the
// finder's) after nothing but the full screen's options (--db DIR, --db=DIR,
// --mono, --color), the command's arguments: the command word, then those
// options, then what followed the command word. Otherwise nothing: the full
// screen.
std::optional<std::vector<std::string>> FinderArguments(
    std::span<const std::string> args, bool (*isCommand)(std::string_view) = IsFinderCommand);

struct FinderStreams {
  std::ostream& out;
  std::ostream& err;
  bool outIsTerminal = false;  // the default format: a table on a terminal, CSV otherwise
  std::istream* in = nullptr;  // standard input, for the criteria "-"; none when nullptr
  size_t width = 0;            // the terminal's columns, which a table fits; 0: no limit
};

// args: the command word and what follows it. Returns the exit status:
// Success when a device passes (or every name was found), Failure when none
// does, Usage on wrong usage or a database that cannot be read. Messages go
// to err as "tessavar: ...".
platform::ExitStatus RunFinder(std::span<const std::string> args, const FinderStreams& streams);

// The same on the standard streams.
int RunFinder(std::span<const std::string> args);

// A command that runs once on the command line: its arguments (the command
// word first) and streams in, its exit status out.
using Runner = platform::ExitStatus (*)(std::span<const std::string> args,
                                        const FinderStreams& streams);
// Runs it on the standard streams (a table fits the terminal's width,
// standard input for the criteria "-"); a write that failed is no success.
int RunOnStandardStreams(std::span<const std::string> args, Runner run);

}  // namespace tessavar::finder
