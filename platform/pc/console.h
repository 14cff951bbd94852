#pragma once
// A console presents the display (the active video page, or the graphics
// picture) and reads keys. The terminal backend runs on ncursesw; the headless
// backend is scripted by tests; the browser backend (Emscripten) draws into a
// web page.
#include <optional>

#include "platform/pc/display_state.h"
#include "platform/pc/framebuffer.h"
#include "platform/pc/keys.h"
#include "platform/pc/pointer.h"
#include "platform/pc/video_memory.h"

namespace tessavar::platform {

// Thrown out of a key read when the program must end at once: the terminal
// went away or a break was asked for (Ctrl-C, SIGTERM, SIGHUP), or a test's
// key script ran out. exitStatus is what the program ends with.
struct ConsoleClosed {
  int exitStatus;
};

// What a console shows: filled in by the platform before any key is read.
struct DisplaySource {
  const VideoMemory* video = nullptr;
  const DisplayState* display = nullptr;
  const Framebuffer* framebuffer = nullptr;
  int cursorColumn = 1;  // absolute, updated before each present
  int cursorRow = 1;
};

class Console {
 public:
  virtual ~Console() = default;

  // The adapter this display has; fixed for the run.
  virtual Adapter FittedAdapter() const = 0;
  // Whether a graphics picture can be shown at all.
  virtual bool CanShowGraphics() const = 0;

  // Shows what changed, then waits for one key.
  virtual KeyPress ReadKey(const DisplaySource& source) = 0;
  // Whether a key is waiting; it stays waiting.
  virtual bool KeyWaiting() = 0;
  // Takes a key that is already waiting, without blocking; nullopt when none.
  virtual std::optional<KeyPress> PollKey() = 0;
  // Shows what changed and waits up to milliseconds, or until a key is
  // waiting (the key stays waiting).
  virtual void Pause(const DisplaySource& source, int milliseconds) = 0;

  // Where the cell press last read (kCellPressKey) was; nullopt on a console
  // without a pointer.
  virtual std::optional<CellPress> LastCellPress() const { return std::nullopt; }

  // Whether the screen reading keys takes digits as text, so that a digit
  // typed soon after Esc stays a digit; consoles that read Esc then a digit
  // as a function key look at it (see platform/console/escape_digits.h).
  virtual void SetDigitsAreText(bool) {}

  // Ends the full-screen mode. With leaveText, the rows of the text page down
  // to the cursor stay in the user's terminal as plain lines.
  virtual void Close(const DisplaySource& source, bool leaveText) = 0;
};

}  // namespace tessavar::platform
