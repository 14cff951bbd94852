#include "platform/decimal_reading.h"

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

std::to_chars_result WriteShortestDouble(char* first, char* last, double value) {
  char text[32];
  int length = 0;
  // The fewest significant digits that read back as the value.
  int digits = 1;
  for (; digits <= 17; ++digits) {
    length = std::snprintf(text, sizeof text, "%.*g", digits, value);
    if (std::strtod(text, nullptr) == value || value != value) break;
  }
  // Figures of a usual size without an exponent ("1500", not "1.5e+03").
  if (std::isfinite(value) && value != 0) {
    int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    if (exponent >= -5 && exponent < 21) {
      char fixed[48];
      int n = std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent), value);
      if (n > 0 && n < static_cast<int>(sizeof text) && std::strtod(fixed, nullptr) == value) {
        std::memcpy(text, fixed, static_cast<size_t>(n) + 1);
        length = n;
      }
    }
  }
  if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text, static_cast<size_t>(length));
  return {first + length, std::errc()};
}

std::to_chars_result WriteFixedDouble(char* first, char* last, double value) {
  std::string text;
  if (std::isnan(value)) {
    text = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-inf" : "inf";
  } else {
    // The shortest exponent form that reads back as the value (printf
    // rounds correctly), then its digits placed around the point.
    char form[400];
    for (int precision = 0; precision <= 17; ++precision) {
      std::snprintf(form, sizeof form, "%.*e", precision, value);
      if (std::strtod(form, nullptr) == value) break;
    }
    std::string written(form);
    size_t e = written.find('e');
    int exponent = std::atoi(written.c_str() + e + 1);
    std::string digits;
    for (size_t i = 0; i < e; ++i)
      if (IsDigit(written[i])) digits += written[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (std::signbit(value)) text = "-";
    if (exponent < 0) {
      text += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
      size_t whole = static_cast<size_t>(exponent) + 1;
      if (digits.size() <= whole) {
        // A whole number: all of its digits, as the exact value has them
        // (past 2^53 the shortest digits padded with zeros would be another
        // number).
        std::snprintf(form, sizeof form, "%.0f", std::fabs(value));
        text += form;
      } else {
        text += digits.substr(0, whole) + "." + digits.substr(whole);
      }
    }
  }
  if (text.size() > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

}  // namespace tessavar::platform
