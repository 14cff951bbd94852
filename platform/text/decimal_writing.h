#pragma once
// A double written as std::to_chars writes it: the shortest form that reads
// back as the same number (fixed or scientific, whichever is shorter, fixed
// on a tie), or in a chars_format with a precision as printf writes it. For
// C++ libraries that lack to_chars of floating-point numbers (the libc++ of
// Debian's Emscripten).
#include <charconv>
#include <system_error>

namespace tessavar::platform {

std::to_chars_result WriteDecimalDouble(char* first, char* last, double value);
std::to_chars_result WriteDecimalDouble(char* first, char* last, double value,
                                        std::chars_format format, int precision);
// In chars_format::fixed without a precision: the fewest digits that read
// back as the same value, without an exponent ("0.000001", "1500", "-0");
// "inf", "-inf" and "nan" as they are.
std::to_chars_result WriteFixedDouble(char* first, char* last, double value);

}  // namespace tessavar::platform

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
// Before version 20 libc++ has no to_chars for double: these stand in, so
// that the program's code compiles as it is.
namespace std {
inline to_chars_result to_chars(char* first, char* last, double value) {
  return tessavar::platform::WriteDecimalDouble(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
  return tessavar::platform::WriteDecimalDouble(first, last, value, format, precision);
}
// Of the formats without a precision the fixed one, which the importer
// writes its figures in; the others are refused rather than written wrong.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  if (format != chars_format::fixed) return {first, errc::invalid_argument};
  return tessavar::platform::WriteFixedDouble(first, last, value);
}
}  // namespace std
#endif
