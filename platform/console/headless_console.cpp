/*
 * Plays keys back from two queues: those typed ahead serve polls and reads, the script only a read
 * that finds none typed ahead.
 */
#include "platform/console/headless_console.h"

#include "platform/console/left_text.h"

namespace tessavar::platform {

KeyPress HeadlessConsole::ReadKey(const DisplaySource& source) {
  if (auto key = PollKey()) return *key;
  if (onWait) onWait(source);
  // Checked after onWait, which may still add keys to an empty script.
  if (script_.empty()) throw ConsoleClosed{kScriptEnded};
  KeyPress key = script_.front();
  script_.pop_front();
  ++keysRead;
  // Presses are taken in step with their marker keys; a marker without one leaves lastPress_ as it
  // was.
  if (key == kCellPressKey && !presses_.empty()) {
    lastPress_ = presses_.front();
    presses_.pop_front();
  }
  return key;
}

std::optional<KeyPress> HeadlessConsole::PollKey() {
  if (typedAhead_.empty()) return std::nullopt;
  KeyPress key = typedAhead_.front();
  typedAhead_.pop_front();
  ++keysRead;
  return key;
}

void HeadlessConsole::Pause(const DisplaySource&, int milliseconds) {
  pausedMilliseconds += milliseconds;
}

void HeadlessConsole::Close(const DisplaySource& source, bool leaveText) {
  closed = true;
  if (leaveText) leftLines = LeftTextLines(source);
}

void HeadlessConsole::Type(std::string_view text) {
  for (char c : text) Press(static_cast<uint8_t>(c));
}

}  // namespace tessavar::platform
