#pragma once
// The 23 colour roles of the screens, with their colour and monochrome values.
// A role holds a text colour number (see platform/text_colour.h).
#include <cstdint>

#include "platform/text_colour.h"

namespace tessavar::screen {

struct ColourScheme {
  uint8_t keyNameColour = 0;
  uint8_t keyTextColour = 0;
  uint8_t barBackground = 0;
  uint8_t headerFrameColour = 0;
  uint8_t headerBackground = 0;
  uint8_t menuFrameColour = 0;
  uint8_t menuBackground = 0;
  uint8_t menuTitleColour = 0;
  uint8_t menuTitleBackground = 0;
  uint8_t panelFrameColour = 0;
  uint8_t panelBackground = 0;
  uint8_t panelTitleColour = 0;
  uint8_t panelTitleBackground = 0;
  uint8_t menuItemColour = 0;
  uint8_t menuValueColour = 0;
  uint8_t panelItemColour = 0;
  uint8_t highlightColour = 0;
  uint8_t highlightBackground = 0;
  uint8_t helpFrameColour = 0;
  uint8_t helpBackground = 0;
  uint8_t helpTextColour = 0;
  uint8_t headerTitleColour = 0;
  uint8_t headerSubtitleColour = 0;
};

// Before the display is detected: header frame white on black, every other
// role black.
constexpr ColourScheme InitialColourScheme() {
  using enum platform::TextColour;
  ColourScheme s;
  s.headerFrameColour = ColourNumber(White);
  s.headerBackground = ColourNumber(Black);
  return s;
}

constexpr ColourScheme ColourDisplayScheme() {
  using enum platform::TextColour;
  return ColourScheme{.keyNameColour = ColourNumber(Red),
                      .keyTextColour = ColourNumber(Black),
                      .barBackground = ColourNumber(LightGrey),
                      .headerFrameColour = ColourNumber(Blue),
                      .headerBackground = ColourNumber(LightGrey),
                      .menuFrameColour = ColourNumber(White),
                      .menuBackground = ColourNumber(Blue),
                      .menuTitleColour = ColourNumber(Black),
                      .menuTitleBackground = ColourNumber(Cyan),
                      .panelFrameColour = ColourNumber(Green),
                      .panelBackground = ColourNumber(Cyan),
                      .panelTitleColour = ColourNumber(LightGreen),
                      .panelTitleBackground = ColourNumber(LightMagenta),
                      .menuItemColour = ColourNumber(Yellow),
                      .menuValueColour = ColourNumber(White),
                      .panelItemColour = ColourNumber(Blue),
                      .highlightColour = ColourNumber(White),
                      .highlightBackground = ColourNumber(LightGrey),
                      .helpFrameColour = ColourNumber(Blue),
                      .helpBackground = ColourNumber(LightGrey),
                      .helpTextColour = ColourNumber(Black),
                      .headerTitleColour = ColourNumber(LightBlue),
                      .headerSubtitleColour = ColourNumber(Magenta)};
}

// White on black throughout; the highlight is black on white, which the
// attribute's three background bits show as black on light grey.
constexpr ColourScheme MonochromeScheme() {
  using enum platform::TextColour;
  return ColourScheme{.keyNameColour = ColourNumber(White),
                      .keyTextColour = ColourNumber(White),
                      .barBackground = ColourNumber(Black),
                      .headerFrameColour = ColourNumber(White),
                      .headerBackground = ColourNumber(Black),
                      .menuFrameColour = ColourNumber(White),
                      .menuBackground = ColourNumber(Black),
                      .menuTitleColour = ColourNumber(White),
                      .menuTitleBackground = ColourNumber(Black),
                      .panelFrameColour = ColourNumber(White),
                      .panelBackground = ColourNumber(Black),
                      .panelTitleColour = ColourNumber(White),
                      .panelTitleBackground = ColourNumber(Black),
                      .menuItemColour = ColourNumber(White),
                      .menuValueColour = ColourNumber(White),
                      .panelItemColour = ColourNumber(White),
                      .highlightColour = ColourNumber(Black),
                      .highlightBackground = ColourNumber(White),
                      .helpFrameColour = ColourNumber(White),
                      .helpBackground = ColourNumber(Black),
                      .helpTextColour = ColourNumber(White),
                      .headerTitleColour = ColourNumber(White),
                      .headerSubtitleColour = ColourNumber(White)};
}

}  // namespace tessavar::screen
