#pragma once
// The 16 text colours as the VGA shows them, as red, green and blue.
#include <cstdint>

namespace tessavar::platform {

struct Rgb {
  int r, g, b;

  bool operator==(const Rgb&) const = default;
};

// The colour of a text colour number; only its low four bits count.
Rgb VgaColour(uint8_t colour);

}  // namespace tessavar::platform
