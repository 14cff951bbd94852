#pragma once
// The near misses of a search on the full screen: the devices that fail one
// or two criteria, with what they fail by how much, in the finder's order.
#include <optional>
#include <vector>

#include "database/database.h"
#include "databook/result_browser.h"
#include "screen/outcome.h"
#include "screen/rect.h"
#include "screen/screen.h"
#include "selection/additions.h"

namespace tessavar::selection {

// One device a row over rows 9 to 22 of a frame over the working area,
// fourteen rows a page (PAGE n/m on its top edge); Up and Down move the bar
// (on to the next or previous page at its ends), PgDn and PgUp turn the page,
// Home and End go to the first and last. ENTER or a press on a row opens the
// device's data sheets, which come back to the list after Esc. noneFound:
// the search found no device, which the list's first line says. With
// alternatives, A on those sheets lists them as on the browser's sheets.
// Ends with nothing after Esc, Back after F4 and MainMenu or Exit after F2 or
// F3 (also on the sheets). The caller's key bar stays; the status row is
// written.
std::optional<screen::Outcome> BrowseNearMisses(
    screen::Screen& s, database::Database& db, const std::vector<NearMiss>& misses, bool noneFound,
    const databook::AlternativesFinder* alternatives = nullptr);

// The rows of the list, for tests: the first device's row and the rows of a
// page.
inline constexpr int kFirstNearMissRow = 9;
inline constexpr int kNearMissesPerPage = 14;

}  // namespace tessavar::selection
