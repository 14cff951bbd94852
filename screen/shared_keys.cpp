/*
 * Turns key presses into moves and outcomes: StepOf gives a direction, Stepped applies it to a
 * value, and SharedKey handles the function keys.
 */
#include "screen/shared_keys.h"

#include "screen/help.h"

namespace tessavar::screen {

namespace key = platform::key;

Step StepOf(platform::KeyPress k) {
  if (k.code != 0) return Step::None;
  switch (k.scan) {
    case key::kDown:
    case key::kRight:
    case key::kPgDn:
    case key::kF7:
      return Step::Next;
    case key::kUp:
    case key::kLeft:
    case key::kPgUp:
    case key::kF8:
      return Step::Previous;
    default:
      return Step::None;
  }
}

// Wraps only on an exact match, so value and last must lie whole strides from first: over 10 .. 16
// by 3, Next goes 10, 13, 16, 10.
int Stepped(int value, int first, int last, Step step, int stride) {
  switch (step) {
    case Step::Next:
      return value == last ? first : value + stride;
    case Step::Previous:
      return value == first ? last : value - stride;
    case Step::None:
      break;
  }
  return value;
}

// F1 also returns nullopt, once help has closed.
std::optional<Outcome> SharedKey(Screen& s, platform::KeyPress k, HelpTopic helpPage) {
  if (k == platform::KeyPress::Extended(key::kF1)) ShowHelp(s, helpPage);
  if (k == platform::KeyPress::Extended(key::kF2)) return Outcome::MainMenu;
  if (k == platform::KeyPress::Extended(key::kF3)) return Outcome::Exit;
  return std::nullopt;
}

}  // namespace tessavar::screen
