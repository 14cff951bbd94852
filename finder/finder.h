#pragma once
// The finder on the command line: tessavar find | show | compare. Each runs
// once on the database of a folder, writes to standard output and ends; the
// full screen is never started.
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessavar::finder {

// When the program's arguments hold one of the finder's command words after
// nothing but the full screen's options (--db DIR, --db=DIR, --mono,
// --color), the finder's arguments: the command word, then those options,
// then what followed the command word. Otherwise nothing: the full screen.
std::optional<std::vector<std::string>> FinderArguments(std::span<const std::string> args);

struct FinderStreams {
  std::ostream& out;
  std::ostream& err;
  bool outIsTerminal = false;  // the default format: a table on a terminal, CSV otherwise
  std::istream* in = nullptr;  // standard input, for the criteria "-"; none when nullptr
  size_t width = 0;            // the terminal's columns, which a table fits; 0: no limit
};

// args: the command word and what follows it. Returns the exit status: 0
// when a device passes (or every name was found), 1 when none does, 2 on
// wrong usage or a database that cannot be read. Messages go to err as
// "tessavar: ...".
int RunFinder(std::span<const std::string> args, const FinderStreams& streams);

// The same on the standard streams.
int RunFinder(std::span<const std::string> args);

}  // namespace tessavar::finder
