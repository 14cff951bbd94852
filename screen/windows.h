#pragma once
// Display detection and the drawing primitives: clearing, frames, bars,
// saved boxes and the five-line header.
#include <cstdint>

#include "screen/screen.h"

namespace tessavar::screen {

// Writes a marker and reads it back from the monochrome page, then the
// colour page; sets colourDisplay and the scheme.
void DetectDisplay(Screen& s);

void ClearWindow(Screen& s, uint8_t background);
// Clears the rectangle with the background; the whole screen is the window
// afterwards, whatever it was before.
void ClearBox(Screen& s, int left, int top, int right, int bottom, uint8_t background);
// Style 0 single line, 1 double line; any other style draws nothing.
void DrawFrame(Screen& s, int left, int top, int right, int bottom, int style);

enum class BarState { Normal = 0, Highlighted = 1 };
enum class BarScheme { Menu = 0, Panel = 1 };
// Recolours width cells from (column, row) in place.
void PaintBar(Screen& s, int column, int row, int width, BarState state, BarScheme scheme);

void SaveBox(Screen& s, int left, int top, int right, int bottom, ScreenImage& image);
void RestoreBox(Screen& s, int left, int top, int right, int bottom, const ScreenImage& image);

void DrawHeader(Screen& s);

}  // namespace tessavar::screen
