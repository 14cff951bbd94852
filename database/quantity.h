#pragma once
// Figures with units, as people and data sheets write them: "0.5mV", "500u",
// "2.5V/us", "10.5nV/√Hz", "-40℃", "120dB". Each is read into the unit a
// parameter's figures are given in. Texts are UTF-8.
#include <cstdint>
#include <optional>
#include <string_view>

#include "database/parameters.h"
#include "database/unit.h"

namespace tessavar::database {

// The unit a parameter's figures are given in: the data book's unit, as its
// row in the parameter catalogue holds it.
inline Unit UnitOf(ParameterId id) {
  return Parameter(id).figureUnit;
}

// A word for the dimension, for messages ("voltage", "slew rate").
std::string_view DimensionName(Dimension d);

enum class QuantityStatus : uint8_t {
  Ok,
  NoNumber,     // the text does not start with a number
  UnknownUnit,  // what follows the number is no prefix and unit known here
  WrongUnit,    // a known unit of another dimension than the one asked for
};

struct Quantity {
  QuantityStatus status = QuantityStatus::NoNumber;
  double value = 0;  // in the unit asked for, when Ok
};

// Reads a number (as ParseNumber reads it), then, after optional blanks, an
// optional SI prefix (p n u µ m k M G) and an optional unit symbol. A bare
// number is in `bare`; a prefix without a symbol multiplies the SI unit of the
// dimension ("500u" of a voltage is 500 µV). Decibels read into a gain are
// converted from their logarithm. Temperatures and decibels take no prefix.
Quantity ReadQuantity(std::string_view text, Unit target, Unit bare);
inline Quantity ReadQuantity(std::string_view text, Unit target) {
  return ReadQuantity(text, target, target);
}

// A figure in one unit expressed in another of the same dimension.
double ConvertUnit(double value, Unit from, Unit to);

}  // namespace tessavar::database
