/*
 * Writes a double as plain decimal text and shortens it to a field's width. FitDecimal takes the
 * text from PlainDecimal, turns the wanted side and the value's sign into a rounding of the
 * magnitude, and has RoundText cut decimals. The rounding works on characters, and a text that
 * loses digits passes through Tidy again, so its zeros and sign are spelled as PlainDecimal spells
 * them.
 */
#include "importer/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace tessavar::importer {
namespace {

// "-0" and "0." are written "0"; trailing zeros of a fraction go.
std::string Tidy(std::string text) {
  // Only a text with a point loses zeros, so 1500 keeps its own; "-0.00" shrinks to "-0" and ends
  // as "0".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0" || text.empty()) return "0";
  return text;
}

enum class Rounding : uint8_t { HalfAway, Away, Toward };

// RoundText sees digits without their sign, so Up and Down depend on it: going up, 2.31 becomes
// 2.4 (away from zero) but -2.37 becomes -2.3 (toward it).
Rounding RoundingOf(SafeSide side, bool negative) {
  switch (side) {
    case SafeSide::Nearest:
      return Rounding::HalfAway;
    case SafeSide::Up:
      return negative ? Rounding::Toward : Rounding::Away;
    case SafeSide::Down:
      return negative ? Rounding::Away : Rounding::Toward;
    case SafeSide::Away:
      return Rounding::Away;
    case SafeSide::Toward:
      return Rounding::Toward;
  }
  return Rounding::HalfAway;
}

// Rounds a plain decimal text to `decimals` places on its digits (so that
// no binary fraction gets in the way).
std::string RoundText(const std::string& text, size_t decimals, Rounding rounding) {
  bool negative = text.front() == '-';
  std::string digits = negative ? text.substr(1) : text;
  size_t point = digits.find('.');
  if (point == std::string::npos) return text;
  std::string whole = digits.substr(0, point), fraction = digits.substr(point + 1);
  if (fraction.size() <= decimals) return text;
  const std::string_view dropped = std::string_view(fraction).substr(decimals);
  // dropped is never empty here, since short fractions have returned above. 0.101 to two decimals
  // gives 0.1 by half-away, 0.11 by away (a non-zero digit is lost) and 0.1 by toward.
  bool up = rounding == Rounding::HalfAway ? dropped.front() >= '5'
            : rounding == Rounding::Away   ? dropped.find_first_not_of('0') != std::string::npos
                                           : false;
  std::string kept = whole + fraction.substr(0, decimals);
  if (up) {
    int i = static_cast<int>(kept.size()) - 1;
    for (; i >= 0; --i) {
      if (kept[i] == '9') {
        kept[i] = '0';
        continue;
      }
      ++kept[i];
      break;
    }
    // The carry ran off the front: 99.96 to one decimal keeps "999", which becomes "1000". whole
    // must grow too, or the point would land one digit early.
    if (i < 0) {
      kept.insert(kept.begin(), '1');
      whole.insert(whole.begin(), '0');  // one more integer digit
    }
  }
  std::string out = kept.substr(0, whole.size());
  if (decimals > 0) out += "." + kept.substr(whole.size());
  return Tidy((negative ? "-" : "") + out);
}

}  // namespace

std::string PlainDecimal(double value) {
  // Past 15 significant digits a figure holds only the noise of a binary
  // fraction ("0.013000000000000001"): it is read as its 15 digits.
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.15g", value);
  double clean = value;
  std::from_chars(digits, digits + std::char_traits<char>::length(digits), clean);
  char buffer[400];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, clean, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  return Tidy(std::string(buffer, end));
}

bool OnSafeSide(double from, double to, SafeSide side) {
  switch (side) {
    case SafeSide::Nearest:
      return true;
    case SafeSide::Up:
      return to >= from;
    case SafeSide::Down:
      return to <= from;
    case SafeSide::Away:
      return std::fabs(to) >= std::fabs(from);
    case SafeSide::Toward:
      return std::fabs(to) <= std::fabs(from);
  }
  return true;
}

FittedDecimal FitDecimal(double value, size_t width, SafeSide side) {
  const Rounding rounding = RoundingOf(side, value < 0);
  std::string text = PlainDecimal(value);
  if (text.size() <= width) return {true, false, text};
  size_t point = text.find('.');
  // A minus sign is counted in whole, as it takes up a character of the field.
  size_t whole = point == std::string::npos ? text.size() : point;
  if (whole > width) return {false, false, text};
  // Room for the point and at least one decimal, or none at all.
  for (size_t decimals = width >= whole + 2 ? width - whole - 1 : 0;; --decimals) {
    std::string rounded = RoundText(text, decimals, rounding);
    if (rounded.size() <= width) return {true, true, rounded};
    // Rounding can add a digit: 99.96 in two characters becomes "100", which does not fit.
    if (decimals == 0) return {false, false, text};
  }
}

}  // namespace tessavar::importer
