#pragma once
// The keyboard: whole keys as the console decodes them, and the two-code
// protocol beside them: an extended key gives 0 at one read and its scan
// code at the next read, wherever in the program that read is.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/pc/console.h"

namespace tessavar::platform {

class Keyboard {
 public:
  // source is asked for what to show each time the program waits for a key.
  Keyboard(Console& console, std::function<DisplaySource()> source);

  // One whole key, as decoded. A scan code that ReadKey left waiting is
  // what the next read anywhere receives: here as a plain code.
  KeyPress ReadKeyPress();
  // One whole key for a screen that takes digits as text: a digit typed
  // soon after Esc stays a digit.
  KeyPress ReadTextKeyPress();
  // The two-code protocol: 0 for an extended key, then its scan code.
  uint8_t ReadKey();
  bool KeyPressed();
  // Where the cell press last read was (see platform/pc/pointer.h).
  std::optional<CellPress> LastCellPress() const { return console_.LastCellPress(); }
  // Discards every key already waiting, a pending scan code included.
  void Flush();

 private:
  Console& console_;
  std::function<DisplaySource()> source_;
  std::optional<uint8_t> pendingScan_;
};

}  // namespace tessavar::platform
