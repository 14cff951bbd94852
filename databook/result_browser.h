#pragma once
// The result browser: the devices of the match list over the six data book
// pages and, per device, the two data sheets.
#include <cstdint>
#include <functional>
#include <optional>

#include "database/database.h"
#include "screen/outcome.h"
#include "screen/screen.h"

namespace tessavar::databook {

// The caller has filled the match list, drawn the header, status text 3 and
// its menu key bar. Ends with MainMenu after F2, Exit after F3 (on the pages
// or the sheets), Back after Esc or F4 on the pages, F4 on the sheets, or the
// "NO DATA FOUND" notice of an empty list.
screen::Outcome BrowseResults(screen::Screen& s, const database::Database& db);

// A plain key of the caller's on the pages (either letter case) and what it
// opens: that ends with nothing (the pages come back as they were) or with
// the outcome that ends the browser.
struct PagesKey {
  uint8_t letter;  // upper case
  std::function<std::optional<screen::Outcome>()> open;
};
screen::Outcome BrowseResults(screen::Screen& s, const database::Database& db,
                              const PagesKey& extra);

// The two data sheets of device number d, as ENTER on the pages opens them:
// nothing after Esc (the screen is put back as it was), else the outcome
// that ends the caller (F2, F3, F4).
std::optional<screen::Outcome> BrowseDataSheets(screen::Screen& s, const database::Database& db,
                                                int device);

}  // namespace tessavar::databook
