#pragma once
// Esc then a digit gives a function key (1-9 F1-F9, 0 F10), for keyboards and
// browsers that keep the F-keys to themselves. An Esc is held for a moment to
// see whether a digit follows; without one it goes on as an Esc.
#include <optional>
#include <vector>

#include "platform/keys.h"

namespace tessavar::platform {

// The function key of a digit typed after Esc; nullopt for other codes.
std::optional<KeyPress> FunctionKeyOfDigit(uint8_t code);

class EscapeDigits {
 public:
  static constexpr double kHoldMs = 500;

  // A key typed at nowMs (milliseconds on any steady clock): the keys that
  // are ready, in order. No key is lost: an Esc held while another Esc comes
  // goes on, and the new one is held.
  std::vector<KeyPress> Typed(KeyPress key, double nowMs);
  // The held Esc once its moment has passed at nowMs.
  std::optional<KeyPress> Expired(double nowMs);
  // When the held Esc goes on by itself; nullopt when none is held.
  std::optional<double> Due() const;

 private:
  std::optional<double> heldSince_;
};

}  // namespace tessavar::platform
