#include "platform/console/terminal_colours.h"

#include <array>

#include "platform/pc/vga_colours.h"

namespace tessavar::platform {
namespace {

// The colour of an xterm palette entry from 16 on: a 6x6x6 cube, then 24 greys.
Rgb XtermColour(int index) {
  if (index >= 232) {
    int grey = 8 + (index - 232) * 10;
    return {grey, grey, grey};
  }
  constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
  int cube = index - 16;
  return {kLevels[cube / 36], kLevels[(cube / 6) % 6], kLevels[cube % 6]};
}

int Distance(Rgb a, Rgb b) {
  return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

const std::array<int, 16>& NearestTable() {
  static const std::array<int, 16> table = [] {
    std::array<int, 16> t{};
    for (int c = 0; c < 16; ++c) {
      int best = 16;
      for (int i = 17; i < 256; ++i)
        if (Distance(VgaColour(c), XtermColour(i)) < Distance(VgaColour(c), XtermColour(best)))
          best = i;
      t[c] = best;
    }
    return t;
  }();
  return table;
}

constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// The ANSI backgrounds that dark text reads on: white, yellow, cyan, green.
bool LightAnsiColour(int ansi) {
  return ansi == 7 || ansi == 3 || ansi == 6 || ansi == 2;
}

}  // namespace

ColourDepth ColourDepthOf(int terminalColours) {
  if (terminalColours >= 256) return ColourDepth::Full256;
  if (terminalColours >= 16) return ColourDepth::Sixteen;
  if (terminalColours >= 8) return ColourDepth::Eight;
  return ColourDepth::None;
}

int NearestXterm256(uint8_t colour) {
  return NearestTable()[colour & 0x0F];
}

int AnsiColour(uint8_t colour) {
  return kAnsi[colour & 0x07];
}

CellLook LookOf(uint8_t foreground, uint8_t background, bool blink, ColourDepth depth) {
  foreground &= 0x0F;
  background &= 0x0F;
  CellLook look;
  look.blink = blink;
  switch (depth) {
    case ColourDepth::Full256:
      look.foreground = NearestXterm256(foreground);
      look.background = NearestXterm256(background);
      break;
    case ColourDepth::Sixteen:
      look.foreground = AnsiColour(foreground) + (foreground & 0x08);
      look.background = AnsiColour(background) + (background & 0x08);
      break;
    case ColourDepth::Eight:
      look.foreground = AnsiColour(foreground);
      look.background = AnsiColour(background);
      look.bold = (foreground & 0x08) != 0;
      // A bright colour on its own dark one (white on light grey, the
      // highlight bar) would rest on bold alone, which many terminals draw
      // without brightening: such text takes black or white instead.
      if (look.foreground == look.background && foreground != background) {
        look.foreground = LightAnsiColour(look.background) ? 0 : 7;
        look.bold = false;
      }
      break;
    case ColourDepth::None:
      // The monochrome adapter: a background makes the cell inverse, the
      // intensity bit makes it bright, black on black shows nothing.
      look.reverse = background != 0;
      look.bold = (foreground & 0x08) != 0;
      look.hidden = foreground == 0 && background == 0;
      break;
  }
  return look;
}

}  // namespace tessavar::platform
