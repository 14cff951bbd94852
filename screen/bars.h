#pragma once
// Line 24 (the status text) and line 25 (the function-key bars), and the
// titled frames of menus and pop-up panels.
#include <cstdint>
#include <string_view>

#include "screen/screen.h"

namespace tessavar::screen {

// The status text of that number; number 4 and unknown numbers are empty.
std::string_view StatusText(int number);
void ShowStatusText(Screen& s, int number);

// Kind 1 (F1, F3), 2 (the selection screens), 3 (the data book menu); any
// other kind only sets the bar background.
void ShowKeyBar(Screen& s, int kind);
// The bar that offers a switch to another menu; name is cut to 8 characters.
void ShowMenuKeyBar(Screen& s, std::string_view name);

// Titles are cut to 20 characters and centred on the top edge.
void DrawMenuFrame(Screen& s, const Rect& frame, std::string_view title);
void DrawPanelFrame(Screen& s, const Rect& frame, std::string_view title);

}  // namespace tessavar::screen
