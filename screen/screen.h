#pragma once
// The screen of one program: the platform it draws on, the colour scheme and
// whether the colour page was found. Every toolkit operation takes it.
#include <cstdint>

#include "platform/pc/platform.h"
#include "screen/colour_scheme.h"
#include "screen/rect.h"

namespace tessavar::screen {

// A copy of the whole text page, laid out exactly like it.
using ScreenImage = platform::Page;

struct Screen {
  explicit Screen(platform::Platform& p) : platform(p) {}

  platform::Platform& platform;
  ColourScheme scheme = InitialColourScheme();
  bool colourDisplay = false;

  platform::TextScreen& text() { return platform.text; }
  platform::Keyboard& keyboard() { return platform.keyboard; }
  // The page the direct cell operations use, chosen by colourDisplay.
  platform::Page& page() {
    return platform.video.PageOf(colourDisplay ? platform::Adapter::Colour
                                               : platform::Adapter::Monochrome);
  }
  // Makes the rectangle the current window.
  void Window(const Rect& r) { platform.text.Window(r.left, r.top, r.right, r.bottom); }
  // The whole screen as the window.
  void FullWindow() { Window(kWholeScreen); }
  void Colours(platform::TextColour foreground, platform::TextColour background) {
    platform.text.TextColor(foreground);
    platform.text.TextBackground(background);
  }
  // Writes text at (column, row) of the current window.
  void WriteAt(int column, int row, std::string_view text) {
    platform.text.GotoXY(column, row);
    platform.text.Write(text);
  }
};

}  // namespace tessavar::screen
