#pragma once
// The result browser: the devices of the match list over the six data book
// pages and, per device, the two data sheets.
#include <cstdint>
#include <functional>
#include <optional>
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

// A plain key of the caller's on the pages (either letter case) and what it
// opens: that ends with nothing (the pages come back as they were) or with
// the outcome that ends the browser.
struct PagesKey {
  uint8_t letter;  // upper case
  std::function<std::optional<screen::Outcome>()> open;
};

// The devices at least as good as a device, closest first; the program's
// entry hands it in.
using AlternativesFinder = std::function<std::vector<int>(const database::Database&, int device)>;

// What the browser offers beside its own keys, each where given: the
// caller's key on the pages, and A on the data sheets, which lists the
// device's alternatives in the browser (the match list holds them
// meanwhile); Esc or F4 on their pages gives the sheet back, and F1 on a
// sheet tells the key.
struct BrowserOffers {
  const PagesKey* pagesKey = nullptr;
  const AlternativesFinder* alternatives = nullptr;
};
screen::Outcome BrowseResults(screen::Screen& s, database::Database& db,
                              const BrowserOffers& offers);

// The two data sheets of device number d, as ENTER on the pages opens them:
// nothing after Esc (the screen is put back as it was), else the outcome
// that ends the caller (F2, F3, F4). With alternatives A lists them, as on
// the browser's sheets.
std::optional<screen::Outcome> BrowseDataSheets(screen::Screen& s, const database::Database& db,
                                                int device);
std::optional<screen::Outcome> BrowseDataSheets(screen::Screen& s, database::Database& db,
                                                int device, const AlternativesFinder& alternatives);

}  // namespace tessavar::databook
