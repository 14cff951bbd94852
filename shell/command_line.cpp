/*
 * Turns the words after the program's name into a CommandLine record and holds the fixed texts for
 * usage, help and version. Nothing is printed and no environment variable is read here: main acts
 * on the record's action, prints the texts, and hands the value of NO_COLOR to ChoosesMonochrome
 * together with the parsed colour request.
 */
#include "shell/command_line.h"

namespace tessavar::shell {
namespace {

// Starts from a fresh CommandLine, so options read before the faulty word are dropped and only
// action and error carry meaning.
CommandLine UsageError(std::string error) {
  CommandLine line;
  line.action = CommandAction::UsageError;
  line.error = std::move(error);
  return line;
}

}  // namespace

// One pass from left to right that returns at the first word settling the outcome; with no words
// the defaults stand and the action is Run. A repeated option overrides the earlier one, so
// "--mono --color" ends as Colour.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string_view word = arguments[i];
    if (word == "-h" || word == "--help") {
      // Words after this one are not looked at: "--help --bogus" gives Help, while "--bogus
      // --help" is a usage error.
      line.action = CommandAction::Help;
      return line;
    }
    if (word == "--version") {
      line.action = CommandAction::Version;
      return line;
    }
    if (word == "--mono") {
      line.colour = ColourRequest::Monochrome;
    } else if (word == "--color") {
      line.colour = ColourRequest::Colour;
    } else if (word == "--classic") {
      line.classic = true;
    } else if (word == "--db" || word.starts_with("--db=")) {
      std::string_view folder;
      if (word == "--db") {
        // Tested before the index moves on, so that a trailing --db does not read past the end.
        if (i + 1 == arguments.size()) return UsageError("option '--db' needs a folder");
        // The next word is taken whatever it looks like, and the loop then skips it: "--db --mono"
        // names a folder "--mono" and leaves the colour alone.
        folder = arguments[++i];
      } else {
        // Drops the five characters of "--db=": "--db=/data" gives "/data", and a bare "--db="
        // gives an empty folder, refused below.
        folder = word.substr(5);
      }
      if (folder.empty()) return UsageError("option '--db' needs a folder");
      // The path copies the text, so the result does not depend on the arguments staying alive.
      line.database = std::filesystem::path(folder);
    } else if (word.starts_with("-")) {
      // A lone "-" ends here too, as does "--mono=1", because only --db takes a value after an
      // equals sign.
      return UsageError("unknown option '" + std::string(word) + "'");
    } else {
      return UsageError("unexpected argument '" + std::string(word) + "'");
    }
  }
  return line;
}

bool ChoosesMonochrome(ColourRequest request, const std::optional<std::string_view>& noColor) {
  switch (request) {
    case ColourRequest::Monochrome:
      return true;
    case ColourRequest::Colour:
      return false;
    case ColourRequest::Automatic:
      break;
  }
  // Without an option the variable decides, and set but empty counts as unset: "1" gives
  // monochrome, "" does not.
  return noColor.has_value() && !noColor->empty();
}

std::string UsageText() {
  return "usage: tessavar [--db DIR] [--mono | --color] [--classic]\n"
         "       tessavar find | show | compare | plot | design | alternatives [ARGUMENTS]\n"
         "       tessavar --help | --version\n"
         "Try 'tessavar --help' for more.\n";
}

// The option list is kept by hand beside ParseCommandLine, and the first two lines repeat
// UsageText, so a new option has to be entered in each.
std::string HelpText() {
  return "usage: tessavar [--db DIR] [--mono | --color] [--classic]\n"
         "       tessavar find | show | compare | plot | design | alternatives [ARGUMENTS]\n"
         "A keyboard-driven selection guide for operational amplifiers, full screen in the\n"
         "terminal (80x25, or 80x24 with one empty row left out).\n"
         "\n"
         "Commands (each answers on standard output and ends; --help after one tells all):\n"
         "  find [CRITERION...]   the devices that pass every criterion: tessavar find\n"
         "                        vio:..500u amps:2, gbw:1M.., sr:2.5..5, supply:single\n"
         "  show NAME...          each device's two data sheets as text\n"
         "  compare NAME...       the devices side by side, the best figure marked\n"
         "  plot X Y [CRITERION...]\n"
         "                        the devices as a scatter plot of two figures (SVG, PNG\n"
         "                        or the terminal): tessavar plot icc gbw amps:2\n"
         "  design [INPUT...]     the bounds an application puts on an amplifier, with\n"
         "                        their arithmetic, and the devices that meet them:\n"
         "                        tessavar design --gain 10 --bandwidth 20k\n"
         "  alternatives NAME     the devices at least as good as NAME on its figures\n"
         "\n"
         "Options (before or after the command word):\n"
         "  --db DIR     read the database files from the folder DIR\n"
         "  --mono       show the screens in monochrome\n"
         "  --color      show colours even when NO_COLOR is set\n"
         "  --classic    the screens without their counts, typed bounds, near misses,\n"
         "               application form and alternatives (N switches them on and off)\n"
         "  -h, --help   print this help and exit\n"
         "  --version    print the version and exit\n"
         "\n"
         "The database is five files: VELDRIN.Q, VELDRIN.ARR, VELDRIN.DAT, COPY, GHV.BIN.\n"
         "Without --db it is read from $TESSAVAR_DB when that is set, else from the first\n"
         "of these folders that holds any of the files: the current directory,\n"
         "$XDG_DATA_HOME/tessavar (~/.local/share/tessavar), each of\n"
         "$XDG_DATA_DIRS/tessavar (/usr/local/share/tessavar, /usr/share/tessavar), and\n"
         "the demo installed with the program (PREFIX/share/tessavar/demo).\n"
         "tessavar-db builds a database from text sources.\n"
         "\n"
         "Keys: arrows, PgUp, PgDn, Home, End, Tab, Shift-Tab move; Enter selects;\n"
         "Esc goes back; F1 help; F2 main menu; F3 leaves the program (on the MAIN MENU\n"
         "q and F10 too); Ctrl-C ends it.\n"
         "Without F-keys: Esc then a digit within 500 ms (or Alt with a digit) gives F1\n"
         "to F10; the Esc still acts at once.\n"
         "\n"
         "Environment: TESSAVAR_DB, XDG_DATA_HOME, XDG_DATA_DIRS, NO_COLOR, TERM, ESCDELAY\n"
         "Exit status: 0 after F3, 1 when the database cannot be read, 2 on wrong usage\n"
         "(the commands: 0 when a device passes, 1 when none does, 2 on wrong usage).\n"
         "More in the manual: man tessavar\n";
}

std::string VersionText() {
  // The std::string comes first so that + joins texts; two character pointers cannot be added.
  return std::string("tessavar ") + TESSAVAR_VERSION + "\n";
}

}  // namespace tessavar::shell
