#pragma once
// The text pages of the display adapters: 80x25 cells of (character,
// attribute), 160 bytes a row. The adapter fitted decides which page the text
// output writes to and which page the console shows.
#include <array>
#include <cstddef>
#include <cstdint>

namespace tessavar::platform {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;
inline constexpr int kPageBytes = kColumns * kRows * 2;

// One cell as the adapter holds it: the glyph's code page 437 byte, then its
// attribute (see text_colour.h).
struct Cell {
  uint8_t glyph;
  uint8_t attribute;

  bool operator==(const Cell&) const = default;
};
static_assert(sizeof(Cell) == 2 && alignof(Cell) == 1);

// Index of cell (column, row), both counted from 1.
constexpr int CellIndex(int column, int row) {
  return (row - 1) * kColumns + (column - 1);
}

// A text page: 2000 cells row by row, laid out byte for byte as the
// adapter's memory. A new page is all zero bytes.
struct Page {
  std::array<Cell, kColumns * kRows> cells{};

  Cell& At(int column, int row) { return cells[CellIndex(column, row)]; }
  const Cell& At(int column, int row) const { return cells[CellIndex(column, row)]; }

  bool operator==(const Page&) const = default;
};
static_assert(sizeof(Page) == kPageBytes);

enum class Adapter { Colour, Monochrome, None };

struct VideoMemory {
  Adapter adapter = Adapter::Colour;
  Page colourPage{};
  Page monochromePage{};
  Page unattached{};  // where the output goes when no known adapter is fitted

  // The page the text output writes to.
  Page& Active() { return PageOf(adapter); }
  const Page& Active() const { return const_cast<VideoMemory*>(this)->PageOf(adapter); }
  Page& PageOf(Adapter a) {
    switch (a) {
      case Adapter::Colour:
        return colourPage;
      case Adapter::Monochrome:
        return monochromePage;
      case Adapter::None:
        break;
    }
    return unattached;
  }
};

}  // namespace tessavar::platform
