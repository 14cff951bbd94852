/*
 * Checks how numbers become short decimal texts: in full plain notation, and fitted to a field of
 * limited width. Fitting may drop digits or change to exponent notation, and it reports whether
 * the value fits and whether it was rounded. A chosen side controls which way the dropped digits
 * move the figure.
 */
#include "database/decimal_text.h"

#include <gtest/gtest.h>

namespace tessavar::database {
namespace {

TEST(DecimalText, PlainNotation) {
  EXPECT_EQ(PlainDecimal(0.000015), "0.000015");
  EXPECT_EQ(PlainDecimal(1500), "1500");
  EXPECT_EQ(PlainDecimal(-40), "-40");
  EXPECT_EQ(PlainDecimal(2.50), "2.5");
  // Negative zero must not show its sign.
  EXPECT_EQ(PlainDecimal(-0.0), "0");
  EXPECT_EQ(PlainDecimal(1e9), "1000000000");
  // What a binary fraction adds past 15 digits is no part of the figure.
  EXPECT_EQ(PlainDecimal(0.013000000000000001 * 1000), "13");
}

TEST(DecimalText, FitsTheField) {
  struct Case {
    double value;
    size_t width;
    bool fits, rounded;
    const char* text;
  };
  // The width counts sign, point and exponent. 0.00075 in 5 could be 0.001, off by 0.00025, but
  // 8E-4 is off by only 0.00005 and wins. For 0.0015 both 0.002 and 2E-3 are equally close, and
  // plain notation is kept. 1E30 needs four characters, so a width of 3 fails.
  const Case cases[] = {
      {0.5, 5, true, false, "0.5"},
      {10000, 5, true, false, "10000"},
      {2.25, 3, true, true, "2.3"},
      {2.75, 3, true, true, "2.8"},
      {12.6, 3, true, true, "13"},
      {99.96, 4, true, true, "100"},
      {-0.125, 5, true, true, "-0.13"},
      {0.0015, 5, true, true, "0.002"},
      // Where plain decimal cannot hold a figure, or holds it less closely,
      // exponent notation does.
      {0.00005, 6, true, false, "5E-5"},
      {0.00075, 5, true, true, "8E-4"},
      {0.0004, 5, true, false, "4E-4"},
      {5300000, 6, true, false, "5.3E6"},
      {123456, 5, true, true, "1.2E5"},
      {999.6, 3, true, true, "1E3"},
      {0.000123, 7, true, false, "1.23E-4"},
      {-0.00002, 5, true, false, "-2E-5"},
      {9.96e-7, 4, true, true, "1E-6"},
      {1e30, 3, false, false, ""},
  };
  for (const Case& c : cases) {
    FittedDecimal f = FitDecimal(c.value, c.width);
    EXPECT_EQ(f.fits, c.fits) << c.value;
    if (!c.fits) continue;
    EXPECT_EQ(f.rounded, c.rounded) << c.value;
    EXPECT_EQ(f.text, c.text) << c.value;
    // The width is a limit, not a length to fill: 99.96 in 4 gives "100", without padding.
    EXPECT_LE(f.text.size(), c.width) << c.value;
  }
}

TEST(DecimalText, RoundsTowardTheSafeSide) {
  struct Case {
    double value;
    size_t width;
    SafeSide side;
    const char* text;
  };
  // Up and Down follow the number line, Away and Toward are seen from zero: -40.5 goes Up to -40.
  const Case cases[] = {
      {15.5, 3, SafeSide::Down, "15"},  // a maximum supply never up
      {2.21, 3, SafeSide::Up, "2.3"},   // a minimum never down
      {2.29, 3, SafeSide::Down, "2.2"},      {-40.5, 3, SafeSide::Up, "-40"},
      {-40.5, 3, SafeSide::Down, "-41"},     {0.00041, 5, SafeSide::Away, "5E-4"},
      {0.0009, 4, SafeSide::Toward, "9E-4"}, {1.2001, 4, SafeSide::Away, "1.21"},
      {99.99, 4, SafeSide::Toward, "99.9"},  {15.5, 3, SafeSide::Nearest, "16"},
      {2.2, 3, SafeSide::Up, "2.2"},  // nothing to round
      {0.000123, 5, SafeSide::Away, "2E-4"}, {0.000129, 5, SafeSide::Toward, "1E-4"},
  };
  for (const Case& c : cases) {
    FittedDecimal f = FitDecimal(c.value, c.width, c.side);
    EXPECT_TRUE(f.fits) << c.value;
    EXPECT_EQ(f.text, c.text) << c.value;
  }
}

}  // namespace
}  // namespace tessavar::database
