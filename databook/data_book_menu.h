#pragma once
// The DATA BOOK MENU and the device reference searches.
#include "database/database.h"
#include "databook/result_browser.h"
#include "screen/outcome.h"
#include "screen/screen.h"

namespace tessavar::databook {

// Ends with Back (Esc), MainMenu (F2, or F2 in the browser) or Exit (F3
// there, in the browser or in the reference entry).
// With alternatives, the browser offers them on the data sheets.
screen::Outcome RunDataBookMenu(screen::Screen& s, database::Database& db,
                                const AlternativesFinder* alternatives = nullptr);

}  // namespace tessavar::databook
