/*
 * Turns a text colour number into red, green and blue by indexing a constant table, with no state
 * to set up first.
 */
#include "platform/pc/vga_colours.h"

#include <array>

namespace tessavar::platform {
namespace {

// The index is the colour number, so the order is fixed. Entries 8 to 15 are entries 0 to 7 with
// 0x55 added to each component, except that entry 6 has green 0x55, not 0xAA.
constexpr std::array<Rgb, 16> kVga = {{{0x00, 0x00, 0x00},
                                       {0x00, 0x00, 0xAA},
                                       {0x00, 0xAA, 0x00},
                                       {0x00, 0xAA, 0xAA},
                                       {0xAA, 0x00, 0x00},
                                       {0xAA, 0x00, 0xAA},
                                       {0xAA, 0x55, 0x00},
                                       {0xAA, 0xAA, 0xAA},
                                       {0x55, 0x55, 0x55},
                                       {0x55, 0x55, 0xFF},
                                       {0x55, 0xFF, 0x55},
                                       {0x55, 0xFF, 0xFF},
                                       {0xFF, 0x55, 0x55},
                                       {0xFF, 0x55, 0xFF},
                                       {0xFF, 0xFF, 0x55},
                                       {0xFF, 0xFF, 0xFF}}};

}  // namespace

// The mask keeps the index inside the table: 0x1E gives entry 14.
Rgb VgaColour(uint8_t colour) {
  return kVga[colour & 0x0F];
}

}  // namespace tessavar::platform
