#pragma once
// The 16 text colours as the VGA shows them, as red, green and blue.
#include <cstdint>

#include "platform/pc/text_colour.h"

namespace tessavar::platform {

struct Rgb {
  int r, g, b;

  bool operator==(const Rgb&) const = default;
};

// The colour of a text colour number; only its low four bits count.
Rgb VgaColour(uint8_t colour);
inline Rgb VgaColour(TextColour colour) {
  return VgaColour(ColourNumber(colour));
}

}  // namespace tessavar::platform
