/*
 * Checks the two ways digits stand for function keys: the plain mapping of FunctionKeyOfDigit, and
 * EscapeDigitPairs, which turns a digit soon after an Esc into such a key. The pairing cases
 * replay timed key presses through one EscapeDigitPairs and compare what each press gives. The Esc
 * itself is passed on at once, so only the digit's result depends on what came before.
 */
#include "platform/console/escape_digits.h"

#include <gtest/gtest.h>

#include <vector>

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

// Keys as the program takes them, each with the time it arrived and whether
// the screen reading it takes digits as text, and what the program gets.
struct Taken {
  KeyPress key;
  double arrivedMs;
  bool digitsAreText;
  KeyPress gets;
};

struct PairCase {
  const char* name;
  std::vector<Taken> keys;
};

constexpr KeyPress kF1 = KeyPress::Extended(key::kF1);
constexpr KeyPress kF3 = KeyPress::Extended(key::kF3);
constexpr KeyPress kF10 = KeyPress::Extended(key::kF10);
// Taken from the class, so the cases at the window's edge follow if its length is changed.
constexpr double kWindow = EscapeDigitPairs::kPairWindowMs;

TEST(EscapeDigits, ADigitSoonAfterAnEscIsItsFunctionKeyAndTheEscActsAtOnce) {
  // The window includes its end: a digit exactly kWindow after the Esc pairs, one 1 ms later does
  // not. It is measured from the latest Esc, so with Escs at 0 and 400 a digit at 800 has a gap of
  // 400. With the clock going back from 1000 to 900 the gap is -100, which a test against the
  // upper limit alone would let through.
  const std::vector<PairCase> cases = {
      {"Esc alone acts at once", {{kEsc, 0, false, kEsc}}},
      {"a human-like gap of 150 ms",
       {{kEsc, 1000, false, kEsc}, {KeyPress::Plain('1'), 1150, false, kF1}}},
      {"0 is F10", {{kEsc, 0, false, kEsc}, {KeyPress::Plain('0'), 20, false, kF10}}},
      {"at the window's end",
       {{kEsc, 0, false, kEsc}, {KeyPress::Plain('3'), kWindow, false, kF3}}},
      {"after the window a digit is a digit",
       {{kEsc, 0, false, kEsc}, {KeyPress::Plain('3'), kWindow + 1, false, KeyPress::Plain('3')}}},
      {"a digit alone is a digit", {{KeyPress::Plain('3'), 0, false, KeyPress::Plain('3')}}},
      {"where digits are text the digit stays",
       {{kEsc, 0, false, kEsc}, {KeyPress::Plain('7'), 150, true, KeyPress::Plain('7')}}},
      {"one digit per Esc",
       {{kEsc, 0, false, kEsc},
        {KeyPress::Plain('1'), 100, false, kF1},
        {KeyPress::Plain('1'), 200, false, KeyPress::Plain('1')}}},
      {"another key between forgets the Esc",
       {{kEsc, 0, false, kEsc},
        {KeyPress::Extended(key::kDown), 50, false, KeyPress::Extended(key::kDown)},
        {KeyPress::Plain('1'), 100, false, KeyPress::Plain('1')}}},
      {"a letter after Esc is a letter",
       {{kEsc, 0, false, kEsc}, {KeyPress::Plain('q'), 100, false, KeyPress::Plain('q')}}},
      {"Esc Esc digit: the second Esc pairs",
       {{kEsc, 0, false, kEsc}, {kEsc, 400, false, kEsc}, {KeyPress::Plain('1'), 800, false, kF1}}},
      {"a text digit uses up the Esc",
       {{kEsc, 0, false, kEsc},
        {KeyPress::Plain('7'), 100, true, KeyPress::Plain('7')},
        {KeyPress::Plain('1'), 200, false, KeyPress::Plain('1')}}},
      {"a clock that goes back pairs nothing",
       {{kEsc, 1000, false, kEsc}, {KeyPress::Plain('1'), 900, false, KeyPress::Plain('1')}}},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each case, so an Esc left waiting by one case cannot pair with a digit of
    // the next.
    EscapeDigitPairs pairs;
    // The order counts: each call may store or use up the Esc that the next one looks for.
    for (const Taken& t : c.keys)
      EXPECT_EQ(pairs.Taken(t.key, t.arrivedMs, t.digitsAreText), t.gets);
  }
}

}  // namespace
}  // namespace tessavar::platform
