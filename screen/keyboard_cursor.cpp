/*
 * Writes a message on the bottom line, reads whole keys, and sets the cursor and picture state in
 * s.platform.display. HideCursor and SetCursorShape overwrite the same three fields, so the later
 * call wins. SetCursorShape is therefore also the way to show a hidden cursor again.
 */
#include "screen/keyboard_cursor.h"

namespace tessavar::screen {

void ShowBottomMessage(Screen& s, std::string_view text) {
  auto& t = s.text();
  // WhereX and WhereY count from the window's corner, so the position is put back only after the
  // window is.
  int x = t.WhereX(), y = t.WhereY();
  const Rect window{.left = t.WindowLeft(),
                    .top = t.WindowTop(),
                    .right = t.WindowRight(),
                    .bottom = t.WindowBottom()};
  s.FullWindow();
  int column = kKeyBarRow.CentredStart(static_cast<int>(text.size()));
  t.GotoXY(kKeyBarRow.left, kKeyBarRow.top);
  t.DelLine();
  s.WriteAt(column < 1 ? 1 : column, kKeyBarRow.top, text);
  s.Window(window);
  t.GotoXY(x, y);
}

platform::KeyPress ReadWholeKey(Screen& s) {
  return s.keyboard().ReadKeyPress();
}

void WaitForKey(Screen& s) {
  ReadWholeKey(s);
}

void HideCursor(Screen& s) {
  // Start line 20h: bit 5 makes the cursor invisible.
  auto& d = s.platform.display;
  d.cursorStart = 0x20;
  d.cursorEnd = 0x20;
  d.cursorVisible = false;
}

void SetCursorShape(Screen& s, platform::Adapter adapter) {
  auto& d = s.platform.display;
  if (adapter == platform::Adapter::Colour) {
    d.cursorStart = 6;
    d.cursorEnd = 7;
  } else {
    d.cursorStart = 0x12;
    d.cursorEnd = 0x13;
  }
  d.cursorVisible = true;
}

void SetDisplayEnabled(Screen& s, bool on) {
  s.platform.display.pictureEnabled = on;
}

}  // namespace tessavar::screen
