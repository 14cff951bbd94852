/*
 * Turns the console's whole keys into single codes, splitting an extended key over two reads with
 * pendingScan_ holding the second half. All three read methods look there first, so a waiting scan
 * code is delivered before the console is asked again.
 */
#include "platform/pc/keyboard.h"

#include <utility>

namespace tessavar::platform {

Keyboard::Keyboard(Console& console, std::function<DisplaySource()> source)
    : console_(console), source_(std::move(source)) {}

KeyPress Keyboard::ReadKeyPress() {
  if (pendingScan_) return KeyPress::Plain(ReadKey());
  return console_.ReadKey(source_());
}

KeyPress Keyboard::ReadTextKeyPress() {
  if (pendingScan_) return ReadKeyPress();
  // Digits are text for this one read, however it ends.
  struct DigitsAsText {
    Console& console;
    explicit DigitsAsText(Console& c) : console(c) { console.SetDigitsAreText(true); }
    ~DigitsAsText() { console.SetDigitsAreText(false); }
  } digitsAsText(console_);
  return console_.ReadKey(source_());
}

uint8_t Keyboard::ReadKey() {
  if (pendingScan_) {
    uint8_t scan = *pendingScan_;
    pendingScan_.reset();
    return scan;
  }
  KeyPress key = console_.ReadKey(source_());
  // Up arrives as code 0 with scan 0x48: 0 is returned now, 0x48 at the next read.
  if (key.code == 0) pendingScan_ = key.scan;
  return key.code;
}

bool Keyboard::KeyPressed() {
  return pendingScan_.has_value() || console_.KeyWaiting();
}

void Keyboard::Flush() {
  pendingScan_.reset();
  while (console_.PollKey()) {
  }
}

}  // namespace tessavar::platform
