#pragma once
// The 320x200 four-colour graphics picture (CGA palette 1): 0 the
// background, 1 light cyan, 2 light magenta, 3 white.
#include <array>
#include <cstdint>

namespace tessavar::platform {

struct Framebuffer {
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;
  std::array<uint8_t, kWidth * kHeight> pixels{};  // colour numbers 0-3
  // Text colour number (0-15) each of the four colours shows as; entry 0
  // is the background colour.
  std::array<uint8_t, 4> palette{0, 11, 13, 15};

  uint8_t At(int x, int y) const { return pixels[y * kWidth + x]; }
};

}  // namespace tessavar::platform
