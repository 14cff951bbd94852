#pragma once
// The full-screen mode on the terminal, through ncursesw: set-up and
// teardown in one place, cells drawn with their colours, the cursor, and raw
// input read with a time limit.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/terminal_colours.h"
#include "platform/terminal_frame.h"

struct screen;  // ncurses' SCREEN

namespace tessavar::platform {

class TerminalSession {
 public:
  // Enters the full screen; nullptr and error when ncurses cannot. utf8 says
  // whether the locale can show characters beyond ASCII.
  static std::unique_ptr<TerminalSession> Start(bool utf8, std::string& error);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Leaves the full screen and gives the terminal its modes back.
  void End();
  // After a stop and continue: the terminal's modes, keypad and cursor are
  // set as the full screen has them; the next Refresh draws everything.
  void Resume();

  int Columns() const;
  int Rows() const;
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
  // The next Refresh repaints the whole terminal, not only its changes.
  void RepaintAll();
  void Refresh();

  struct Input {
    enum class Kind { None, Character, KeyCode, Resize, HangUp };
    Kind kind = Kind::None;
    int value = 0;
  };
  // Waits up to milliseconds for one character or key.
  Input Read(int milliseconds);

 private:
  TerminalSession() = default;
  short PairOf(int foreground, int background);

  ::screen* screen_ = nullptr;
  bool utf8_ = false;
  ColourDepth depth_ = ColourDepth::None;
  int cursorState_ = -1;  // what curs_set was last given
  std::unordered_map<int, short> pairs_;
  int defaultPairKey_ = -1;
  int nextPair_ = 1;
  std::string restore_;
  std::string clear_;
};

}  // namespace tessavar::platform
