#pragma once
// The command line of the three commands: the command word, its words
// (criteria or device names) and its options.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "finder/listing.h"

namespace tessavar::finder {

enum class Command : uint8_t { Find, Show, Compare };

struct Options {
  Command command = Command::Find;
  bool help = false;
  bool names = false;  // --names: every name of a field, one a line (for shell completion)
  std::vector<std::string> words;    // criteria of find, names of show and compare
  std::vector<std::string> choices;  // --choice, in order
  std::optional<std::string> selection;
  std::optional<int> near;
  std::optional<Format> format;
  std::optional<std::string> columns;
  std::optional<std::string> sort;
  std::optional<size_t> limit;
  std::optional<std::string> db;  // --db; otherwise the shared lookup
};

// The command of a word ("find", "show", "compare").
std::optional<Command> CommandOf(std::string_view word);
std::string_view CommandName(Command command);

struct OptionsReading {
  Options options;
  std::string error;  // empty when the command line is good
};

// Reads the arguments after the command word. Options are "--name value"
// or "--name=value"; "--" ends them. An option the command does not take is
// an error.
OptionsReading ReadOptions(Command command, std::span<const std::string> args);

}  // namespace tessavar::finder
