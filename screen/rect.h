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
  // One row of this rectangle's columns, and rows top to bottom of them.
  constexpr Rect Row(int row) const { return {left, row, right, row}; }
  constexpr Rect Rows(int first, int last) const { return {left, first, right, last}; }
  // The column where a text of that length starts to stand centred.
  constexpr int CentredStart(int length) const { return left + Width() / 2 - length / 2; }

  constexpr bool Contains(int column, int row) const {
    return column >= left && column <= right && row >= top && row <= bottom;
  }

  bool operator==(const Rect&) const = default;
};

inline constexpr Rect kWholeScreen{.left = 1, .top = 1, .right = 80, .bottom = 25};
inline constexpr Rect kStatusRow = kWholeScreen.Row(24);
inline constexpr Rect kKeyBarRow = kWholeScreen.Row(25);
inline constexpr Rect kHeaderRows = kWholeScreen.Rows(1, 5);
// The work area with the status row and the key bar under it.
inline constexpr Rect kBelowHeader = kWholeScreen.Rows(kHeaderRows.bottom + 1, kKeyBarRow.bottom);
inline constexpr Rect kWorkArea = kBelowHeader.Rows(kBelowHeader.top, kStatusRow.top - 1);
// Everything above the key bar.
inline constexpr Rect kAboveKeyBar = kWholeScreen.Rows(kWholeScreen.top, kStatusRow.bottom);
// The frame of a data book page or a data sheet, at the top of the work
// area; the information window fills the rows under it.
inline constexpr Rect kBookFrame = kWorkArea.Rows(kWorkArea.top, 19);

}  // namespace tessavar::screen
