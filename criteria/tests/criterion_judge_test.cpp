// The one rule for a value against a closed interval, with both readings of
// "999", and the supply type against its two choices.
#include "criteria/criterion_judge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "database/number_text.h"

namespace tessavar::criteria {
namespace {

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

struct ValueCase {
  std::string_view text;
  double low, high;
  bool fails999, is999;  // the verdict when "999" fails, and when it is a number
};

class ValueCases : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueCases, JudgeTheMagnitudeWithinBothBounds) {
  const ValueCase& c = GetParam();
  EXPECT_EQ(ValueWithin(c.text, c.low, c.high, NotAvailableRule::Fails), c.fails999)
      << "\"" << c.text << "\" in [" << c.low << ", " << c.high << "]";
  EXPECT_EQ(ValueWithin(c.text, c.low, c.high, NotAvailableRule::IsNumber), c.is999)
      << "\"" << c.text << "\" in [" << c.low << ", " << c.high << "]";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ValueCases,
    ::testing::Values(
        ValueCase{"500", 0, 500, true, true}, ValueCase{"500.01", 0, 500, false, false},
        ValueCase{"0", 0, 500, true, true}, ValueCase{"-3", 0, 3.5, true, true},
        ValueCase{"-3", 12, kUnbounded, false, false}, ValueCase{" 15", 15, 999, true, true},
        ValueCase{"1.8", 1.8, 3, true, true}, ValueCase{"1.8", 1, 1.8, true, true},
        ValueCase{"999", 5, 999, false, true}, ValueCase{"999", 0, 500, false, false},
        ValueCase{"999", 25, kUnbounded, false, true},
        // No figure: fails every bound, even one starting at 0.
        ValueCase{"", 0, 500, false, false}, ValueCase{"NA", 0, 500, false, false},
        ValueCase{"5V", 0, 500, false, false}, ValueCase{"1e400", 0, kUnbounded, true, true},
        ValueCase{"1e400", 0, 200000, false, false}));

// The interval's one comparison of keys against the plain rule on doubles,
// over every pair of bounds from a set with the edges of the key order: -0,
// +0, negative bounds, bounds out of order, infinity and NaN.
TEST(MagnitudeInterval, AgreesWithTheComparisonOfMagnitudes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double bounds[] = {-kUnbounded, -5,  -0.0, 0.0,   1e-300,     0.001,
                           1,           1.8, 999,  1e300, kUnbounded, nan};
  const std::string_view texts[] = {"0",      "-0",     "0.001", "-0.001", "1",     "1.8",
                                    "-1.8",   "999",    "999.0", " 999",   "1e300", "1e400",
                                    "-1e400", "1e-400", "",      "NA",     "5V",    "-"};
  for (std::string_view text : texts) {
    std::optional<double> number = database::ParseNumber(text);
    for (NotAvailableRule rule : {NotAvailableRule::Fails, NotAvailableRule::IsNumber}) {
      for (double low : bounds) {
        for (double high : bounds) {
          bool expected = number && !(rule == NotAvailableRule::Fails && text == "999") &&
                          low <= std::fabs(*number) && std::fabs(*number) <= high;
          EXPECT_EQ(ValueWithin(text, low, high, rule), expected)
              << "\"" << text << "\" in [" << low << ", " << high << "]";
        }
      }
    }
  }
}

TEST(Supply, ChoicesMatchTheKindsAsTheSearchReadsThem) {
  EXPECT_TRUE(SupplyMatches(SupplyKind::Single, "SINGLE"));
  EXPECT_FALSE(SupplyMatches(SupplyKind::Single, "DUAL"));
  EXPECT_TRUE(SupplyMatches(SupplyKind::Dual, "DUAL"));
  EXPECT_FALSE(SupplyMatches(SupplyKind::Unknown, "SINGLE"));
  EXPECT_FALSE(SupplyMatches(SupplyKind::Unknown, ""));
  EXPECT_EQ(NotAvailableRuleOf(CritVccMin), NotAvailableRule::IsNumber);
  EXPECT_EQ(NotAvailableRuleOf(CritVccMax), NotAvailableRule::IsNumber);
  EXPECT_EQ(NotAvailableRuleOf(CritVio), NotAvailableRule::Fails);
}

}  // namespace
}  // namespace tessavar::criteria
