#pragma once
// The 8x8 bitmap font of the graphics text: letters, digits, the blank and a
// little punctuation, drawn for this program.
#include <array>
#include <cstdint>
#include <optional>

namespace tessavar::platform {

inline constexpr int kGlyphSize = 8;
// One byte a row, top row first; bit 7 is the leftmost pixel.
using Glyph = std::array<uint8_t, kGlyphSize>;

// The glyph of a character; nullopt when the font has none.
std::optional<Glyph> FontGlyph(uint8_t character);

}  // namespace tessavar::platform
