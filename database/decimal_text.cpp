/*
 * Writes a double as decimal text that fits a given width, rounding towards the side the caller
 * asks for. FieldText asks FitDecimal, which tries plain decimal through FitPlain and turns to
 * ExponentForm when that shows the value more closely. Both start from the text of PlainDecimal
 * and shorten it with RoundText, which works on digit characters. Errors are measured by reading
 * the finished text back.
 */
#include "database/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "database/number_text.h"

namespace tessavar::database {
namespace {

// "-0" and "0." are written "0"; trailing zeros of a fraction go.
std::string Tidy(std::string text) {
  // Only zeros behind a point may go: "2.50" becomes "2.5" and "0.00" becomes "0", but "100"
  // stays.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0" || text.empty()) return "0";
  return text;
}

enum class Rounding : uint8_t { HalfAway, Away, Toward };

// Turns a side on the number line into a direction for the digits, which carry no sign: upward to
// one decimal, 1.23 becomes 1.3, but -1.23 becomes -1.2.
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
  // The check above leaves at least one dropped digit. HalfAway looks at the first alone; Away
  // goes up when any is not zero, so 1.201 to one decimal gives 1.3.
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
    if (i < 0) {
      // All digits were nines: "9.96" to one decimal is kept as "99", turns to "00" and then
      // "100". The longer whole puts the point after two digits, giving "10.0", which Tidy makes
      // "10".
      kept.insert(kept.begin(), '1');
      whole.insert(whole.begin(), '0');  // one more integer digit
    }
  }
  std::string out = kept.substr(0, whole.size());
  if (decimals > 0) out += "." + kept.substr(whole.size());
  return Tidy((negative ? "-" : "") + out);
}

// The value as "M.MME-X" (or "ME-X") in at most `width` characters, with as
// many digits as fit, rounded on the digits; empty when none fits or the
// value is 0.
std::string ExponentForm(const std::string& plain, size_t width, Rounding rounding) {
  const bool negative = plain.front() == '-';
  std::string digits = negative ? plain.substr(1) : plain;
  size_t point = digits.find('.');
  const size_t whole = point == std::string::npos ? digits.size() : point;
  if (point != std::string::npos) digits.erase(point, 1);
  size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return "";
  // The power of ten of the first digit that is not zero: 0.00005 has one whole digit and five
  // zeros in front, so 1 - 1 - 5 = -5.
  int exponent = static_cast<int>(whole) - 1 - static_cast<int>(first);
  digits = digits.substr(first);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // Tries the most digits first, so the first text that fits keeps as many as possible. Each try
  // rounds the full mantissa afresh, which avoids rounding twice.
  for (size_t kept = digits.size(); kept >= 1; --kept) {
    std::string mantissa = digits.substr(0, 1);
    if (digits.size() > 1) mantissa += "." + digits.substr(1);
    std::string rounded = RoundText(mantissa, kept - 1, rounding);
    int e = exponent;
    if (rounded.starts_with("10")) {  // 9.96 up to 10: one more power of ten
      rounded = "1";                  // a carry leaves nothing but zeros after the 1
      ++e;
    }
    std::string text = (negative ? "-" : "") + rounded + "E" + std::to_string(e);
    if (text.size() <= width) return text;
  }
  return "";
}

FittedDecimal FitPlain(double value, size_t width, Rounding rounding);

double Read(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

std::string PlainDecimal(double value) {
  // Past 15 significant digits a figure holds only the noise of a binary
  // fraction ("0.013000000000000001"): it is read as its 15 digits.
  char digits[32];
  const char* const digitsEnd =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15).ptr;
  double clean = value;
  std::from_chars(digits, digitsEnd, clean);
  // Room for long fixed notation: the largest double has 309 digits before the point.
  char buffer[400];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, clean, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  return Tidy(std::string(buffer, end));
}

// An equal value passes for each side.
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
  FittedDecimal plain = FitPlain(value, width, rounding);
  if (plain.fits && !plain.rounded) return plain;
  // Exponent notation where plain decimal cannot hold the figure, or holds
  // it less closely: 0.00005 as "5E-5", not "0.0001".
  std::string exponent = ExponentForm(PlainDecimal(value), width, rounding);
  if (exponent.empty()) return plain;
  // A nonzero value whose plain text reads as 0 counts as infinitely wrong: 0.00002 in 6
  // characters rounds to "0", so "2E-5" wins.
  const double plainError = plain.fits && (Read(plain.text) != 0 || value == 0)
                                ? std::fabs(Read(plain.text) - value)
                                : INFINITY;
  const double exponentError = std::fabs(Read(exponent) - value);
  if (exponentError >= plainError) return plain;
  // The tolerance covers the step to 15 digits in PlainDecimal, which alone does not make the
  // figure count as rounded.
  return {true, exponentError > std::fabs(value) * 1e-14, exponent};
}

namespace {

FittedDecimal FitPlain(double value, size_t width, Rounding rounding) {
  std::string text = PlainDecimal(value);
  if (text.size() <= width) return {true, false, text};
  size_t point = text.find('.');
  size_t whole = point == std::string::npos ? text.size() : point;
  // Digits before the point cannot be dropped, so the text comes back with fits false.
  if (whole > width) return {false, false, text};
  // Room for the point and at least one decimal, or none at all.
  for (size_t decimals = width >= whole + 2 ? width - whole - 1 : 0;; --decimals) {
    // 12.3456 in 5 characters leaves 5 - 2 - 1 = 2 decimals, so "12.35" to nearest.
    std::string rounded = RoundText(text, decimals, rounding);
    if (rounded.size() <= width) return {true, true, rounded};
    // A carry can still overrun the width: 99.7 in 2 characters rounds to "100".
    if (decimals == 0) return {false, false, text};
  }
}

}  // namespace

namespace {

double RelativeError(double value, std::string_view text) {
  double shown = ParseNumber(text).value_or(0);
  // Handled apart because the division below needs a nonzero value.
  if (value == 0) return shown == 0 ? 0 : HUGE_VAL;
  return std::fabs(shown - value) / std::fabs(value);
}

// "1.20E-05" as "1.2E-5": no trailing zeros, no "+", no leading zeros in
// the exponent.
std::string CompactExponent(std::string_view text) {
  size_t e = text.find('E');
  std::string mantissa(text.substr(0, e));
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  std::string_view exponent = text.substr(e + 1);
  bool negative = !exponent.empty() && exponent.front() == '-';
  if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+'))
    exponent.remove_prefix(1);
  while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
  return mantissa + "E" + (negative ? "-" : "") + std::string(exponent);
}

}  // namespace

std::string FieldText(double value, size_t width, SafeSide side) {
  FittedDecimal plain = FitDecimal(value, width, side);
  std::string best = plain.fits ? plain.text : "";
  double error = plain.fits ? RelativeError(value, plain.text) : HUGE_VAL;
  if (error > 1e-3) {
    for (int digits = 0; digits <= 14; ++digits) {
      char buffer[40];
      std::snprintf(buffer, sizeof buffer, "%.*E", digits, value);
      std::string text = CompactExponent(buffer);
      if (text.size() > width) break;
      double e = RelativeError(value, text);
      // The digits grow with each turn, so the strict comparison keeps the earlier of equally
      // close texts.
      if (e < error) {
        best = text;
        error = e;
      }
    }
  }
  // The text 999 is not returned as it stands: with room for a point it becomes "999.", the same
  // number, and in 3 characters the result is empty, as when nothing fits.
  if (best == "999") best = width >= 4 ? "999." : "";
  return best;
}

}  // namespace tessavar::database
