#pragma once
// Esc then a digit gives a function key (1-9 F1-F9, 0 F10), for keyboards and
// terminals that keep the F-keys to themselves. The Esc is never held back:
// it acts at once, so "back" stays instant, and a digit that arrives within
// kPairWindowMs after it is taken as the function key instead, unless the
// screen reading it takes digits as text (then it stays a digit).
#include <optional>

#include "platform/pc/keys.h"

namespace tessavar::platform {

// The function key of a digit typed after Esc; nullopt for other codes.
std::optional<KeyPress> FunctionKeyOfDigit(uint8_t code);

class EscapeDigitPairs {
 public:
  static constexpr double kPairWindowMs = 500;

  // A key as the program takes it: arrivedMs is when it came from the
  // terminal (milliseconds on any steady clock), digitsAreText whether the
  // screen reading it takes digits as text. The key the program gets.
  KeyPress Taken(KeyPress key, double arrivedMs, bool digitsAreText);

 private:
  std::optional<double> escArrived_;
};

}  // namespace tessavar::platform
