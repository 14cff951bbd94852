#pragma once
// Figures with units, as people and data sheets write them: "0.5mV", "500u",
// "2.5V/us", "10.5nV/√Hz", "-40℃", "120dB". Each is read into the unit a
// parameter's figures are given in. Texts are UTF-8.
#include <cstdint>
#include <optional>
#include <string_view>

#include "database/parameters.h"

namespace tessavar::database {

// What a figure measures.
enum class Dimension : uint8_t {
  None,          // a count or a bare number
  Temperature,   // °C
  Voltage,       // V
  Current,       // A
  Frequency,     // Hz
  Resistance,    // Ω
  Decibels,      // dB, a ratio given as such (common-mode rejection)
  Gain,          // V/V; also read from dB
  SlewRate,      // V/s
  NoiseDensity,  // V/√Hz
  VoltageDrift,  // V/°C
  VoltageAging,  // V/month
};

// A unit: its dimension and its size as a power of ten of the SI unit of the
// dimension (µV is {Voltage, -6}; V/mV is {Gain, 3}). Powers of ten keep the
// conversions exact: "0.5mV" is 500 µV to the last bit.
struct Unit {
  Dimension dimension = Dimension::None;
  int exponent = 0;
};

// The unit a parameter's figures are given in: the data book's unit. The
// packed fields and the page reference are bare.
Unit UnitOf(ParameterId id);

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

inline bool operator==(Unit a, Unit b) {
  return a.dimension == b.dimension && a.exponent == b.exponent;
}

}  // namespace tessavar::database
