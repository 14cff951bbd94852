#pragma once
// Reading the number a value text spells, as the search compares it.
#include <optional>
#include <string_view>

namespace tessavar::database {

// The number a value text spells: blanks, an optional sign, digits with an
// optional decimal point and fraction, an optional exponent, blanks.
// Nothing when the text is anything else (empty, no digits, other characters).
std::optional<double> ParseNumber(std::string_view text);
// The same, with 0 for a text that is not a number.
double ReadNumber(std::string_view text);

}  // namespace tessavar::database
