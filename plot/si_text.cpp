/*
 * Writes figures with three significant digits, an SI prefix and a unit. SiText chooses the prefix
 * and SiQuantity puts the unit behind it, while UnitSymbol and TakesPrefix hold what differs
 * between dimensions.
 */
#include "plot/si_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace tessavar::plot {
namespace {

using database::Dimension;

// f p n µ m (none) k M G T, from 10^-15 to 10^12.
constexpr std::array<std::string_view, 10> kPrefixes = {"f", "p", "n", "\xC2\xB5", "m",
                                                        "",  "k", "M", "G",        "T"};
// The power of ten of the first prefix; each later entry stands for three more, so index 5 is
// 10^0.
constexpr int kLowestExponent = -15;

// Three significant digits, as %.3g writes them.
std::string Digits(double value) {
  char buffer[32];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 3);
  return std::string(buffer, error == std::errc() ? end : buffer);
}

}  // namespace

std::string_view UnitSymbol(Dimension dimension) {
  switch (dimension) {
    case Dimension::None:
      return "";
    case Dimension::Temperature:
      // Split in two because a hex escape runs on over hex digits and would swallow the C.
      return "\xC2\xB0"
             "C";
    case Dimension::Voltage:
      return "V";
    case Dimension::Current:
      return "A";
    case Dimension::Frequency:
      return "Hz";
    case Dimension::Resistance:
      return "\xCE\xA9";  // Ω
    case Dimension::Decibels:
      return "dB";
    case Dimension::Gain:
      return "V/V";
    case Dimension::SlewRate:
      return "V/s";
    case Dimension::NoiseDensity:
      return "V/\xE2\x88\x9AHz";  // V/√Hz
    case Dimension::VoltageDrift:
      return "V/\xC2\xB0"
             "C";
    case Dimension::VoltageAging:
      return "V/month";
  }
  return "";
}

bool TakesPrefix(Dimension dimension) {
  return dimension != Dimension::None && dimension != Dimension::Temperature &&
         dimension != Dimension::Decibels;
}

std::string SiText(double value, Dimension dimension) {
  // Zero and non-finite values have no usable logarithm and must leave before log10.
  if (value == 0 || !std::isfinite(value) || !TakesPrefix(dimension)) return Digits(value);
  // The prefix's power of ten: a multiple of three, after rounding to three
  // digits (999.7 is "1k", not "1e+03").
  double magnitude = std::fabs(value);
  // The place of the third digit. For 999.7 the unit is 1 and rounded is 1000, so exponent becomes
  // 3, index 6, and 0.9997 is written as "1k".
  double unit = std::pow(10.0, std::floor(std::log10(magnitude)) - 2);
  double rounded = std::round(magnitude / unit) * unit;
  int exponent = static_cast<int>(std::floor(std::log10(rounded) / 3)) * 3;
  int index = (exponent - kLowestExponent) / 3;
  // Beyond the table the outermost prefix stays: 5e-18 is written as "0.005f".
  if (index < 0) index = 0;
  if (index >= static_cast<int>(kPrefixes.size())) index = static_cast<int>(kPrefixes.size()) - 1;
  exponent = kLowestExponent + 3 * index;
  // Divides the value itself, not rounded, so the sign is kept and rounding happens once, in
  // Digits.
  return Digits(value / std::pow(10.0, exponent)) + std::string(kPrefixes[index]);
}

std::string SiQuantity(double value, Dimension dimension) {
  std::string text = SiText(value, dimension);
  std::string_view symbol = UnitSymbol(dimension);
  if (symbol.empty()) return text;
  // A prefix stands right before the symbol: "2.5 MHz", "120 dB".
  size_t digits = text.find_last_of("0123456789.");
  std::string prefix = text.substr(digits + 1);
  return text.substr(0, digits + 1) + " " + prefix + std::string(symbol);
}

}  // namespace tessavar::plot
