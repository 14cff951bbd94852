/*
 * Maps the parts of a screen to text colours, so that drawing code can ask for a role. Three
 * constexpr functions each build a whole scheme by value: one for the time before detection, one
 * for colour and one for monochrome. The two display schemes use designated initialisers, which
 * C++20 accepts only in the order of declaration, so moving a field in the struct means moving it
 * in both. A role added to the struct but left out of them compiles and turns out Black, which
 * can't be seen on the monochrome scheme's black backgrounds.
 */
#pragma once
// The 23 colour roles of the screens, with their colour and monochrome values,
// and the dim item of a pop-up list (a choice that keeps no device).
// A role holds one of the 16 text colours (platform/pc/text_colour.h).
#include <cstdint>

#include "platform/pc/text_colour.h"

namespace tessavar::screen {

struct ColourScheme {
  platform::TextColour keyNameColour = platform::TextColour::Black;
  platform::TextColour keyTextColour = platform::TextColour::Black;
  // Behind both bottom lines, so a new value has to stay readable under keyNameColour and
  // keyTextColour.
  platform::TextColour barBackground = platform::TextColour::Black;
  platform::TextColour headerFrameColour = platform::TextColour::Black;
  platform::TextColour headerBackground = platform::TextColour::Black;
  platform::TextColour menuFrameColour = platform::TextColour::Black;
  platform::TextColour menuBackground = platform::TextColour::Black;
  platform::TextColour menuTitleColour = platform::TextColour::Black;
  // The title sits on the frame's top edge with this background of its own, so it can stand out
  // from menuBackground.
  platform::TextColour menuTitleBackground = platform::TextColour::Black;
  platform::TextColour panelFrameColour = platform::TextColour::Black;
  platform::TextColour panelBackground = platform::TextColour::Black;
  platform::TextColour panelTitleColour = platform::TextColour::Black;
  platform::TextColour panelTitleBackground = platform::TextColour::Black;
  platform::TextColour menuItemColour = platform::TextColour::Black;
  platform::TextColour menuValueColour = platform::TextColour::Black;
  platform::TextColour panelItemColour = platform::TextColour::Black;
  platform::TextColour highlightColour = platform::TextColour::Black;
  platform::TextColour highlightBackground = platform::TextColour::Black;
  platform::TextColour helpFrameColour = platform::TextColour::Black;
  // Used behind the help window's frame as well as its text.
  platform::TextColour helpBackground = platform::TextColour::Black;
  platform::TextColour helpTextColour = platform::TextColour::Black;
  platform::TextColour headerTitleColour = platform::TextColour::Black;
  platform::TextColour headerSubtitleColour = platform::TextColour::Black;
  // In monochrome a dim item is LightGrey where panelItemColour is White; give both one value and
  // the two look alike.
  platform::TextColour panelDimColour = platform::TextColour::Black;
};

// Before the display is detected: header frame white on black, every other
// role black.
constexpr ColourScheme InitialColourScheme() {
  using enum platform::TextColour;
  // The defaults make each role Black, so only the frame colour differs afterwards. Bar or menu
  // text drawn with this scheme is black on black, so a display scheme has to replace it first.
  ColourScheme s;
  s.headerFrameColour = White;
  s.headerBackground = Black;
  return s;
}

// Backgrounds keep three bits, so a light one loses its brightness: panelTitleBackground is
// LightMagenta, 13, and 13 & 7 is 5, which shows as Magenta.
constexpr ColourScheme ColourDisplayScheme() {
  using enum platform::TextColour;
  return ColourScheme{.keyNameColour = Red,
                      .keyTextColour = Black,
                      .barBackground = LightGrey,
                      .headerFrameColour = Blue,
                      .headerBackground = LightGrey,
                      .menuFrameColour = White,
                      .menuBackground = Blue,
                      .menuTitleColour = Black,
                      .menuTitleBackground = Cyan,
                      .panelFrameColour = Green,
                      .panelBackground = Cyan,
                      .panelTitleColour = LightGreen,
                      .panelTitleBackground = LightMagenta,
                      .menuItemColour = Yellow,
                      .menuValueColour = White,
                      .panelItemColour = Blue,
                      .highlightColour = White,
                      .highlightBackground = LightGrey,
                      .helpFrameColour = Blue,
                      .helpBackground = LightGrey,
                      .helpTextColour = Black,
                      .headerTitleColour = LightBlue,
                      .headerSubtitleColour = Magenta,
                      .panelDimColour = DarkGrey};
}

// White on black throughout; the highlight is black on white, which the
// attribute's three background bits show as black on light grey.
constexpr ColourScheme MonochromeScheme() {
  using enum platform::TextColour;
  return ColourScheme{.keyNameColour = White,
                      .keyTextColour = White,
                      .barBackground = Black,
                      .headerFrameColour = White,
                      .headerBackground = Black,
                      .menuFrameColour = White,
                      .menuBackground = Black,
                      .menuTitleColour = White,
                      .menuTitleBackground = Black,
                      .panelFrameColour = White,
                      .panelBackground = Black,
                      .panelTitleColour = White,
                      .panelTitleBackground = Black,
                      .menuItemColour = White,
                      .menuValueColour = White,
                      .panelItemColour = White,
                      .highlightColour = Black,
                      .highlightBackground = White,
                      .helpFrameColour = White,
                      .helpBackground = Black,
                      .helpTextColour = White,
                      .headerTitleColour = White,
                      .headerSubtitleColour = White,
                      .panelDimColour = LightGrey};
}

}  // namespace tessavar::screen
