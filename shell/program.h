#pragma once
// The state of one run of the program: the platform, the screen, the
// database, the selection and how the title screen was shown.
#include <cstdint>
#include <functional>
#include <string>

#include "criteria/criteria.h"
#include "database/database.h"
#include "platform/pc/platform.h"
#include "screen/screen.h"
#include "selection/additions.h"

namespace tessavar::shell {

struct Program {
  Program(platform::Console& console, platform::FileSystem files)
      : platform(console, std::move(files)), screen(platform) {}

  platform::Platform platform;
  screen::Screen screen;
  // Read at start-up; until then without the classic dictionaries' room.
  database::Database database = database::Database::Unfilled();
  criteria::CriteriaSelection selection{};
  // The criteria screens' counts and own bounds; the program's entry turns
  // them on (the classic look is the default of a program made here).
  selection::Additions additions{.shown = false,
                                 .ownBounds = {},
                                 .readBound = {},
                                 .findNearMisses = {},
                                 .deriveApplication = {},
                                 .application = {},
                                 .alternativesOf = {}};
  // Opens a catalogue database into the database (its notice and logo held
  // in the files) instead of the classic files; false with the reason: the
  // file's name, then what is wrong, on lines of their own.
  // Empty: the program reads the classic files.
  std::function<bool(database::Database&, platform::FileSystem&, std::string& error)> openCatalogue;
  // A catalogue database opened in two parts instead, so that its rows are
  // read while the title shows (the terminal's way; the page, which has no
  // threads, opens it whole). begin, before anything is shown, checks the
  // file and holds its notice and logo in the files; rows then reads the
  // rest into a database of its own, on a thread of its own, touching
  // nothing else. Each false with the reason as openCatalogue gives it.
  // Empty begin: not used.
  struct CatalogueParts {
    std::function<bool(platform::FileSystem&, std::string& error)> begin;
    std::function<bool(database::Database&, std::string& error)> rows;
  };
  CatalogueParts catalogueParts;
  uint16_t savedTextMode = 0;
  bool graphicsTitle = false;
};

// Start-up, main loop and exit sequence; the exit status of the program.
// A ConsoleClosed from the console ends the run with its status.
int RunProgram(Program& program);

}  // namespace tessavar::shell
