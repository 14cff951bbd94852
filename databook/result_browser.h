#pragma once
// The result browser: the devices of the match list over the six data book
// pages and, per device, the two data sheets.
#include "database/database.h"
#include "databook/data_book_pages.h"
#include "screen/screen.h"

namespace tessavar::databook {

// The caller has filled the match list, drawn the header, status text 3 and
// its menu key bar. On return leaveToMainMenu is set after F2 or F3, and
// exitRequested after F3; after Esc or F4 both stay as they were.
void BrowseResults(screen::Screen& s, const database::Database& db, bool& exitRequested,
                   bool& leaveToMainMenu);

// The state of one call of BrowseResults, shared with the data sheets.
struct BrowserState {
  BrowserState(bool& exit, bool& leave) : exitRequested(exit), leaveToMainMenu(leave) {}

  int page = 1;
  int cell = 1;
  int row = kFirstDeviceRow;  // the cursor's screen row
  int rowGroup = 0;
  DrawnPage drawn;
  bool done = false;
  bool leaveBrowser = false;  // F2, F3 or F4 in the browser or the sheets
  bool& exitRequested;
  bool& leaveToMainMenu;
};

// The data sheets of the device on the cursor's screen row, until Esc (back
// to the pages) or F2, F3, F4 (out of the browser).
void BrowseDataSheets(screen::Screen& s, const database::Database& db, BrowserState& state,
                      int row);

}  // namespace tessavar::databook
