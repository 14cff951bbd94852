/*
 * Compares WriteDecimalDouble and WriteFixedDouble with std::to_chars, character for character.
 * One table of values goes through the shortest form and through each format at several
 * precisions. The fixed form without a precision gets its own edge values plus random ones.
 * Buffers that are too small must be refused with value_too_large.
 */
#include "platform/text/decimal_writing.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tessavar::platform {
namespace {

// Shared by the shortest-form and the precision tests. It holds both zeros, whose sign must
// survive, the smallest subnormal, the largest double, values on either side of a switch between
// plain and exponent notation, infinities and NaN.
const double kValues[] = {0.0,
                          -0.0,
                          1.0,
                          -1.0,
                          1500.0,
                          0.001,
                          2.5e-12,
                          1e5,
                          123456.0,
                          1e22,
                          1e23,
                          0.1,
                          1.0 / 3.0,
                          -2.0 / 3.0,
                          5e-324,
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::min(),
                          9.999999999999999e22,
                          12.5,
                          1234567.0,
                          0.000123,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};

// The text std::to_chars gives for v. A failure becomes the word "error", so a case where just one
// of the two writers fails shows up as a mismatch of strings.
std::string Standard(double v) {
  char buffer[400];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
  // Neither writer is relied on to end its text with a null, so the string is built from the start
  // and end pointers.
  return error == std::errc() ? std::string(buffer, end) : "error";
}

std::string StandIn(double v) {
  char buffer[400];
  auto [end, error] = WriteDecimalDouble(buffer, buffer + sizeof buffer, v);
  return error == std::errc() ? std::string(buffer, end) : "error";
}

// The shortest form is the standard library's, character for character.
TEST(DecimalWriting, WritesTheShortestFormAsToChars) {
  for (double v : kValues) EXPECT_EQ(StandIn(v), Standard(v)) << v;
}

// Covers every combination of value, format and precision: 24 values, 3 formats and 4 precisions
// make 288 cases.
TEST(DecimalWriting, WritesEachFormatAndPrecisionAsToChars) {
  const std::chars_format formats[] = {std::chars_format::fixed, std::chars_format::scientific,
                                       std::chars_format::general};
  for (double v : kValues)
    for (std::chars_format format : formats)
      for (int precision : {0, 2, 3, 12}) {
        // 400 characters hold the longest case: the largest double in fixed format has 309 digits
        // before the point, and precision 12 adds the point and 12 more.
        char expected[400], written[400];
        auto a = std::to_chars(expected, expected + sizeof expected, v, format, precision);
        auto b = WriteDecimalDouble(written, written + sizeof written, v, format, precision);
        // This has to stop the test, because after an error b.ptr does not mark the end of a
        // finished text and the string built next would be meaningless.
        ASSERT_EQ(b.ec, std::errc()) << v;
        EXPECT_EQ(std::string(written, b.ptr), std::string(expected, a.ptr))
            << v << " format " << static_cast<int>(format) << " precision " << precision;
      }
}

// A buffer too small is an error with the end of the buffer, as to_chars gives.
TEST(DecimalWriting, ABufferTooSmallIsAnError) {
  // 1500.25 takes seven characters both in its shortest form and as fixed with two decimals, so
  // three bytes are too few for either call.
  char buffer[3];
  auto r = WriteDecimalDouble(buffer, buffer + sizeof buffer, 1500.25);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, buffer + sizeof buffer);
  r = WriteDecimalDouble(buffer, buffer + sizeof buffer, 1500.25, std::chars_format::fixed, 2);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
}

// The fixed format is written as the standard library's to_chars writes
// it: chosen values at the edges, then doubles of every magnitude.
TEST(DecimalWriting, WritesFixedAsToChars) {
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
  // The constant seed makes the same standard library produce the same 2000 values on each run, so
  // a failure can be reproduced.
  std::mt19937_64 random(24);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  // A mantissa between -10 and 10 scaled by 10^-30 to 10^30 gives both long runs of leading zeros
  // and long integer parts.
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int i = 0; i < 2000; ++i)
    values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
  for (double v : values) {
    // Without a precision the longest text here is denorm_min, 5e-324: "0." followed by 324
    // decimals, 326 characters in all.
    char want[400], got[400];
    auto w = std::to_chars(want, want + sizeof want, v, std::chars_format::fixed);
    auto g = WriteFixedDouble(got, got + sizeof got, v);
    ASSERT_EQ(g.ec, w.ec) << v;
    EXPECT_EQ(std::string(got, g.ptr), std::string(want, w.ptr)) << v;
  }
  // Too little room is refused, as to_chars refuses it.
  char small[3];
  // 1234.5 needs six characters.
  EXPECT_EQ(WriteFixedDouble(small, small + sizeof small, 1234.5).ec, std::errc::value_too_large);
}

}  // namespace
}  // namespace tessavar::platform
