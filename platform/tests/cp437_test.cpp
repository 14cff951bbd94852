/*
 * Checks the code page 437 conversions both ways: single glyphs, a round trip through UTF-8, and
 * refusal with an error offset.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace tessavar::platform {
namespace {

TEST(Cp437, GlyphsOfTheControlRangeAndTheUpperHalf) {
  EXPECT_EQ(Cp437ToUnicode(9), U'\u25CB');
  EXPECT_EQ(Cp437ToUnicode(1), U'\u263A');
  EXPECT_EQ(Cp437ToUnicode(0xE6), U'\u00B5');
  EXPECT_EQ(Cp437ToUnicode(0xF3), U'\u2264');
  EXPECT_EQ(Cp437ToUnicode(0xCD), U'\u2550');
  EXPECT_EQ(Cp437ToUnicode(0xFB), U'\u221A');
}

TEST(Cp437, EveryPrintableByteRoundTripsThroughUtf8) {
  std::string all;
  // Starts at 32, so the control range is not part of the round trip.
  for (int b = 32; b < 256; ++b) all += static_cast<char>(b);
  auto back = Utf8ToCp437(Cp437ToUtf8(all));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, all);
}

TEST(Cp437, TextOutsideTheCodePageIsRefusedWithItsOffset) {
  Utf8Error error{};
  EXPECT_FALSE(Utf8ToCp437("ab\xE2\x82\xAC", &error));  // the euro sign
  // The offset counts bytes and names the start of the refused character, here after "ab", not its
  // last byte.
  EXPECT_EQ(error.offset, 2u);
  EXPECT_FALSE(Utf8ToCp437("a\xC3", &error));  // cut short
  EXPECT_EQ(error.offset, 1u);
  // Two UTF-8 bytes shrink to the one byte 0xE6.
  EXPECT_EQ(Utf8ToCp437("\xC2\xB5V"), std::string("\xE6V"));
}

}  // namespace
}  // namespace tessavar::platform
