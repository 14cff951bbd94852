#pragma once
// The 23 colour roles of the screens, with their colour and monochrome values.
#include <cstdint>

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

// Before the display is detected: header frame 15 on 0, every other role 0.
constexpr ColourScheme InitialColourScheme() {
  ColourScheme s;
  s.HeaderFrameColour = 15;
  s.HeaderBackground = 0;
  return s;
}

constexpr ColourScheme ColourDisplayScheme() {
  return ColourScheme{.KeyNameColour = 4,
                      .KeyTextColour = 0,
                      .BarBackground = 7,
                      .HeaderFrameColour = 1,
                      .HeaderBackground = 7,
                      .MenuFrameColour = 15,
                      .MenuBackground = 1,
                      .MenuTitleColour = 0,
                      .MenuTitleBackground = 3,
                      .PanelFrameColour = 2,
                      .PanelBackground = 3,
                      .PanelTitleColour = 10,
                      .PanelTitleBackground = 13,
                      .MenuItemColour = 14,
                      .MenuValueColour = 15,
                      .PanelItemColour = 1,
                      .HighlightColour = 15,
                      .HighlightBackground = 7,
                      .HelpFrameColour = 1,
                      .HelpBackground = 7,
                      .HelpTextColour = 0,
                      .HeaderTitleColour = 9,
                      .HeaderSubtitleColour = 5};
}

constexpr ColourScheme MonochromeScheme() {
  return ColourScheme{.KeyNameColour = 15,
                      .KeyTextColour = 15,
                      .BarBackground = 0,
                      .HeaderFrameColour = 15,
                      .HeaderBackground = 0,
                      .MenuFrameColour = 15,
                      .MenuBackground = 0,
                      .MenuTitleColour = 15,
                      .MenuTitleBackground = 0,
                      .PanelFrameColour = 15,
                      .PanelBackground = 0,
                      .PanelTitleColour = 15,
                      .PanelTitleBackground = 0,
                      .MenuItemColour = 15,
                      .MenuValueColour = 15,
                      .PanelItemColour = 15,
                      .HighlightColour = 0,
                      .HighlightBackground = 15,
                      .HelpFrameColour = 15,
                      .HelpBackground = 0,
                      .HelpTextColour = 15,
                      .HeaderTitleColour = 15,
                      .HeaderSubtitleColour = 15};
}

}  // namespace tessavar::screen
