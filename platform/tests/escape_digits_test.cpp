#include "platform/escape_digits.h"

#include <gtest/gtest.h>

namespace tessavar::platform {
namespace {

constexpr KeyPress kEsc = KeyPress::Plain(key::kEsc);

TEST(EscapeDigits, EachDigitNamesItsFunctionKey) {
  EXPECT_EQ(FunctionKeyOfDigit('1'), KeyPress::Extended(key::kF1));
  EXPECT_EQ(FunctionKeyOfDigit('5'), KeyPress::Extended(key::kF5));
  EXPECT_EQ(FunctionKeyOfDigit('9'), KeyPress::Extended(key::kF9));
  EXPECT_EQ(FunctionKeyOfDigit('0'), KeyPress::Extended(key::kF10));
  EXPECT_EQ(FunctionKeyOfDigit('a'), std::nullopt);
  EXPECT_EQ(FunctionKeyOfDigit(0), std::nullopt);
}

TEST(EscapeDigits, EscThenADigitSoonGivesTheFunctionKeyAlone) {
  EscapeDigits e;
  EXPECT_TRUE(e.Typed(kEsc, 1000).empty());
  EXPECT_EQ(e.Due(), 1000 + EscapeDigits::kHoldMs);
  EXPECT_EQ(e.Expired(1000 + EscapeDigits::kHoldMs - 1), std::nullopt);
  EXPECT_EQ(e.Typed(KeyPress::Plain('3'), 1200), std::vector{KeyPress::Extended(key::kF3)});
  EXPECT_EQ(e.Due(), std::nullopt);
  // A digit alone is a digit.
  EXPECT_EQ(e.Typed(KeyPress::Plain('3'), 1300), std::vector{KeyPress::Plain('3')});
}

TEST(EscapeDigits, AnEscWithoutADigitGoesOnAndNoKeyIsLost) {
  EscapeDigits e;
  e.Typed(kEsc, 0);
  EXPECT_EQ(e.Expired(EscapeDigits::kHoldMs), kEsc);
  EXPECT_EQ(e.Expired(EscapeDigits::kHoldMs + 1), std::nullopt);

  // Esc then another key: both, in order.
  e.Typed(kEsc, 0);
  EXPECT_EQ(e.Typed(KeyPress::Extended(key::kDown), 10),
            (std::vector{kEsc, KeyPress::Extended(key::kDown)}));

  // Esc Esc: the first goes on, the second is held.
  e.Typed(kEsc, 0);
  EXPECT_EQ(e.Typed(kEsc, 10), std::vector{kEsc});
  EXPECT_EQ(e.Due(), 10 + EscapeDigits::kHoldMs);

  // A digit after the moment has passed: the Esc, then the digit.
  EscapeDigits late;
  late.Typed(kEsc, 0);
  EXPECT_EQ(late.Typed(KeyPress::Plain('1'), EscapeDigits::kHoldMs + 5),
            (std::vector{kEsc, KeyPress::Plain('1')}));
}

}  // namespace
}  // namespace tessavar::platform
