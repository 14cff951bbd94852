/*
 * Finds out which video page is displayed and draws the basic shapes on it. DetectDisplay fills in
 * s.colourDisplay and s.scheme, and PaintBar and DrawHeader later take their colours from that
 * scheme, so detection belongs before them. Clearing, frames and the header go through s.text()
 * and so use its current window, colours and cursor. PaintBar and the save and restore functions
 * work on the cells of s.page() directly, which leaves the cursor where it is.
 */
#include "screen/windows.h"

#include <algorithm>
#include <string>

namespace tessavar::screen {
namespace {

// The two constants below fill these fields by position, so the order of the fields must match the
// order of their values.
struct FramePieces {
  char topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};
constexpr FramePieces kSingle{'\xDA', '\xC4', '\xBF', '\xB3', '\xC0', '\xD9'};
constexpr FramePieces kDouble{'\xC9', '\xCD', '\xBB', '\xBA', '\xC8', '\xBC'};

constexpr std::string_view kMarker = "CHKVIDEOMODE";

// Looks at the first 12 cells, where DetectDisplay writes the marker from (1, 1). Only the
// characters are compared, so the colours in use do not matter.
bool PageHoldsMarker(const platform::Page& page) {
  for (size_t i = 0; i < kMarker.size(); ++i)
    if (page.cells[i].glyph != static_cast<uint8_t>(kMarker[i])) return false;
  return true;
}

}  // namespace

void DetectDisplay(Screen& s) {
  auto& t = s.text();
  // The whole screen must be the window, or position (1, 1) would not be the first cell of the
  // page and the marker would be missed.
  s.FullWindow();
  ClearWindow(s, platform::TextColour::Black);
  t.TextColor(platform::TextColour::White);
  t.GotoXY(1, 1);
  t.Write(kMarker);
  if (PageHoldsMarker(s.platform.video.monochromePage)) {
    s.colourDisplay = false;
    s.scheme = MonochromeScheme();
  } else if (PageHoldsMarker(s.platform.video.colourPage)) {
    s.colourDisplay = true;
    s.scheme = ColourDisplayScheme();
  } else {
    // Neither page took the marker: colourDisplay and the scheme keep the values they had, and the
    // message goes on the line below the marker.
    t.WriteLn();
    t.Write("\x09");
    t.Write("Can't Find Video Mode");
    t.WriteLn();
  }
  t.Write(std::string(15, ' '));
}

void ClearWindow(Screen& s, platform::TextColour background) {
  s.text().TextBackground(background);
  s.text().ClrScr();
}

void ClearBox(Screen& s, const Rect& box, uint8_t background) {
  s.text().TextBackground(background);
  // ClrScr clears just the current window, so the window is narrowed to the box first and widened
  // again afterwards.
  s.Window(box);
  s.text().ClrScr();
  s.FullWindow();
}

void DrawFrame(Screen& s, const Rect& frame, FrameStyle style) {
  int left = std::max(frame.left, kWholeScreen.left);
  int top = std::max(frame.top, kWholeScreen.top);
  int right = std::min(frame.right, kWholeScreen.right);
  int bottom = std::min(frame.bottom, kWholeScreen.bottom);
  if (style != FrameStyle::Single && style != FrameStyle::Double) return;
  const FramePieces& p = style == FrameStyle::Single ? kSingle : kDouble;
  auto& t = s.text();
  // Pieces between the corners: left 10 and right 20 give 9. Edges side by side give 0, and equal
  // edges give -1, which max turns into 0 below, since a negative length would become a huge
  // string size.
  int n = right - left - 1;
  int m = bottom - top - 1;
  std::string horizontal(std::max(n, 0), p.horizontal);
  t.GotoXY(left, top);
  t.Write(std::string(1, p.topLeft) + horizontal);
  t.GotoXY(right, top);
  t.Write(std::string(1, p.topRight));
  // The sides are written one cell at a time, so whatever stands inside the frame is kept.
  for (int i = 1; i <= m; ++i) {
    t.GotoXY(left, top + i);
    t.Write(std::string(1, p.vertical));
    t.GotoXY(right, top + i);
    t.Write(std::string(1, p.vertical));
  }
  t.GotoXY(left, bottom);
  t.Write(std::string(1, p.bottomLeft) + horizontal);
  t.GotoXY(right, bottom);
  t.Write(std::string(1, p.bottomRight));
}

void PaintBar(Screen& s, int column, int row, int width, BarState state, BarScheme scheme) {
  const ColourScheme& c = s.scheme;
  // Highlighted wins over the scheme: a menu and a panel share the same highlight colours.
  if (state == BarState::Highlighted) {
    s.Colours(c.HighlightColour, c.HighlightBackground);
  } else if (scheme == BarScheme::Menu) {
    s.Colours(c.MenuItemColour, c.MenuBackground);
  } else {
    s.Colours(c.PanelItemColour, c.PanelBackground);
  }
  // The colours are already set at this point, so they change even when nothing is painted. A
  // start left of the screen paints nothing, whereas a bar that runs past the right edge is cut: 6
  // cells from column 78 paint 78 to 80.
  if (row < kWholeScreen.top || row > kWholeScreen.bottom || column < kWholeScreen.left) return;
  uint8_t attr = s.text().TextAttr();
  platform::Page& page = s.page();
  for (int k = 0; k < width && column + k <= kWholeScreen.right; ++k)
    page.At(column + k, row).attribute = attr;
}

namespace {
// Calls copy for each cell of the box that lies on the screen, row by row. A box partly outside is
// cut to the screen, and one wholly outside gives no calls because its clamped edges cross.
template <typename Copy>
void ForEachCell(const Rect& box, Copy copy) {
  if (box.bottom < box.top || box.right < box.left) return;
  int left = std::max(box.left, kWholeScreen.left);
  int top = std::max(box.top, kWholeScreen.top);
  int right = std::min(box.right, kWholeScreen.right);
  int bottom = std::min(box.bottom, kWholeScreen.bottom);
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column) copy(column, row);
}
}  // namespace

// A cell keeps its screen position inside image, and cells outside the box keep what image held
// before.
void SaveBox(Screen& s, const Rect& box, ScreenImage& image) {
  platform::Page& page = s.page();
  ForEachCell(box, [&](int column, int row) { image.At(column, row) = page.At(column, row); });
}

// The box should be the saved one or a part of it: a larger one would also copy cells of image
// that SaveBox never filled.
void RestoreBox(Screen& s, const Rect& box, const ScreenImage& image) {
  platform::Page& page = s.page();
  ForEachCell(box, [&](int column, int row) { page.At(column, row) = image.At(column, row); });
}

void SaveScreen(Screen& s, ScreenImage& image) {
  image = s.page();
}

void RestoreScreen(Screen& s, const ScreenImage& image) {
  s.page() = image;
}

void DrawHeader(Screen& s) {
  auto& t = s.text();
  const ColourScheme& c = s.scheme;
  t.TextBackground(c.HeaderBackground);
  // The rows are filled before the frame is drawn, because ClrEol would wipe out a frame that was
  // already there.
  for (int row = kHeaderRows.top; row <= kHeaderRows.bottom; ++row) {
    t.GotoXY(kHeaderRows.left, row);
    t.ClrEol();
  }
  // DrawFrame and WriteAt take no colour of their own, so each TextColor has to come before the
  // drawing it is meant for; the background set above serves them all.
  t.TextColor(c.HeaderFrameColour);
  DrawFrame(s, kHeaderRows, FrameStyle::Double);
  t.TextColor(c.HeaderTitleColour);
  s.WriteAt(16, 2, "H  A  L  V  O  R  N");
  t.TextColor(c.HeaderSubtitleColour);
  s.WriteAt(2, 4, "Tessavar");
  s.WriteAt(67, 4, "3Q92 Edition");
}

}  // namespace tessavar::screen
