#pragma once
// The text pages of the display adapters: 80x25 cells of (character,
// attribute), 160 bytes a row. The adapter fitted decides which page the text
// output writes to and which page the console shows.
#include <array>
#include <cstdint>

namespace tessavar::platform {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;
inline constexpr int kPageBytes = kColumns * kRows * 2;

using Page = std::array<uint8_t, kPageBytes>;

enum class Adapter { Colour, Monochrome, None };

// Offset of cell (column, row), both counted from 1.
constexpr int CellOffset(int column, int row) {
  return (row - 1) * 160 + (column - 1) * 2;
}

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
