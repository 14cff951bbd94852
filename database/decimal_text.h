#pragma once
// Figures written as the data book prints them: plain decimal notation, no
// exponent, no trailing zeros, at most as long as a field holds.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tessavar::database {

// Which way a figure may move when it must be rounded or merged so that the
// device cannot look better than published: a maximum supply never up, an
// offset never down.
enum class SafeSide : uint8_t {
  Nearest,  // neither better nor worse: half away from zero
  Up,       // toward +infinity (the low end of a range)
  Down,     // toward -infinity (the high end of a range)
  Away,     // a larger magnitude (where lower is better)
  Toward,   // a smaller magnitude (where higher is better)
};

// Whether `to` lies on the safe side of `from` (or is equal to it).
bool OnSafeSide(double from, double to, SafeSide side);

// The shortest plain decimal text that reads back as the value
// (0.000015, 1500, -40), taken to 15 significant digits.
std::string PlainDecimal(double value);

struct FittedDecimal {
  bool fits = false;     // false when the integer part alone is too long
  bool rounded = false;  // fewer decimals than the value has
  std::string text;
};

// The value in at most `width` characters, rounded toward the safe side
// (half away from zero for Nearest) to no fewer decimals than the width
// leaves room for.
FittedDecimal FitDecimal(double value, size_t width, SafeSide side = SafeSide::Nearest);

// The text a field of `width` characters shows for an exact figure: the
// plain decimal where it keeps the figure to 0.1 %, else whichever of it and
// the exponent form ("1.2E-5", as the classic files also take) is closer;
// never "999" (the data book's "not printed"); empty when nothing fits.
std::string FieldText(double value, size_t width, SafeSide side);

}  // namespace tessavar::database
