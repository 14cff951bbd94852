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

}  // namespace tessavar::platform

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
// Before version 20 libc++ has no from_chars for double: this one stands in,
// so that the program's code compiles as it is.
namespace std {
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return tessavar::platform::ReadDecimalDouble(first, last, value);
}
}  // namespace std
#endif
