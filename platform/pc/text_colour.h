#pragma once
// The 16 text colours and the attribute byte of a text cell: foreground in
// the low four bits, background in the next three, blink in the top bit.
#include <cstdint>

namespace tessavar::platform {

enum class TextColour : uint8_t {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGrey,
  DarkGrey,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White,
};

constexpr uint8_t ColourNumber(TextColour colour) {
  return static_cast<uint8_t>(colour);
}

// An attribute's parts. The background has only three bits: the colours
// 8-15 show as their dark half there.
constexpr TextColour ForegroundOf(uint8_t attribute) {
  return static_cast<TextColour>(attribute & 0x0F);
}
constexpr TextColour BackgroundOf(uint8_t attribute) {
  return static_cast<TextColour>((attribute >> 4) & 0x07);
}
constexpr bool BlinksOf(uint8_t attribute) {
  return (attribute & 0x80) != 0;
}

// The attribute of those parts; a background above 7 keeps its low three bits.
constexpr uint8_t AttributeOf(TextColour foreground, TextColour background, bool blink = false) {
  return static_cast<uint8_t>((blink ? 0x80 : 0x00) | (ColourNumber(background) & 0x07) << 4 |
                              ColourNumber(foreground));
}

}  // namespace tessavar::platform
