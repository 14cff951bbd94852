#include "platform/text/decimal_writing.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tessavar::platform {
namespace {

std::to_chars_result Copied(char* first, char* last, const std::string& text) {
  if (text.size() > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

std::string Printed(const char* format, int precision, double value) {
  char buffer[400];
  int n = std::snprintf(buffer, sizeof buffer, format, precision, value);
  return n < 0 ? std::string() : std::string(buffer, static_cast<size_t>(n));
}

// The text printf gives infinities and NaNs, in to_chars's spelling.
std::string NotFinite(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  return value < 0 ? "-inf" : "inf";
}

}  // namespace

std::to_chars_result WriteDecimalDouble(char* first, char* last, double value) {
  if (!std::isfinite(value)) return Copied(first, last, NotFinite(value));
  // The fewest significant digits that read back as the value.
  std::string scientific;
  for (int digits = 1; digits <= 17; ++digits) {
    scientific = Printed("%.*e", digits - 1, value);
    if (std::strtod(scientific.c_str(), nullptr) == value) break;
  }
  // The same digits in fixed form: d.ddde±x moved by the exponent.
  size_t e = scientific.find('e');
  int exponent = std::atoi(scientific.c_str() + e + 1);
  bool negative = scientific[0] == '-';
  std::string digits;
  for (char c : scientific.substr(0, e))
    if (c >= '0' && c <= '9') digits += c;
  std::string fixed = negative ? "-" : "";
  int before = exponent + 1;  // digits before the point
  if (before <= 0) {
    fixed += "0." + std::string(static_cast<size_t>(-before), '0') + digits;
  } else if (static_cast<size_t>(before) >= digits.size()) {
    fixed += digits + std::string(static_cast<size_t>(before) - digits.size(), '0');
  } else {
    fixed += digits.substr(0, static_cast<size_t>(before)) + "." +
             digits.substr(static_cast<size_t>(before));
  }
  return Copied(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
}

std::to_chars_result WriteDecimalDouble(char* first, char* last, double value,
                                        std::chars_format format, int precision) {
  if (!std::isfinite(value)) return Copied(first, last, NotFinite(value));
  const char* printfFormat = format == std::chars_format::fixed        ? "%.*f"
                             : format == std::chars_format::scientific ? "%.*e"
                                                                       : "%.*g";
  return Copied(first, last, Printed(printfFormat, precision < 0 ? 6 : precision, value));
}

std::to_chars_result WriteFixedDouble(char* first, char* last, double value) {
  std::string text;
  if (std::isnan(value)) {
    text = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-inf" : "inf";
  } else {
    // The shortest exponent form that reads back as the value (printf
    // rounds correctly), then its digits placed around the point.
    char form[400];
    for (int precision = 0; precision <= 17; ++precision) {
      std::snprintf(form, sizeof form, "%.*e", precision, value);
      if (std::strtod(form, nullptr) == value) break;
    }
    std::string written(form);
    size_t e = written.find('e');
    int exponent = std::atoi(written.c_str() + e + 1);
    std::string digits;
    for (size_t i = 0; i < e; ++i)
      if (written[i] >= '0' && written[i] <= '9') digits += written[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (std::signbit(value)) text = "-";
    if (exponent < 0) {
      text += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
      size_t whole = static_cast<size_t>(exponent) + 1;
      if (digits.size() <= whole) {
        // A whole number: all of its digits, as the exact value has them
        // (past 2^53 the shortest digits padded with zeros would be another
        // number).
        std::snprintf(form, sizeof form, "%.0f", std::fabs(value));
        text += form;
      } else {
        text += digits.substr(0, whole) + "." + digits.substr(whole);
      }
    }
  }
  if (text.size() > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

}  // namespace tessavar::platform
