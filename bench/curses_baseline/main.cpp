// The least a full-screen ncursesw program does to show one screen: the
// locale, the terminal started, 16 colour pairs, every cell of an 80x25
// screen written in colour, one refresh; then it waits for a key and ends.
// The start-up benchmark times it beside the program, as its baseline.
#include <clocale>
#include <cwchar>

#include <curses.h>

int main() {
  std::setlocale(LC_ALL, "");
  if (initscr() == nullptr) return 1;
  raw();
  noecho();
  keypad(stdscr, TRUE);
  start_color();
  for (short pair = 1; pair <= 16; ++pair)
    init_pair(pair, static_cast<short>(pair % 8), static_cast<short>((pair / 8) % 8));
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      wchar_t text[] = {static_cast<wchar_t>(L'A' + (row + column) % 26), 0};
      cchar_t cell;
      setcchar(&cell, text, 0, static_cast<short>(1 + (row * 80 + column) % 16), nullptr);
      mvadd_wch(row, column, &cell);
    }
  }
  refresh();
  getch();
  endwin();
  return 0;
}
