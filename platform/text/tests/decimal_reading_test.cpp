/*
 * Runs ReadDecimalDouble and std::from_chars over one table of texts and requires the same error
 * code, the same end and, where the parse succeeds, the same value. The table mixes plain numbers,
 * cut-off exponents, trailing text, signs, infinities, NaN spellings and magnitudes beyond a
 * double's range.
 */
#include "platform/text/decimal_reading.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tessavar::platform {
namespace {

// The stand-in reads every text as the standard library's from_chars does:
// the same value, the same end, the same error.
TEST(DecimalReading, ReadsAsFromChars) {
  const char* texts[] = {
      "0",
      "1500",
      "0.001",
      "2.5",
      ".5",
      "5.",
      "1e3",
      "1E-3",
      "2.5e+2",
      "1e",
      "1e+",
      "3.x",
      "1500 V",
      "12abc",
      "0x10",
      "inf",
      "nan",
      "+1",
      "-1",
      " 1",
      "",
      ".",
      "e5",
      "0.1e-2.5",
      "1e400",
      "1e-400",
      "4.9e-324",
      "2.2250738585072011e-308",
      "123456789012345678901234567890",
      "0.30000000000000004",
      "9007199254740993",
      "1.7976931348623157e308",
      "00012",
      "1..2",
      "-2.5",
      "-",
      "--1",
      "-.5",
      "-inf",
      "INFINITY",
      "infin",
      "nan(x_1)",
      "nan(",
      "NaN()",
      "-e1",
  };
  for (const char* text : texts) {
    const char* end = text + std::strlen(text);
    // Both results start at -7, which no text in the table spells, so a reader that reports
    // success without storing a value fails the comparison.
    double expected = -7;
    double actual = -7;
    auto want = std::from_chars(text, end, expected);
    auto got = ReadDecimalDouble(text, end, actual);
    EXPECT_EQ(got.ec, want.ec) << "\"" << text << "\"";
    // Ends are compared as offsets from the start of the text: "1500 V" stops at 4, and "1e" at 1
    // because an exponent without digits is not consumed.
    EXPECT_EQ(got.ptr - text, want.ptr - text) << "\"" << text << "\"";
    if (want.ec == std::errc() && !std::isnan(expected)) {
      EXPECT_EQ(actual, expected) << "\"" << text << "\"";
    }
    // NaN is unequal even to itself, so it needs its own check.
    if (want.ec == std::errc() && std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(actual)) << text;
    }
  }
}

}  // namespace
}  // namespace tessavar::platform
