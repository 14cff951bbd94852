#pragma once
// A unit as a dimension and a power of ten: what a figure measures and in
// which size of its SI unit it is given.
#include <cstdint>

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

constexpr bool operator==(Unit a, Unit b) {
  return a.dimension == b.dimension && a.exponent == b.exponent;
}

}  // namespace tessavar::database
