#pragma once
// How the 16 text colours show on a terminal: near-exact VGA colours from the
// xterm 256-colour palette, the standard ANSI colours on 8- and 16-colour
// terminals, and the monochrome adapter's attributes on terminals without
// colours.
#include <cstdint>

#include "platform/pc/text_colour.h"

namespace tessavar::platform {

// What the terminal offers, from its colour count.
enum class ColourDepth { None, Eight, Sixteen, Full256 };

ColourDepth ColourDepthOf(int terminalColours);

// The look of one cell on the terminal: colour numbers of the terminal (-1
// when the depth has no colours) and attributes.
struct CellLook {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool reverse = false;
  bool blink = false;
  bool hidden = false;  // shows as a blank whatever its glyph

  bool operator==(const CellLook&) const = default;
};

// foreground and background are text colour numbers 0-15. On 8 colours
// two different colours never show as one.
CellLook LookOf(uint8_t foreground, uint8_t background, bool blink, ColourDepth depth);

// A text attribute byte, its parts as platform/pc/text_colour.h decodes them.
inline CellLook LookOfAttribute(uint8_t attribute, ColourDepth depth) {
  return LookOf(ColourNumber(ForegroundOf(attribute)), ColourNumber(BackgroundOf(attribute)),
                BlinksOf(attribute), depth);
}

// Index into the xterm 256-colour palette nearest to a text colour (0-15),
// among the fixed colour cube and grey ramp (16-255).
int NearestXterm256(uint8_t colour);

// The standard ANSI colour of a text colour's low three bits (DOS blue is
// ANSI 4, red 1, and so on).
int AnsiColour(uint8_t colour);

}  // namespace tessavar::platform
