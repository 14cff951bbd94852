#pragma once
// A number read as std::from_chars reads a double in its general format: an
// optional minus, then digits with an optional fraction and exponent, or inf,
// infinity or nan; no plus, blanks or hexadecimal; correctly rounded;
// result_out_of_range when the number overflows or underflows to zero. For C++ libraries that lack
// from_chars of floating-point numbers (the libc++ of Debian's Emscripten).
#include <charconv>
#include <system_error>

namespace tessavar::platform {

std::from_chars_result ReadDecimalDouble(const char* first, const char* last, double& value);

// A double written as std::to_chars writes it without a format: the
// shortest text that reads back as the same number ("0.5", "1e+20", "inf").
std::to_chars_result WriteShortestDouble(char* first, char* last, double value);

// A double written as std::to_chars writes it in chars_format::fixed: the
// fewest digits that read back as the same value, without an exponent
// ("0.000001", "1500", "-0"); "inf", "-inf" and "nan" as they are.
std::to_chars_result WriteFixedDouble(char* first, char* last, double value);

}  // namespace tessavar::platform

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
// Before version 20 libc++ has no from_chars for double: this one stands in,
// so that the program's code compiles as it is.
namespace std {
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return tessavar::platform::ReadDecimalDouble(first, last, value);
}
// Nor to_chars of a double.
inline to_chars_result to_chars(char* first, char* last, double value) {
  return tessavar::platform::WriteShortestDouble(first, last, value);
}
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
// Before version 14 libc++ has no to_chars for double either: the fixed
// format, which the importer writes its figures in, stands in; the others
// are refused rather than written wrong.
namespace std {
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  if (format != chars_format::fixed) return {first, errc::invalid_argument};
  return tessavar::platform::WriteFixedDouble(first, last, value);
}
}  // namespace std
#endif
