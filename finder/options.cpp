/*
 * Turns the arguments after the command word into Options, or into one error text. ReadOptions
 * splits an argument into name and value, finds the name in kOptions, asks Takes whether the
 * command has that option, and lets Set check and store the value. The first error ends the
 * reading, so the options are complete only when the error is empty.
 */
#include "finder/options.h"

#include <charconv>

namespace tessavar::finder {
namespace {

enum class Option : uint8_t {
  Help,
  Names,
  Db,
  Screen,
  Format,
  Columns,
  Sort,
  Limit,
  Near,
  Choice,
  Selection
};

struct OptionName {
  std::string_view name;
  Option option;
  bool takesValue;
  bool findOnly;
};

constexpr OptionName kOptions[] = {
    {"help", Option::Help, false, false},     {"names", Option::Names, false, true},
    {"db", Option::Db, true, false},          {"mono", Option::Screen, false, false},
    {"color", Option::Screen, false, false},  {"format", Option::Format, true, false},
    {"columns", Option::Columns, true, true}, {"sort", Option::Sort, true, true},
    {"limit", Option::Limit, true, true},     {"near", Option::Near, true, true},
    {"choice", Option::Choice, true, true},   {"selection", Option::Selection, true, true},
};

// With the table as it stands, show and compare take the same options: --format beside the common
// ones. So "show --sort sr" is refused as unknown.
bool Takes(Command command, const OptionName& o) {
  if (o.option == Option::Help || o.option == Option::Db || o.option == Option::Screen) return true;
  if (command == Command::Show) return o.option == Option::Format;
  return command == Command::Find || !o.findOnly;
}

std::optional<size_t> Count(std::string_view text) {
  size_t n = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text must be a number: "12x" stops before its end, "-1" is no unsigned number, and a
  // figure too large for size_t sets the error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// Returns the error text, empty when the option was accepted. A value given again replaces the
// earlier one, except for --choice, which gathers them in order, and --selection, which is
// refused.
std::string Set(Options& o, Option option, std::string_view value) {
  switch (option) {
    case Option::Help:
      o.help = true;
      return {};
    case Option::Names:
      o.names = true;
      return {};
    case Option::Screen:
      return {};  // the full screen's colours: nothing to do for a text answer
    case Option::Db:
      // An empty value gets here from "--db=", since ReadOptions itself refuses only a missing
      // one.
      if (value.empty()) return "--db needs a folder";
      o.db = value;
      return {};
    case Option::Format:
      if (value == "table")
        o.format = Format::Table;
      else if (value == "csv")
        o.format = Format::Csv;
      else if (value == "json")
        o.format = Format::Json;
      else
        return "--format takes table, csv or json, not '" + std::string(value) + "'";
      return {};
    case Option::Columns:
      o.columns = value;
      return {};
    case Option::Sort:
      o.sort = value;
      return {};
    case Option::Limit:
      if (auto n = Count(value)) {
        o.limit = *n;
        return {};
      }
      return "--limit takes a number of devices, not '" + std::string(value) + "'";
    case Option::Near:
      // The upper limit is tested before the cast, so the number fits an int; 0 is accepted.
      if (auto n = Count(value); n && *n <= 16) {
        o.near = static_cast<int>(*n);
        return {};
      }
      return "--near takes a number of criteria from 0 to 16, not '" + std::string(value) + "'";
    case Option::Choice:
      o.choices.emplace_back(value);
      return {};
    case Option::Selection:
      if (o.selection) return "--selection is given twice";
      o.selection = value;
      return {};
  }
  return {};
}

}  // namespace

std::optional<Command> CommandOf(std::string_view word) {
  if (word == "find") return Command::Find;
  if (word == "show") return Command::Show;
  if (word == "compare") return Command::Compare;
  return std::nullopt;
}

std::string_view CommandName(Command command) {
  switch (command) {
    case Command::Find:
      return "find";
    case Command::Show:
      return "show";
    case Command::Compare:
      return "compare";
  }
  return "find";
}

OptionsReading ReadOptions(Command command, std::span<const std::string> args) {
  OptionsReading r;
  r.options.command = command;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // A lone "-" is a word. Any other word that begins with "-" must come after "--".
    if (optionsEnded || !arg.starts_with("-") || arg == "-") {
      r.options.words.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "-h") arg = "--help";
    std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
    std::optional<std::string_view> value;
    if (size_t equals = name.find('='); equals != std::string_view::npos) {
      // Split at the first "=" only, so "--choice=a=b" has the value "a=b". An empty value still
      // counts as given, and the next argument is not taken in its place.
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    // A name after a single dash never matches, so "-limit" is refused; "-h" works because it was
    // rewritten above.
    const OptionName* found = nullptr;
    for (const OptionName& o : kOptions)
      if (o.name == name && arg.starts_with("--")) found = &o;
    if (!found || !Takes(command, *found)) {
      r.error = "unknown option '" + std::string(arg) + "' for " +
                std::string(CommandName(command)) + "; see tessavar " +
                std::string(CommandName(command)) + " --help";
      return r;
    }
    if (found->takesValue && !value) {
      if (i + 1 == args.size()) {
        r.error = "--" + std::string(found->name) + " needs a value";
        return r;
      }
      // The next argument is taken whatever it looks like, so "--near -1" reaches Set and gets its
      // message about the range.
      value = args[++i];
    } else if (!found->takesValue && value) {
      r.error = "--" + std::string(found->name) + " takes no value";
      return r;
    }
    // --help does not end the reading: a wrong option after it is still an error.
    r.error = Set(r.options, found->option, value.value_or(""));
    if (!r.error.empty()) return r;
  }
  return r;
}

}  // namespace tessavar::finder
