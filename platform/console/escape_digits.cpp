/*
 * Remembers when the last Esc came, so that a digit soon after it can be turned into a function
 * key.
 */
#include "platform/console/escape_digits.h"

namespace tessavar::platform {

std::optional<KeyPress> FunctionKeyOfDigit(uint8_t code) {
  if (code == '0') return KeyPress::Extended(key::kF10);
  if (code >= '1' && code <= '9') return KeyPress::Extended(key::kF1 + (code - '1'));
  return std::nullopt;
}

KeyPress EscapeDigitPairs::Taken(KeyPress key, double arrivedMs, bool digitsAreText) {
  std::optional<double> escArrived = escArrived_;
  // Whatever key comes next uses up the Esc: after Esc, a, 1 the 1 stays a digit.
  escArrived_.reset();
  if (key == KeyPress::Plain(key::kEsc)) {
    escArrived_ = arrivedMs;
    return key;
  }
  if (!escArrived || digitsAreText) return key;
  double gap = arrivedMs - *escArrived;
  if (gap < 0 || gap > kPairWindowMs) return key;
  return FunctionKeyOfDigit(key.code).value_or(key);
}

}  // namespace tessavar::platform
