#include "database/quantity.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "database/number_text.h"

namespace tessavar::database {
namespace {

using enum Dimension;

struct Prefix {
  std::string_view text;
  int exponent;
};
// Micro as "u", the micro sign and the Greek mu; kilo also as "K".
constexpr std::array<Prefix, 12> kPrefixes = {{
    {"f", -15},
    {"p", -12},
    {"n", -9},
    {"u", -6},
    {"\xC2\xB5", -6},
    {"\xCE\xBC", -6},
    {"m", -3},
    {"k", 3},
    {"K", 3},
    {"M", 6},
    {"G", 9},
    {"T", 12},
}};

struct Symbol {
  std::string_view text;
  Dimension dimension;
  int exponent;
};
// Symbols without a prefix; "V/" followed by a prefixed second or volt is
// read apart (slew rates, gains).
constexpr std::array<Symbol, 30> kSymbols = {{
    {"\xC2\xB0"
     "C",
     Temperature, 0},
    {"\xE2\x84\x83", Temperature, 0},  // ℃
    {"C", Temperature, 0},
    {"degC", Temperature, 0},
    {"V", Voltage, 0},
    {"A", Current, 0},
    {"Hz", Frequency, 0},
    {"HZ", Frequency, 0},
    {"hz", Frequency, 0},
    {"\xCE\xA9", Resistance, 0},      // Greek capital omega
    {"\xE2\x84\xA6", Resistance, 0},  // ohm sign
    {"ohm", Resistance, 0},
    {"Ohm", Resistance, 0},
    {"ohms", Resistance, 0},
    {"dB", Decibels, 0},
    {"db", Decibels, 0},
    {"DB", Decibels, 0},
    {"V/\xE2\x88\x9AHz", NoiseDensity, 0},  // V/√Hz
    {"V/\xE2\x88\x9A(Hz)", NoiseDensity, 0},
    {"V/rtHz", NoiseDensity, 0},
    {"V/sqrtHz", NoiseDensity, 0},
    {"V/sqrt(Hz)", NoiseDensity, 0},
    {"V/\xC2\xB0"
     "C",
     VoltageDrift, 0},
    {"V/\xE2\x84\x83", VoltageDrift, 0},
    {"V/C", VoltageDrift, 0},
    {"V/K", VoltageDrift, 0},
    {"V/degC", VoltageDrift, 0},
    {"V/month", VoltageAging, 0},
    {"V/mo", VoltageAging, 0},
    {"V/V", Gain, 0},
}};

bool TakesPrefix(Dimension d) {
  return d != Temperature && d != Decibels;
}

// Their first bytes tell the prefixes apart before their texts are compared.
int PrefixExponent(std::string_view text) {
  if (text.empty()) return 0;
  for (const Prefix& p : kPrefixes)
    if (p.text.front() == text.front() && p.text == text) return p.exponent;
  return 0;
}

// The length of the prefix text starts with, 0 when none.
size_t PrefixLength(std::string_view text) {
  if (text.empty()) return 0;
  for (const Prefix& p : kPrefixes)
    if (p.text.front() == text.front() && text.starts_with(p.text)) return p.text.size();
  return 0;
}

// "V/" then an optional prefix and "s" (or "S", "sec"): a slew rate; "V/"
// then an optional prefix and "V": a gain.
std::optional<Symbol> PerSymbol(std::string_view text) {
  if (!text.starts_with("V/")) return std::nullopt;
  std::string_view rest = text.substr(2);
  size_t n = PrefixLength(rest);
  int exponent = 0;
  if (n != 0 && rest.size() > n)
    exponent = PrefixExponent(rest.substr(0, n));
  else
    n = 0;
  std::string_view unit = rest.substr(n);
  if (unit == "s" || unit == "S" || unit == "sec") return Symbol{text, SlewRate, -exponent};
  if (unit == "V") return Symbol{text, Gain, -exponent};
  return std::nullopt;
}

// The symbols by their first byte, which tells most of them apart before
// their texts are compared.
struct SymbolsByFirstByte {
  std::array<std::vector<const Symbol*>, 256> starting;
  SymbolsByFirstByte() {
    for (const Symbol& s : kSymbols)
      starting[static_cast<unsigned char>(s.text.front())].push_back(&s);
  }
};

std::optional<Symbol> FindSymbol(std::string_view text) {
  if (text.empty()) return std::nullopt;
  static const SymbolsByFirstByte kByFirstByte;
  for (const Symbol* s : kByFirstByte.starting[static_cast<unsigned char>(text.front())])
    if (s->text == text) return *s;
  return PerSymbol(text);
}

// The unit a suffix names: a symbol, a prefixed symbol, or a prefix alone
// (dimension None, to be taken as the asked dimension's SI unit).
struct SuffixUnit {
  bool known = false;
  bool prefixOnly = false;
  Symbol symbol{};
};

SuffixUnit ReadSuffix(std::string_view suffix) {
  if (auto s = FindSymbol(suffix)) return {true, false, *s};
  size_t n = PrefixLength(suffix);
  if (n == 0) return {};
  int exponent = PrefixExponent(suffix.substr(0, n));
  std::string_view rest = suffix.substr(n);
  if (rest.empty()) return {true, true, Symbol{suffix, None, exponent}};
  auto s = FindSymbol(rest);
  if (!s || !TakesPrefix(s->dimension)) return {};
  s->exponent += exponent;
  return {true, false, *s};
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The length of the number text starts with (sign, digits, point, exponent).
size_t NumberLength(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  }
  if (digits == 0) return 0;
  // An exponent only where digits follow it: "2E" is no exponent.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

// The number a number text spells times ten to the power shift, rounded
// once: the shift is added to the text's own exponent before reading.
std::optional<double> ShiftedNumber(std::string_view number, int shift) {
  if (shift == 0) return ParseNumber(number);
  long exponent = shift;
  const size_t e = static_cast<size_t>(
      std::find_if(number.begin(), number.end(), [](char c) { return c == 'e' || c == 'E'; }) -
      number.begin());
  if (e != number.size()) {
    std::string_view digits = number.substr(e + 1);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    long own = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), own);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    exponent += own;
    number = number.substr(0, e);
  }
  // "DIGITS" "e" "EXPONENT", made on the stack unless the digits are many.
  char written[64];
  if (number.size() + 2 + std::numeric_limits<long>::digits10 < sizeof written) {
    std::copy(number.begin(), number.end(), written);
    written[number.size()] = 'e';
    char* const end =
        std::to_chars(written + number.size() + 1, written + sizeof written, exponent).ptr;
    return ParseNumber(std::string_view(written, static_cast<size_t>(end - written)));
  }
  return ParseNumber(std::string(number) + "e" + std::to_string(exponent));
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::string_view UnitSymbol(Dimension dimension) {
  switch (dimension) {
    case Dimension::None:
      return "";
    case Dimension::Temperature:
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

std::string_view DimensionName(Dimension d) {
  switch (d) {
    case None:
      return "number";
    case Temperature:
      return "temperature";
    case Voltage:
      return "voltage";
    case Current:
      return "current";
    case Frequency:
      return "frequency";
    case Resistance:
      return "resistance";
    case Decibels:
      return "ratio in dB";
    case Gain:
      return "gain";
    case SlewRate:
      return "slew rate";
    case NoiseDensity:
      return "noise density";
    case VoltageDrift:
      return "voltage drift";
    case VoltageAging:
      return "voltage drift per month";
  }
  return "number";
}

double ConvertUnit(double value, Unit from, Unit to) {
  int shift = from.exponent - to.exponent;
  return shift >= 0 ? value * std::pow(10.0, shift) : value / std::pow(10.0, -shift);
}

Quantity ReadQuantity(std::string_view text, Unit target, Unit bare) {
  text = Trim(text);
  size_t n = NumberLength(text);
  if (n == 0) return {};
  std::string_view number = text.substr(0, n);
  std::string_view suffix = Trim(text.substr(n));
  auto inTarget = [&](int exponent) -> Quantity {
    std::optional<double> value = ShiftedNumber(number, exponent - target.exponent);
    if (!value) return {};
    return {QuantityStatus::Ok, *value};
  };
  if (suffix.empty()) {
    if (bare.dimension != target.dimension) return {QuantityStatus::WrongUnit, 0};
    return inTarget(bare.exponent);
  }
  SuffixUnit unit = ReadSuffix(suffix);
  if (!unit.known) return {QuantityStatus::UnknownUnit, 0};
  if (unit.prefixOnly) {
    if (!TakesPrefix(target.dimension)) return {QuantityStatus::WrongUnit, 0};
    return inTarget(unit.symbol.exponent);
  }
  Dimension d = unit.symbol.dimension;
  if (d == Decibels && target.dimension == Gain) {
    std::optional<double> decibels = ParseNumber(number);
    if (!decibels) return {};
    return {QuantityStatus::Ok, ConvertUnit(std::pow(10.0, *decibels / 20), {Gain, 0}, target)};
  }
  if (d != target.dimension) return {QuantityStatus::WrongUnit, 0};
  return inTarget(unit.symbol.exponent);
}

}  // namespace tessavar::database
