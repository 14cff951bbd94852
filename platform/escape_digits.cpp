/*
 * Holds an Esc back in heldSince_ until the next key, or an Expired call late enough, settles
 * whether it turns into a function key or goes on as Esc.
 */
#include "platform/escape_digits.h"

namespace tessavar::platform {
namespace {

constexpr KeyPress kEscKey = KeyPress::Plain(key::kEsc);

}  // namespace

std::optional<KeyPress> FunctionKeyOfDigit(uint8_t code) {
  if (code == '0') return KeyPress::Extended(key::kF10);
  if (code >= '1' && code <= '9') return KeyPress::Extended(key::kF1 + (code - '1'));
  return std::nullopt;
}

std::vector<KeyPress> EscapeDigits::Typed(KeyPress key, double nowMs) {
  std::vector<KeyPress> ready;
  // A held Esc that is 500 ms old or more goes out first, so the digit after it stays a digit.
  if (auto late = Expired(nowMs)) ready.push_back(*late);
  if (heldSince_) {
    heldSince_.reset();
    if (auto function = FunctionKeyOfDigit(key.code)) {
      ready.push_back(*function);
      return ready;
    }
    // With Esc then Esc, this sends the first and the code below holds the second.
    ready.push_back(kEscKey);
  }
  if (key == kEscKey) {
    heldSince_ = nowMs;
  } else {
    ready.push_back(key);
  }
  return ready;
}

std::optional<KeyPress> EscapeDigits::Expired(double nowMs) {
  if (!heldSince_ || nowMs < *heldSince_ + kHoldMs) return std::nullopt;
  heldSince_.reset();
  return kEscKey;
}

std::optional<double> EscapeDigits::Due() const {
  if (!heldSince_) return std::nullopt;
  return *heldSince_ + kHoldMs;
}

}  // namespace tessavar::platform
