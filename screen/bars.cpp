/*
 * Paints the two bottom lines of the screen and the titled boxes, with colours from s.scheme. The
 * key bars share one helper that lays descriptions into the gaps of a string of key names, and
 * both box styles share another that clears, frames and titles. The status and key bars place text
 * by screen coordinates without setting a window, so the full window has to be current when they
 * are called. The colours set here stay set afterwards; a caller that writes next chooses its own.
 */
#include "screen/bars.h"

#include <array>
#include <string>

#include "screen/windows.h"

namespace tessavar::screen {
namespace {

struct Description {
  int column;
  std::string_view text;
};

// The columns in texts have to match the gaps in names: with F1 in columns 1 and 2, "-HELP" goes
// to 3. They also have to run from left to right, because the closing ClrEol wipes whatever
// follows the last one written.
void WriteKeyBar(Screen& s, std::string_view names, std::initializer_list<Description> texts) {
  auto& t = s.text();
  t.TextBackground(s.scheme.barBackground);
  t.TextColor(s.scheme.keyNameColour);
  s.WriteAt(kKeyBarRow.left, kKeyBarRow.top, names);
  t.ClrEol();
  t.TextColor(s.scheme.keyTextColour);
  for (const Description& d : texts) s.WriteAt(d.column, kKeyBarRow.top, d.text);
  t.ClrEol();
}

void DrawTitledFrame(Screen& s, const Rect& frame, std::string_view title,
                     platform::TextColour background, platform::TextColour frameColour,
                     FrameStyle style, platform::TextColour titleColour,
                     platform::TextColour titleBackground) {
  ClearBox(s, frame, background);
  s.Colours(frameColour, background);
  DrawFrame(s, frame, style);
  title = title.substr(0, 20);
  int centre = frame.left + (frame.right - frame.left) / 2;
  // Half the title's length, rounded down, goes left of the centre: for edges 15 and 65 the centre
  // is 40, and a title of 4 characters covers 38 to 41.
  int start = centre - static_cast<int>(title.size()) / 2;
  s.Colours(titleColour, titleBackground);
  s.WriteAt(start, frame.top, title);
}

}  // namespace

// The views point at string literals, so they stay valid after the return.
std::string_view StatusText(StatusMessage message) {
  switch (message) {
    case StatusMessage::CustomerSelection:
      return "Use Arrow keys and press ENTER to select.  'R':Reset Parameters";
    case StatusMessage::StandardSelection:
      return "Arrow keys:Cursor. ENTER: select. 'C':'Customer Selection'. 'R':Reset Parameters";
    case StatusMessage::Results:
      return "PgUp, PgDn, <-- or --> for more. Datasheet with Arrow Keys and press ENTER.";
    case StatusMessage::Menu:
      return "Use Arrow keys and press ENTER to select.";
    case StatusMessage::ReferenceEntry:
      return "Press ENTER to search or <Esc> to stop";
    case StatusMessage::DataSheets:
      return "Arrow keys, PgUp, PgDn for more";
    case StatusMessage::Blank:
      break;
  }
  return "";
}

void ShowStatusText(Screen& s, StatusMessage message) {
  ShowStatusLine(s, StatusText(message));
}

void ShowStatusLine(Screen& s, std::string_view text) {
  auto& t = s.text();
  t.TextBackground(s.scheme.barBackground);
  t.TextColor(s.scheme.keyTextColour);
  s.WriteAt(kStatusRow.left, kStatusRow.top, text);
  // A text of the full width leaves nothing to clear (and the cursor is
  // already on line 25, which must stay as it is).
  if (text.size() < static_cast<size_t>(kStatusRow.Width())) t.ClrEol();
}

void ShowKeyBar(Screen& s, KeyBar bar) {
  switch (bar) {
    case KeyBar::HelpExit:
      WriteKeyBar(s, "F1      F3      ", {{3, "-HELP"}, {11, "-EXIT"}});
      return;
    case KeyBar::Selection:
      WriteKeyBar(s, "F1      F2            F3      F5              <esc>",
                  {{3, "-HELP"},
                   {11, "-MAIN MENU"},
                   {25, "-EXIT"},
                   {33, "-START SEARCH"},
                   {52, "Previous Screen"}});
      return;
    case KeyBar::DataBookMenu:
      WriteKeyBar(s, "F1      F2            F3      <esc>",
                  {{3, "-HELP"}, {11, "-MAIN MENU"}, {25, "-EXIT"}, {36, "Previous Screen"}});
      return;
  }
  s.text().TextBackground(s.scheme.barBackground);
}

void ShowMenuKeyBar(Screen& s, std::string_view name) {
  // Cut to 8, the text has at most 14 characters and covers columns 33 to 46, short of the esc
  // label at 48. The string lives until WriteKeyBar returns, which is as long as its view is
  // needed.
  std::string menu = "-" + std::string(name.substr(0, 8)) + " MENU";
  WriteKeyBar(
      s, "F1      F2            F3      F4               <esc>",
      {{3, "-HELP"}, {11, "-MAIN MENU"}, {25, "-EXIT"}, {33, menu}, {53, "Previous Screen"}});
}

void DrawMenuFrame(Screen& s, const Rect& frame, std::string_view title) {
  const ColourScheme& c = s.scheme;
  DrawTitledFrame(s, frame, title, c.menuBackground, c.menuFrameColour, FrameStyle::Double,
                  c.menuTitleColour, c.menuTitleBackground);
}

void DrawPanelFrame(Screen& s, const Rect& frame, std::string_view title) {
  const ColourScheme& c = s.scheme;
  DrawTitledFrame(s, frame, title, c.panelBackground, c.panelFrameColour, FrameStyle::Single,
                  c.panelTitleColour, c.panelTitleBackground);
}

}  // namespace tessavar::screen
