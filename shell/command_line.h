#pragma once
// The program's command line: the database folder, the colour choice, help
// and version. Parsing is pure, so that every case is tested without a
// terminal.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tessavar::shell {

enum class CommandAction { Run, Help, Version, UsageError };

// --mono, --color, or neither (NO_COLOR then decides).
enum class ColourRequest { Automatic, Monochrome, Colour };

struct CommandLine {
  CommandAction action = CommandAction::Run;
  std::optional<std::filesystem::path> database;  // --db
  ColourRequest colour = ColourRequest::Automatic;
  bool classic = false;  // --classic: the criteria screens without their counts
  std::string error;     // what was wrong, for UsageError
};

// arguments: the words after the program's name.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

// Whether the screens are shown in monochrome: --mono, or NO_COLOR set to a
// text (noColor: its value, nullopt when unset) without --color.
bool ChoosesMonochrome(ColourRequest request, const std::optional<std::string_view>& noColor);

// Texts printed outside the full screen, each ending with a line end.
std::string HelpText();
std::string UsageText();
std::string VersionText();

}  // namespace tessavar::shell
