#include "database/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace tessavar::database {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Integers of up to 15 digits and the powers of ten up to 1e22 are exact
// doubles.
constexpr int kExactDigits = 15;
constexpr int kExactPower = 22;
constexpr std::array<double, kExactPower + 1> kPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  auto skipBlanks = [&] {
    while (p < end && *p == ' ') ++p;
  };
  // The digits of the number are also read as one integer, for the short
  // figures that are converted exactly below (it wraps for more than 19
  // digits, which are never converted that way).
  uint64_t mantissa = 0;
  auto readDigits = [&] {
    const char* start = p;
    for (; p < end && IsDigit(*p); ++p) mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
    return static_cast<int>(p - start);
  };
  skipBlanks();
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  const char* numberStart = p;
  int digits = readDigits();
  int fraction = 0;
  if (p < end && *p == '.') {
    ++p;
    fraction = readDigits();
    digits += fraction;
  }
  if (digits == 0) return std::nullopt;
  bool exponentNegative = false;
  int exponent = 0;
  if (p < end && (*p == 'E' || *p == 'e')) {
    ++p;
    if (p < end && (*p == '+' || *p == '-')) exponentNegative = *p++ == '-';
    const char* start = p;
    for (; p < end && IsDigit(*p); ++p)
      if (exponent < 10000) exponent = exponent * 10 + (*p - '0');
    if (p == start) return std::nullopt;
  }
  const char* numberEnd = p;
  skipBlanks();
  if (p != end) return std::nullopt;
  // At most 15 digits and a power of ten up to 22 either way: both are exact
  // doubles, so one multiplication or division rounds correctly and gives
  // the very number from_chars gives.
  int power = (exponentNegative ? -exponent : exponent) - fraction;
  if (digits <= kExactDigits && power >= -kExactPower && power <= kExactPower) {
    double value = static_cast<double>(mantissa);
    value = power < 0 ? value / kPowersOfTen[-power] : value * kPowersOfTen[power];
    return negative ? -value : value;
  }
  // from_chars rounds correctly, so "0.001" gives the very number that the
  // bound 0.001 of a choice holds and shared end points compare equal.
  double value = 0;
  auto [last, error] = std::from_chars(numberStart, numberEnd, value);
  if (error == std::errc::result_out_of_range) {
    // Too large: infinite, above every bound; too small: zero.
    value = exponentNegative ? 0 : HUGE_VAL;
  } else if (error != std::errc() || last != numberEnd) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

double ReadNumber(std::string_view text) {
  return ParseNumber(text).value_or(0);
}

ValueNumber ValueNumber::Of(std::string_view text) {
  if (text == NotAvailable) return ValueNumber(KeyOf(999.0) | kSignBit);
  std::optional<double> value = ParseNumber(text);
  // fabs also turns -0 into +0, whose key is the least.
  return value ? ValueNumber(KeyOf(std::fabs(*value))) : ValueNumber();
}

}  // namespace tessavar::database
