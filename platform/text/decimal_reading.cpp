#include "platform/text/decimal_reading.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tessavar::platform {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The end of the longest prefix that has the decimal form; first when none.
const char* DecimalEnd(const char* first, const char* last) {
  const char* p = first;
  int digits = 0;
  for (; p < last && IsDigit(*p); ++p) ++digits;
  if (p < last && *p == '.') {
    const char* dot = p++;
    int fraction = 0;
    for (; p < last && IsDigit(*p); ++p) ++fraction;
    if (fraction == 0) p = dot + (digits > 0 ? 1 : 0);
    digits += fraction;
  }
  if (digits == 0) return first;
  if (p < last && (*p == 'e' || *p == 'E')) {
    const char* mark = p++;
    if (p < last && (*p == '+' || *p == '-')) ++p;
    const char* exponent = p;
    for (; p < last && IsDigit(*p); ++p) {
    }
    if (p == exponent) p = mark;
  }
  return p;
}

bool StartsWithIgnoringCase(const char* first, const char* last, const char* word) {
  size_t length = std::strlen(word);
  if (static_cast<size_t>(last - first) < length) return false;
  for (size_t i = 0; i < length; ++i)
    if (std::tolower(static_cast<unsigned char>(first[i])) != word[i]) return false;
  return true;
}

// "inf", "infinity", "nan" and "nan(chars)", in any letter case: the end, or
// first when the text is none of them.
const char* NameEnd(const char* first, const char* last, double& value) {
  if (StartsWithIgnoringCase(first, last, "inf")) {
    value = HUGE_VAL;
    return first + (StartsWithIgnoringCase(first, last, "infinity") ? 8 : 3);
  }
  if (!StartsWithIgnoringCase(first, last, "nan")) return first;
  value = std::nan("");
  const char* p = first + 3;
  if (p < last && *p == '(') {
    const char* q = p + 1;
    while (q < last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
    if (q < last && *q == ')') return q + 1;
  }
  return p;
}

}  // namespace

std::from_chars_result ReadDecimalDouble(const char* first, const char* last, double& value) {
  // Only a minus sign may come first.
  bool negative = first < last && *first == '-';
  const char* start = first + (negative ? 1 : 0);
  double named = 0;
  if (const char* end = NameEnd(start, last, named); end != start) {
    value = negative ? -named : named;
    return {end, std::errc()};
  }
  const char* end = DecimalEnd(start, last);
  if (end == start) return {first, std::errc::invalid_argument};
  // strtod rounds correctly; it is given only the decimal form, in the C
  // locale's spelling, so that it reads exactly what from_chars would.
  std::string text(start, end);
  errno = 0;
  double read = std::strtod(text.c_str(), nullptr);
  // Beyond the doubles either way; a number that is only below the normal
  // range keeps its nearest subnormal.
  if (errno == ERANGE && (std::isinf(read) || read == 0))
    return {end, std::errc::result_out_of_range};
  value = negative ? -read : read;
  return {end, std::errc()};
}

}  // namespace tessavar::platform
