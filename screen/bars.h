#pragma once
// Line 24 (the status text) and line 25 (the function-key bars), and the
// titled frames of menus and pop-up panels.
#include <cstdint>
#include <string_view>

#include "screen/screen.h"

namespace tessavar::screen {

// The texts of line 24, by the screens that show them.
enum class StatusMessage : uint8_t {
  CustomerSelection = 1,  // select, or reset the criteria
  StandardSelection = 2,  // select, switch to the customer screen, or reset
  Results = 3,            // the data book pages
  Blank = 4,
  Menu = 5,            // the MAIN MENU and the DATA BOOK MENU
  ReferenceEntry = 6,  // typing a device reference
  DataSheets = 7,
};

// Blank and unknown messages are empty.
std::string_view StatusText(StatusMessage message);
void ShowStatusText(Screen& s, StatusMessage message);
// Any text on line 24, in the status text's colours.
void ShowStatusLine(Screen& s, std::string_view text);

// The function-key bars of line 25.
enum class KeyBar : uint8_t {
  HelpExit = 1,      // F1, F3
  Selection = 2,     // the selection screens
  DataBookMenu = 3,  // the data book menu
};
// An unknown bar only sets the bar background.
void ShowKeyBar(Screen& s, KeyBar bar);
// The bar that offers a switch to another menu; name is cut to 8 characters.
void ShowMenuKeyBar(Screen& s, std::string_view name);

// Titles are cut to 20 characters and centred on the top edge.
void DrawMenuFrame(Screen& s, const Rect& frame, std::string_view title);
void DrawPanelFrame(Screen& s, const Rect& frame, std::string_view title);

}  // namespace tessavar::screen
