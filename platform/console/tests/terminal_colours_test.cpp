#include "platform/console/terminal_colours.h"

#include <gtest/gtest.h>

namespace tessavar::platform {
namespace {

TEST(TerminalColours, EachTextColourHasItsNearestXtermPaletteEntry) {
  // 0 000000, 1 0000AA, ... 15 FFFFFF against the 6x6x6 cube and grey ramp.
  const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                            240, 63, 83, 87, 203, 207, 227, 231};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(NearestXterm256(c), expected[c]) << c;
}

TEST(TerminalColours, AnsiOrderSwapsBlueWithRedAndCyanWithBrown) {
  const int expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int c = 0; c < 8; ++c) {
    EXPECT_EQ(AnsiColour(c), expected[c]) << c;
    EXPECT_EQ(AnsiColour(c + 8), expected[c]) << c + 8;
  }
}

TEST(TerminalColours, DepthComesFromTheColourCount) {
  EXPECT_EQ(ColourDepthOf(-1), ColourDepth::None);
  EXPECT_EQ(ColourDepthOf(0), ColourDepth::None);
  EXPECT_EQ(ColourDepthOf(2), ColourDepth::None);
  EXPECT_EQ(ColourDepthOf(8), ColourDepth::Eight);
  EXPECT_EQ(ColourDepthOf(16), ColourDepth::Sixteen);
  EXPECT_EQ(ColourDepthOf(88), ColourDepth::Sixteen);
  EXPECT_EQ(ColourDepthOf(256), ColourDepth::Full256);
  EXPECT_EQ(ColourDepthOf(16777216), ColourDepth::Full256);
}

struct LookCase {
  uint8_t attribute;
  ColourDepth depth;
  CellLook expected;
};

CellLook Look(int fg, int bg, bool bold = false, bool reverse = false, bool blink = false,
              bool hidden = false) {
  return CellLook{fg, bg, bold, reverse, blink, hidden};
}

TEST(TerminalColours, AttributesLookAsTheDepthAllows) {
  const LookCase cases[] = {
      // Yellow on blue, the menu items.
      {0x1E, ColourDepth::Full256, Look(227, 19)},
      {0x1E, ColourDepth::Sixteen, Look(11, 4)},
      {0x1E, ColourDepth::Eight, Look(3, 4, true)},
      // Red on light grey, the key names.
      {0x74, ColourDepth::Full256, Look(124, 248)},
      {0x74, ColourDepth::Sixteen, Look(1, 7)},
      {0x74, ColourDepth::Eight, Look(1, 7)},
      // Brown stays dark on 16 colours; light grey is ANSI white.
      {0x06, ColourDepth::Sixteen, Look(3, 0)},
      {0x07, ColourDepth::Eight, Look(7, 0)},
      // A bright colour on its own dark one does not rest on bold: white on
      // light grey is black on white, dark grey on black light grey, light
      // blue on blue white.
      {0x7F, ColourDepth::Eight, Look(0, 7)},
      {0x08, ColourDepth::Eight, Look(7, 0)},
      {0x19, ColourDepth::Eight, Look(7, 4)},
      {0x3B, ColourDepth::Eight, Look(0, 6)},
      {0x7F, ColourDepth::Sixteen, Look(15, 7)},
      // Text the same colour as its background stays hidden.
      {0x77, ColourDepth::Eight, Look(7, 7)},
      // The blink bit.
      {0x8F, ColourDepth::Full256, Look(231, 16, false, false, true)},
      {0xCE, ColourDepth::Sixteen, Look(11, 1, false, false, true)},
      // Monochrome: background makes inverse, intensity bold, black on black nothing.
      {0x70, ColourDepth::None, Look(-1, -1, false, true)},
      {0x0F, ColourDepth::None, Look(-1, -1, true)},
      {0x07, ColourDepth::None, Look(-1, -1)},
      {0x00, ColourDepth::None, Look(-1, -1, false, false, false, true)},
      {0x80, ColourDepth::None, Look(-1, -1, false, false, true, true)},
      {0x08, ColourDepth::None, Look(-1, -1, true)},
      {0x7F, ColourDepth::None, Look(-1, -1, true, true)},
  };
  for (const LookCase& c : cases)
    EXPECT_EQ(LookOfAttribute(c.attribute, c.depth), c.expected)
        << std::hex << int(c.attribute) << " depth " << static_cast<int>(c.depth);
}

TEST(TerminalColours, GraphicsBackgroundsMayBeBright) {
  EXPECT_EQ(LookOf(15, 9, false, ColourDepth::Full256), Look(231, 63));
  EXPECT_EQ(LookOf(15, 9, false, ColourDepth::Sixteen), Look(15, 12));
  EXPECT_EQ(LookOf(15, 9, false, ColourDepth::Eight), Look(7, 4, true));
}

// Where bold is not drawn bright, a cell shows its foreground and background
// numbers only: two different text colours must never end up as one.
TEST(TerminalColours, DifferentColoursNeverShowAsOneAtAnyDepth) {
  for (ColourDepth depth : {ColourDepth::Eight, ColourDepth::Sixteen, ColourDepth::Full256}) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      for (int background = 0; background < 8; ++background) {
        if (foreground == background) continue;
        CellLook look = LookOf(foreground, background, false, depth);
        EXPECT_NE(look.foreground, look.background)
            << foreground << " on " << background << " depth " << static_cast<int>(depth);
      }
    }
  }
}

}  // namespace
}  // namespace tessavar::platform
