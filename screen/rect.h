#pragma once
// A rectangle of screen cells, columns and rows counted from 1 and both
// corners inside, and the regions every screen is laid out in.
namespace tessavar::screen {

struct Rect {
  int left, top, right, bottom;

  constexpr int Width() const { return right - left + 1; }
  constexpr int Height() const { return bottom - top + 1; }
  // The cells inside a frame drawn on this rectangle's edge.
  constexpr Rect Inner() const { return {left + 1, top + 1, right - 1, bottom - 1}; }
  // One row of this rectangle's columns.
  constexpr Rect Row(int row) const { return {left, row, right, row}; }

  constexpr bool Contains(int column, int row) const {
    return column >= left && column <= right && row >= top && row <= bottom;
  }

  bool operator==(const Rect&) const = default;
};

inline constexpr Rect kWholeScreen{.left = 1, .top = 1, .right = 80, .bottom = 25};
inline constexpr Rect kHeaderRows{.left = 1, .top = 1, .right = 80, .bottom = 5};
inline constexpr Rect kWorkArea{.left = 1, .top = 6, .right = 80, .bottom = 23};
// The work area with the status row and the key bar under it.
inline constexpr Rect kBelowHeader{.left = 1, .top = 6, .right = 80, .bottom = 25};
inline constexpr Rect kStatusRow = kWholeScreen.Row(24);
inline constexpr Rect kKeyBarRow = kWholeScreen.Row(25);

}  // namespace tessavar::screen
