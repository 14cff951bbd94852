#pragma once
// The DATA BOOK MENU and the device reference searches.
#include "database/database.h"
#include "screen/screen.h"

namespace tessavar::databook {

void RunDataBookMenu(screen::Screen& s, database::Database& db, bool& exitRequested);

}  // namespace tessavar::databook
