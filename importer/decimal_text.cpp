#include "importer/decimal_text.h"

#include <charconv>
#include <cstdio>

namespace tessavar::importer {
namespace {

// "-0" and "0." are written "0"; trailing zeros of a fraction go.
std::string Tidy(std::string text) {
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0" || text.empty()) return "0";
  return text;
}

// Rounds a plain decimal text to `decimals` places, half away from zero,
// on its digits (so that no binary fraction gets in the way).
std::string RoundText(const std::string& text, size_t decimals) {
  bool negative = text.front() == '-';
  std::string digits = negative ? text.substr(1) : text;
  size_t point = digits.find('.');
  if (point == std::string::npos) return text;
  std::string whole = digits.substr(0, point), fraction = digits.substr(point + 1);
  if (fraction.size() <= decimals) return text;
  bool up = fraction[decimals] >= '5';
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

FittedDecimal FitDecimal(double value, size_t width) {
  std::string text = PlainDecimal(value);
  if (text.size() <= width) return {true, false, text};
  size_t point = text.find('.');
  size_t whole = point == std::string::npos ? text.size() : point;
  if (whole > width) return {false, false, text};
  // Room for the point and at least one decimal, or none at all.
  for (size_t decimals = width >= whole + 2 ? width - whole - 1 : 0;; --decimals) {
    std::string rounded = RoundText(text, decimals);
    if (rounded.size() <= width) return {true, true, rounded};
    if (decimals == 0) return {false, false, text};
  }
}

}  // namespace tessavar::importer
