/*
 * Writes text in the current attribute into the active page, within a window. The window's edges
 * are page positions, counted from 1 and inclusive; x_ and y_ count from 1 inside it, so the page
 * column is left_ + x_ - 1. Write puts one cell at a time and calls NewLine at the right edge,
 * which scrolls on the last row.
 */
#include "platform/pc/text_screen.h"

#include <algorithm>
#include <array>

namespace tessavar::platform {

TextScreen::TextScreen(VideoMemory& video) : video_(video) {
  mode_ = video.adapter == Adapter::Monochrome ? kMonochromeTextMode : kColourTextMode;
}

void TextScreen::Window(int left, int top, int right, int bottom) {
  // A window that does not fit leaves the old one and its cursor in place.
  if (left < 1 || top < 1 || right > kColumns || bottom > kRows || left > right || top > bottom)
    return;
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  x_ = 1;
  y_ = 1;
}

void TextScreen::PutCell(int column, int row, uint8_t ch) {
  video_.Active().At(column, row) = Cell{.glyph = ch, .attribute = attr_};
}

void TextScreen::ClrScr() {
  // One row of blanks in the current colour, copied to every row.
  std::array<Cell, kColumns> blanks;
  blanks.fill(Cell{' ', attr_});
  Page& page = video_.Active();
  const int width = right_ - left_ + 1;
  for (int row = top_; row <= bottom_; ++row)
    std::copy_n(blanks.begin(), width, &page.At(left_, row));
  x_ = 1;
  y_ = 1;
}

void TextScreen::ClrEol() {
  int row = CursorRow();
  for (int column = CursorColumn(); column <= right_; ++column) PutCell(column, row, ' ');
}

void TextScreen::DelLine() {
  MoveRowsUp(CursorRow());
}

void TextScreen::GotoXY(int x, int y) {
  if (x < 1 || y < 1 || x > right_ - left_ + 1 || y > bottom_ - top_ + 1) return;
  x_ = x;
  y_ = y;
}

void TextScreen::TextColor(int colour) {
  uint8_t blink = colour > 15 ? 0x80 : 0x00;
  attr_ = static_cast<uint8_t>((attr_ & 0x70) | (colour & 0x0F) | blink);
}

void TextScreen::TextBackground(int colour) {
  attr_ = static_cast<uint8_t>((attr_ & 0x8F) | ((colour & 0x07) << 4));
}

void TextScreen::ScrollUp() {
  MoveRowsUp(top_);
}

void TextScreen::MoveRowsUp(int fromRow) {
  Page& page = video_.Active();
  int width = right_ - left_ + 1;
  // Rows go from top to bottom so that each is copied before it is overwritten. When fromRow is
  // bottom_, nothing is copied and the row is only blanked.
  for (int row = fromRow; row < bottom_; ++row)
    std::copy_n(&page.At(left_, row + 1), width, &page.At(left_, row));
  for (int column = left_; column <= right_; ++column) PutCell(column, bottom_, ' ');
}

void TextScreen::NewLine() {
  x_ = 1;
  if (top_ + y_ - 1 >= bottom_) {
    ScrollUp();
  } else {
    ++y_;
  }
}

void TextScreen::Write(std::string_view text) {
  for (char c : text) {
    PutCell(CursorColumn(), CursorRow(), static_cast<uint8_t>(c));
    // The cursor wraps right after the last column is filled, so a character in the bottom right
    // cell already scrolls the window.
    if (left_ + x_ - 1 >= right_) {
      NewLine();
    } else {
      ++x_;
    }
  }
}

void TextScreen::WriteLn(std::string_view text) {
  Write(text);
  NewLine();
}

void TextScreen::SetTextMode(uint16_t mode) {
  mode_ = mode;
  left_ = 1;
  top_ = 1;
  right_ = kColumns;
  bottom_ = kRows;
  attr_ = 0x07;
  // This comes last because it clears with the window and attribute just set.
  ClrScr();
}

}  // namespace tessavar::platform
