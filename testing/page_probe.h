#pragma once
// Reading the video page back in tests: rows as text, cells' colours.
#include <cstdint>
#include <string>

#include "platform/pc/text_colour.h"
#include "platform/pc/video_memory.h"

namespace tessavar::testing {

// The characters of columns first..last of a row (code page 437 bytes).
std::string RowText(const platform::Page& page, int row, int first = 1, int last = 80);
uint8_t CharAt(const platform::Page& page, int column, int row);
uint8_t AttrAt(const platform::Page& page, int column, int row);
// The 16 text colours by their numbers, to write attributes in tests.
enum Colour : uint8_t {
  kBlack,
  kBlue,
  kGreen,
  kCyan,
  kRed,
  kMagenta,
  kBrown,
  kLightGrey,
  kDarkGrey,
  kLightBlue,
  kLightGreen,
  kLightCyan,
  kLightRed,
  kLightMagenta,
  kYellow,
  kWhite,
};
// The attribute byte of a foreground on a background, both 0 to 15.
constexpr uint8_t Attr(int foreground, int background) {
  return static_cast<uint8_t>(background << 4 | foreground);
}
constexpr uint8_t Attr(platform::TextColour foreground, platform::TextColour background) {
  return Attr(platform::ColourNumber(foreground), platform::ColourNumber(background));
}
inline int Foreground(uint8_t attr) {
  return platform::ColourNumber(platform::ForegroundOf(attr));
}
inline int Background(uint8_t attr) {
  return platform::ColourNumber(platform::BackgroundOf(attr));
}
// Whether every cell of columns first..last of row has this attribute.
bool RowHasAttr(const platform::Page& page, int row, int first, int last, uint8_t attr);
// The whole page as 25 UTF-8 lines, for failure messages.
std::string PageDump(const platform::Page& page);

}  // namespace tessavar::testing
