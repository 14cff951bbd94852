#pragma once
// The full-screen mode on the terminal: set-up and teardown in one place
// (ncursesw for the modes and the keys), cells drawn with their colours
// through the terminal's own strings, the cursor, and raw input read with a
// time limit. ncurses is told the page's size, so that its copies of the
// screen do not grow with the window; the real size is read from the
// terminal.
#include <memory>
#include <string>

#include "platform/console/terminal_colours.h"
#include "platform/console/terminal_frame.h"
#include "platform/console/terminal_output.h"

struct screen;   // ncurses' SCREEN
struct _win_st;  // ncurses' WINDOW

namespace tessavar::platform {

class TerminalSession {
 public:
  // Enters the full screen; nullptr and error when ncurses cannot. utf8 says
  // whether the locale can show characters beyond ASCII; without colours the
  // cells are drawn with attributes alone, even on a colour terminal.
  static std::unique_ptr<TerminalSession> Start(bool utf8, bool colours, std::string& error);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Leaves the full screen and gives the terminal its modes and its title
  // back.
  void End();
  // After a stop and continue: the terminal's modes, keypad and cursor are
  // set as the full screen has them; the next Refresh draws everything.
  void Resume();

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  ColourDepth Depth() const { return depth_; }
  // What a crash handler writes to leave the full screen.
  const std::string& RestoreSequence() const { return restore_; }
  // On a terminal without a separate full screen (the Linux console, a
  // VT100) what it showed stays after the end: this clears it and homes the
  // cursor, for text written after the end. Empty where the terminal has one.
  const std::string& ClearSequence() const { return clear_; }

  // column and row counted from 0.
  void Put(int column, int row, const FrameCell& cell);
  void PlaceCursor(bool visible, int column, int row);
  // Clears the whole terminal and forgets what it showed: the cells drawn
  // after it are all there is. True when the clear left blank cells
  // (kBlankCell); false when it left the terminal's own colours, so that
  // every cell to show is to be drawn.
  bool RepaintAll();
  // Sends what was drawn.
  void Refresh();

  // Resize: the window's size changed; the whole terminal is to be drawn
  // anew.
  struct Input {
    enum class Kind { None, Character, KeyCode, Resize, HangUp };
    Kind kind = Kind::None;
    int value = 0;
  };
  // Waits up to milliseconds for one character or key.
  Input Read(int milliseconds);

 private:
  TerminalSession(bool utf8, ColourDepth depth);
  // Reads the terminal's size; true when it differs from the one known.
  bool SizeChanged();

  ::screen* screen_ = nullptr;
  ::_win_st* input_ = nullptr;  // a pad: reading from it draws nothing
  bool utf8_ = false;
  ColourDepth depth_ = ColourDepth::None;
  TerminalOutput output_;
  int columns_ = 0;
  int rows_ = 0;
  std::string scrollRegion_;  // csr in its terminfo form
  std::string restoreTitle_;
  std::string restore_;
  std::string clear_;
};

}  // namespace tessavar::platform
