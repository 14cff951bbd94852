#pragma once
// The result browser: the devices of the match list over the six data book
// pages and, per device, the two data sheets.
#include "database/database.h"
#include "screen/screen.h"

namespace tessavar::databook {

// The caller has filled the match list, drawn the header, status text 3 and
// its menu key bar. On return leaveToMainMenu is set after F2 or F3, and
// exitRequested after F3; after Esc or F4 both stay as they were.
void BrowseResults(screen::Screen& s, const database::Database& db, bool& exitRequested,
                   bool& leaveToMainMenu);

}  // namespace tessavar::databook
