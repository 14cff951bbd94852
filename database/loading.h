#pragma once
// The start-up check of memory and files, and the one load of the database.
#include "database/database.h"
#include "platform/platform.h"

namespace tessavar::database {

// Clears the screen and writes a line for every problem: too little memory,
// a file that cannot be opened, or (when all open) files that disagree;
// false when the program cannot run.
bool PreloadCheck(platform::Platform& p);

// Reads VELDRIN.Q, VELDRIN.ARR and VELDRIN.DAT into db.
void LoadDatabase(platform::Platform& p, Database& db);
// The same from the files of a folder; a file that cannot be read gives no
// bytes.
void LoadDatabase(const platform::FileSystem& files, Database& db);

}  // namespace tessavar::database
