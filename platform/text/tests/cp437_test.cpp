#include "platform/text/cp437.h"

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
  for (int b = 32; b < 256; ++b) all += static_cast<char>(b);
  auto back = Utf8ToCp437(Cp437ToUtf8(all));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, all);
}

TEST(Cp437, AsciiRunsAroundMappedBytesKeepTheirOrder) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"LM741", "LM741"},
      {"\xE6V", "\xC2\xB5V"},                    // first
      {"VIO (\xE6V)", "VIO (\xC2\xB5V)"},        // inside
      {"x\xFB", "x\xE2\x88\x9A"},                // last
      {"\x01\x01", "\xE2\x98\xBA\xE2\x98\xBA"},  // one after another
      {"a\x7F"
       "b",
       "a\x7F"
       "b"},  // plain text keeps DEL
  };
  for (const auto& [cp437, utf8] : cases) EXPECT_EQ(Cp437ToUtf8(cp437), utf8) << cp437;
}

TEST(Cp437, TextOutsideTheCodePageIsRefusedWithItsOffset) {
  Utf8Error error{};
  EXPECT_FALSE(Utf8ToCp437("ab\xE2\x82\xAC", &error));  // the euro sign
  EXPECT_EQ(error.offset, 2u);
  EXPECT_FALSE(Utf8ToCp437("a\xC3", &error));  // cut short
  EXPECT_EQ(error.offset, 1u);
  EXPECT_EQ(Utf8ToCp437("\xC2\xB5V"), std::string("\xE6V"));
}

// Only the shortest form of a character is UTF-8: overlong forms (which
// would sneak in any ASCII character), surrogates and code points beyond
// U+10FFFF are malformed, told apart from characters the code page lacks.
TEST(Cp437, MalformedUtf8IsRefused) {
  struct Case {
    const char* text;
    size_t offset;
    bool malformed;
  };
  const Case cases[] = {
      {"a\xC0\xAE", 1, true},             // "." in two bytes
      {"\xC1\x81", 0, true},              // "A" in two bytes
      {"ab\xE0\x80\xAE", 2, true},        // "." in three bytes
      {"\xF0\x80\x80\xAE", 0, true},      // "." in four bytes
      {"\xED\xA0\x80", 0, true},          // a surrogate
      {"\xF4\x90\x80\x80", 0, true},      // beyond U+10FFFF
      {"\xF8\x88\x80\x80\x80", 0, true},  // five bytes
      {"\x80", 0, true},                  // a continuation alone
      {"x\xE2\x82", 1, true},             // cut short
      {"\xE2\x82\xAC", 0, false},         // the euro sign: well formed
      {"\xF0\x9F\x98\x80", 0, false},     // U+1F600: well formed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Utf8Error error{};
    EXPECT_FALSE(Utf8ToCp437(c.text, &error));
    EXPECT_EQ(error.offset, c.offset);
    EXPECT_EQ(error.malformed, c.malformed);
  }
  // The shortest forms at each length's lower bound are taken.
  EXPECT_EQ(Utf8ToCp437("\xC2\xA0"), std::string("\xFF"));      // U+00A0
  EXPECT_EQ(Utf8ToCp437("\xE2\x96\x91"), std::string("\xB0"));  // U+2591
}

TEST(Cp437, Utf8CharactersCountCharactersNotBytes) {
  EXPECT_EQ(Utf8Characters(""), 0u);
  EXPECT_EQ(Utf8Characters("abc"), 3u);
  EXPECT_EQ(Utf8Characters("10 \xC2\xB5V"), 5u);              // µ: two bytes
  EXPECT_EQ(Utf8Characters("\xE2\xA3\xBF\xE2\x97\x8F"), 2u);  // ⣿●: three bytes each
  EXPECT_EQ(Utf8Characters(Cp437ToUtf8(std::string(1, '\xE6'))), 1u);
}

}  // namespace
}  // namespace tessavar::platform
