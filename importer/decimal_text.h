#pragma once
// Figures written as the data book prints them: plain decimal notation, no
// exponent, no trailing zeros, at most as long as a field holds.
#include <cstddef>
#include <string>

namespace tessavar::importer {

// The shortest plain decimal text that reads back as the value
// (0.000015, 1500, -40), taken to 15 significant digits.
std::string PlainDecimal(double value);

struct FittedDecimal {
  bool fits = false;     // false when the integer part alone is too long
  bool rounded = false;  // fewer decimals than the value has
  std::string text;
};

// The value in at most `width` characters, rounded (half away from zero)
// to no fewer decimals than the width leaves room for.
FittedDecimal FitDecimal(double value, size_t width);

}  // namespace tessavar::importer
