#pragma once
// The start-up check of memory and files, before the database is loaded.
#include "platform/pc/platform.h"

namespace tessavar::shell {

// Clears the screen and writes a line for every problem: too little memory,
// a file that cannot be opened, or (when all open) files that disagree;
// false when the program cannot run. Without classicFiles (a catalogue
// database is read instead) only the memory is checked.
bool PreloadCheck(platform::Platform& p, bool classicFiles = true);

}  // namespace tessavar::shell
