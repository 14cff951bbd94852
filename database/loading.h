#pragma once
// The one load of the database.
#include "database/database.h"
#include "platform/pc/platform.h"

namespace tessavar::database {

// Reads VELDRIN.Q, VELDRIN.ARR and VELDRIN.DAT into db.
void LoadDatabase(platform::Platform& p, Database& db);
// The same from the files of a folder; a file that cannot be read gives no
// bytes.
void LoadDatabase(const platform::FileSystem& files, Database& db);

}  // namespace tessavar::database
