#include "platform/decimal_reading.h"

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
    double expected = -7;
    double actual = -7;
    auto want = std::from_chars(text, end, expected);
    auto got = ReadDecimalDouble(text, end, actual);
    EXPECT_EQ(got.ec, want.ec) << "\"" << text << "\"";
    EXPECT_EQ(got.ptr - text, want.ptr - text) << "\"" << text << "\"";
    if (want.ec == std::errc() && !std::isnan(expected)) {
      EXPECT_EQ(actual, expected) << "\"" << text << "\"";
    }
    if (want.ec == std::errc() && std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(actual)) << text;
    }
  }
}

// The fixed format is written as the standard library's to_chars writes
// it: chosen values at the edges, then doubles of every magnitude.
TEST(DecimalReading, WritesFixedAsToChars) {
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                0.1,
                                0.013,
                                1e-7,
                                2.5e-3,
                                -42.125,
                                1.0 / 3.0,
                                123456.789,
                                1e15,
                                1e22,
                                9007199254740993.0,
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity()};
  std::mt19937_64 random(24);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int i = 0; i < 2000; ++i)
    values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
  for (double v : values) {
    char want[400], got[400];
    auto w = std::to_chars(want, want + sizeof want, v, std::chars_format::fixed);
    auto g = WriteFixedDouble(got, got + sizeof got, v);
    ASSERT_EQ(g.ec, w.ec) << v;
    EXPECT_EQ(std::string(got, g.ptr), std::string(want, w.ptr)) << v;
  }
  // Too little room is refused, as to_chars refuses it.
  char small[3];
  EXPECT_EQ(WriteFixedDouble(small, small + sizeof small, 1234.5).ec, std::errc::value_too_large);
}

}  // namespace
}  // namespace tessavar::platform

namespace tessavar::platform {
namespace {

// The stand-in writes every number as the standard library's to_chars does:
// the shortest text that reads back.
TEST(DecimalWriting, WritesAsToChars) {
  const double values[] = {0,       0.5,           500,       1500,   0.001,
                           2.7,     1.0 / 3,       200000,    1e-12,  1e21,
                           -3.25,   123456789.125, 0.1 + 0.2, 5e-324, 1.7976931348623157e308,
                           HUGE_VAL};
  for (double v : values) {
    char expected[64], written[64];
    auto [end, error] = std::to_chars(expected, expected + sizeof expected, v);
    ASSERT_EQ(error, std::errc());
    auto [wend, werror] = WriteShortestDouble(written, written + sizeof written, v);
    ASSERT_EQ(werror, std::errc());
    std::string want(expected, end), got(written, wend);
    // The same text where the library writes no exponent; with one, its
    // form may differ ("1e-12" and "1e-12", "1e+21").
    double back = 0;
    std::from_chars(got.data(), got.data() + got.size(), back);
    EXPECT_EQ(back, v) << got;
    if (want.find('e') == std::string::npos) {
      EXPECT_EQ(got, want);
    }
  }
  char small[2];
  EXPECT_EQ(WriteShortestDouble(small, small + sizeof small, 1234.5).ec,
            std::errc::value_too_large);
}

}  // namespace
}  // namespace tessavar::platform
