#pragma once
// The 16 text colours as the VGA shows them, in 8-bit red, green and blue.
#include <array>

namespace tessavar::platform {

struct Rgb {
  int r, g, b;
};

inline constexpr std::array<Rgb, 16> kVga = {{{0x00, 0x00, 0x00},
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

}  // namespace tessavar::platform
