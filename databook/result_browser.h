#pragma once
// The result browser: the devices of the match list over the six data book
// pages and, per device, the two data sheets.
#include <functional>
#include <vector>

#include "database/database.h"
#include "screen/outcome.h"
#include "screen/screen.h"

namespace tessavar::databook {

// The caller has filled the match list, drawn the header, status text 3 and
// its menu key bar. Ends with MainMenu after F2, Exit after F3 (on the pages
// or the sheets), Back after Esc or F4 on the pages, F4 on the sheets, or the
// "NO DATA FOUND" notice of an empty list.
screen::Outcome BrowseResults(screen::Screen& s, const database::Database& db);

// The devices at least as good as a device, closest first; the program's
// entry hands it in.
using AlternativesFinder = std::function<std::vector<int>(const database::Database&, int device)>;

// The same with the additions: A on a data sheet lists the device's
// alternatives in the browser (the match list holds them meanwhile), and Esc
// or F4 on their pages gives the sheet back; F1 on a sheet tells the key.
screen::Outcome BrowseResults(screen::Screen& s, database::Database& db,
                              const AlternativesFinder& alternatives);

}  // namespace tessavar::databook
