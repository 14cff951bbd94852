#include "platform/decimal_reading.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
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

}  // namespace

std::from_chars_result ReadDecimalDouble(const char* first, const char* last, double& value) {
  const char* end = DecimalEnd(first, last);
  if (end == first) return {first, std::errc::invalid_argument};
  // strtod rounds correctly; it is given only the decimal form, in the C
  // locale's spelling, so that it reads exactly what from_chars would.
  std::string text(first, end);
  errno = 0;
  double read = std::strtod(text.c_str(), nullptr);
  // Beyond the doubles either way; a number that is only below the normal
  // range keeps its nearest subnormal.
  if (errno == ERANGE && (std::isinf(read) || read == 0)) return {end, std::errc::result_out_of_range};
  value = read;
  return {end, std::errc()};
}

}  // namespace tessavar::platform
