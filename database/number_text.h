#pragma once
// Reading the number a value text spells, as the search compares it.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

namespace tessavar::database {

// A value of exactly these three characters: a figure the data book does
// not print (not available).
inline constexpr std::string_view NotAvailable = "999";

// The number a value text spells: blanks, an optional sign, digits with an
// optional decimal point and fraction, an optional exponent, blanks.
// Nothing when the text is anything else (empty, no digits, other characters).
std::optional<double> ParseNumber(std::string_view text);
// The same, with 0 for a text that is not a number.
double ReadNumber(std::string_view text);

// A value text as the search compares it, read once when the dictionaries
// are read: the magnitude of the number it spells, or no number, or "999"
// (not available, whose magnitude is 999). It is kept as one key whose
// unsigned order is the order of the magnitudes: the bits of a non-negative
// double order as the double does. "999" sets the sign bit besides, and no
// number is the largest key of all, above infinity's.
class ValueNumber {
 public:
  ValueNumber() = default;
  static ValueNumber Of(std::string_view text);
  // A figure known as a number (a catalogue database's): its magnitude.
  static ValueNumber OfNumber(double value) {
    // (fabs: a figure of -0 has the magnitude 0, never the sign bit of "999")
    return ValueNumber(KeyOf(std::fabs(value)));
  }

  bool IsNotAvailable() const { return key_ != kNoNumber && (key_ & kSignBit) != 0; }
  bool IsNumber() const { return key_ != kNoNumber; }
  // Meaningful for a number or "999" (999).
  double Magnitude() const {
    uint64_t bits = key_ & ~kSignBit;
    double magnitude;
    std::memcpy(&magnitude, &bits, sizeof magnitude);  // a bit cast, as every library has it
    return magnitude;
  }

  // The number of a key as Key() gives it; IsKey tells whether a key is one
  // that Of or OfNumber can make.
  static ValueNumber OfKey(uint64_t key) { return ValueNumber(key); }
  static bool IsKey(uint64_t key) {
    return key == kNoNumber || key <= KeyOf(std::numeric_limits<double>::infinity()) ||
           key == (kSignBit | KeyOf(999));
  }

  static constexpr uint64_t kSignBit = uint64_t{1} << 63;
  static constexpr uint64_t kNoNumber = ~uint64_t{0};
  uint64_t Key() const { return key_; }
  // The key of a magnitude: a number that is not negative.
  static uint64_t KeyOf(double magnitude) {
    uint64_t key;
    std::memcpy(&key, &magnitude, sizeof key);
    return key;
  }

 private:
  explicit ValueNumber(uint64_t key) : key_(key) {}
  uint64_t key_ = kNoNumber;
};

}  // namespace tessavar::database
