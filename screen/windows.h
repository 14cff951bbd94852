#pragma once
// Display detection and the drawing primitives: clearing, frames, bars,
// saved boxes and the five-line header.
#include <cstdint>

#include "screen/screen.h"

namespace tessavar::screen {

// Writes a marker and reads it back from the monochrome page, then the
// colour page; sets colourDisplay and the scheme.
void DetectDisplay(Screen& s);

void ClearWindow(Screen& s, platform::TextColour background);
// Clears the rectangle with the background; the whole screen is the window
// afterwards, whatever it was before.
void ClearBox(Screen& s, const Rect& box, uint8_t background);

enum class FrameStyle : uint8_t { Single = 0, Double = 1 };
// The outline of the rectangle, cut to the screen; a style that is neither
// draws nothing.
void DrawFrame(Screen& s, const Rect& frame, FrameStyle style);

enum class BarState { Normal = 0, Highlighted = 1 };
enum class BarScheme { Menu = 0, Panel = 1 };
// Recolours width cells from (column, row) in place.
void PaintBar(Screen& s, int column, int row, int width, BarState state, BarScheme scheme);

// Copy the rectangle's cells into image, and back; an empty rectangle copies
// nothing.
void SaveBox(Screen& s, const Rect& box, ScreenImage& image);
void RestoreBox(Screen& s, const Rect& box, const ScreenImage& image);
void SaveScreen(Screen& s, ScreenImage& image);
void RestoreScreen(Screen& s, const ScreenImage& image);

void DrawHeader(Screen& s);

}  // namespace tessavar::screen
