#pragma once
// The classic text-mode services: a current window, a cursor relative to it,
// a current attribute, and text output with wrapping and scrolling inside the
// window. All output goes into the active video page.
#include <cstdint>
#include <string_view>

#include "platform/pc/text_colour.h"
#include "platform/pc/video_memory.h"

namespace tessavar::platform {

inline constexpr uint16_t kColourTextMode = 3;      // 80x25 colour
inline constexpr uint16_t kMonochromeTextMode = 7;  // 80x25 monochrome

class TextScreen {
 public:
  explicit TextScreen(VideoMemory& video);

  // Makes (left, top)-(right, bottom) the window and puts the cursor at its
  // top left; an invalid rectangle is ignored.
  void Window(int left, int top, int right, int bottom);
  void ClrScr();              // blanks the window with the current attribute, cursor to (1, 1)
  void ClrEol();              // blanks from the cursor to the window's right edge
  void DelLine();             // deletes the cursor's row; the rows below move up
  void GotoXY(int x, int y);  // relative to the window; outside it: nothing
  int WhereX() const { return x_; }
  int WhereY() const { return y_; }
  void TextColor(int colour);       // above 15: its low four bits and blink
  void TextBackground(int colour);  // its low three bits
  void TextColor(TextColour colour) { TextColor(ColourNumber(colour)); }
  void TextBackground(TextColour colour) { TextBackground(ColourNumber(colour)); }
  uint8_t TextAttr() const { return attr_; }
  void SetTextAttr(uint8_t attr) { attr_ = attr; }
  void Write(std::string_view text);  // every byte is a glyph
  void WriteLn(std::string_view text = {});

  int WindowLeft() const { return left_; }
  int WindowTop() const { return top_; }
  int WindowRight() const { return right_; }
  int WindowBottom() const { return bottom_; }

  uint16_t TextMode() const { return mode_; }
  // Sets a text mode: the whole screen becomes the window, the screen is
  // cleared and the attribute is the one found at start (light grey on black).
  void SetTextMode(uint16_t mode);

  // Absolute position of the cursor, for the hardware cursor.
  int CursorColumn() const { return left_ + x_ - 1; }
  int CursorRow() const { return top_ + y_ - 1; }

 private:
  void PutCell(int column, int row, uint8_t ch);
  void NewLine();
  void ScrollUp();
  // Rows fromRow+1 to the window's bottom move up one row inside the
  // window; its bottom row becomes blank.
  void MoveRowsUp(int fromRow);

  VideoMemory& video_;
  int left_ = 1, top_ = 1, right_ = kColumns, bottom_ = kRows;
  int x_ = 1, y_ = 1;
  uint8_t attr_ = 0x07;
  uint16_t mode_ = kColourTextMode;
};

}  // namespace tessavar::platform
