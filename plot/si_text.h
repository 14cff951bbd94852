#pragma once
// Figures in the SI unit of their dimension, written with an SI prefix
// ("100k", "2.5µ") for the tick labels and the hover texts of a plot.
#include <string>

#include "database/quantity.h"

namespace tessavar::plot {

// The SI unit's symbol of a dimension, in UTF-8 ("V", "Hz", "V/√Hz"); empty
// for a bare number.
std::string_view UnitSymbol(database::Dimension dimension);

// Whether figures of the dimension take an SI prefix: temperatures, decibels
// and bare numbers do not.
bool TakesPrefix(database::Dimension dimension);

// value (in the SI unit) with three significant digits and, where the
// dimension takes one, the prefix that brings it to 1..999: "100k", "2.5µ",
// "0"; without a prefix "-40", "120".
std::string SiText(double value, database::Dimension dimension);

// The same followed by the unit: "2.5 MHz", "120 dB", "4".
std::string SiQuantity(double value, database::Dimension dimension);

}  // namespace tessavar::plot
