#pragma once
// The 23 colour roles of the screens, with their colour and monochrome values.
// A role holds a text colour number (see platform/text_colour.h).
#include <cstdint>

#include "platform/text_colour.h"

namespace tessavar::screen {

struct ColourScheme {
  uint8_t KeyNameColour = 0;
  uint8_t KeyTextColour = 0;
  uint8_t BarBackground = 0;
  uint8_t HeaderFrameColour = 0;
  uint8_t HeaderBackground = 0;
  uint8_t MenuFrameColour = 0;
  uint8_t MenuBackground = 0;
  uint8_t MenuTitleColour = 0;
  uint8_t MenuTitleBackground = 0;
  uint8_t PanelFrameColour = 0;
  uint8_t PanelBackground = 0;
  uint8_t PanelTitleColour = 0;
  uint8_t PanelTitleBackground = 0;
  uint8_t MenuItemColour = 0;
  uint8_t MenuValueColour = 0;
  uint8_t PanelItemColour = 0;
  uint8_t HighlightColour = 0;
  uint8_t HighlightBackground = 0;
  uint8_t HelpFrameColour = 0;
  uint8_t HelpBackground = 0;
  uint8_t HelpTextColour = 0;
  uint8_t HeaderTitleColour = 0;
  uint8_t HeaderSubtitleColour = 0;
};

// Before the display is detected: header frame white on black, every other
// role black.
constexpr ColourScheme InitialColourScheme() {
  using enum platform::TextColour;
  ColourScheme s;
  s.HeaderFrameColour = ColourNumber(White);
  s.HeaderBackground = ColourNumber(Black);
  return s;
}

constexpr ColourScheme ColourDisplayScheme() {
  using enum platform::TextColour;
  return ColourScheme{.KeyNameColour = ColourNumber(Red),
                      .KeyTextColour = ColourNumber(Black),
                      .BarBackground = ColourNumber(LightGrey),
                      .HeaderFrameColour = ColourNumber(Blue),
                      .HeaderBackground = ColourNumber(LightGrey),
                      .MenuFrameColour = ColourNumber(White),
                      .MenuBackground = ColourNumber(Blue),
                      .MenuTitleColour = ColourNumber(Black),
                      .MenuTitleBackground = ColourNumber(Cyan),
                      .PanelFrameColour = ColourNumber(Green),
                      .PanelBackground = ColourNumber(Cyan),
                      .PanelTitleColour = ColourNumber(LightGreen),
                      .PanelTitleBackground = ColourNumber(LightMagenta),
                      .MenuItemColour = ColourNumber(Yellow),
                      .MenuValueColour = ColourNumber(White),
                      .PanelItemColour = ColourNumber(Blue),
                      .HighlightColour = ColourNumber(White),
                      .HighlightBackground = ColourNumber(LightGrey),
                      .HelpFrameColour = ColourNumber(Blue),
                      .HelpBackground = ColourNumber(LightGrey),
                      .HelpTextColour = ColourNumber(Black),
                      .HeaderTitleColour = ColourNumber(LightBlue),
                      .HeaderSubtitleColour = ColourNumber(Magenta)};
}

// White on black throughout; the highlight is black on white, which the
// attribute's three background bits show as black on light grey.
constexpr ColourScheme MonochromeScheme() {
  using enum platform::TextColour;
  return ColourScheme{.KeyNameColour = ColourNumber(White),
                      .KeyTextColour = ColourNumber(White),
                      .BarBackground = ColourNumber(Black),
                      .HeaderFrameColour = ColourNumber(White),
                      .HeaderBackground = ColourNumber(Black),
                      .MenuFrameColour = ColourNumber(White),
                      .MenuBackground = ColourNumber(Black),
                      .MenuTitleColour = ColourNumber(White),
                      .MenuTitleBackground = ColourNumber(Black),
                      .PanelFrameColour = ColourNumber(White),
                      .PanelBackground = ColourNumber(Black),
                      .PanelTitleColour = ColourNumber(White),
                      .PanelTitleBackground = ColourNumber(Black),
                      .MenuItemColour = ColourNumber(White),
                      .MenuValueColour = ColourNumber(White),
                      .PanelItemColour = ColourNumber(White),
                      .HighlightColour = ColourNumber(Black),
                      .HighlightBackground = ColourNumber(White),
                      .HelpFrameColour = ColourNumber(White),
                      .HelpBackground = ColourNumber(Black),
                      .HelpTextColour = ColourNumber(White),
                      .HeaderTitleColour = ColourNumber(White),
                      .HeaderSubtitleColour = ColourNumber(White)};
}

}  // namespace tessavar::screen
