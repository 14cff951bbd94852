#include "finder/prefix_case.h"

#include <cstdlib>

#include "platform/text/ascii_case.h"

namespace tessavar::finder {
namespace {

using database::Dimension;

// The one spelling of each unit symbol a prefix is put before.
std::string_view SymbolOf(Dimension d) {
  switch (d) {
    case Dimension::Voltage:
      return "V";
    case Dimension::Current:
      return "A";
    case Dimension::Frequency:
      return "Hz";
    case Dimension::Resistance:
      return "ohm";
    default:
      return {};
  }
}

struct CasePrefix {
  std::string_view text;
  int exponent;
};
// The prefixes that exist in one letter case only, both cases of "m".
constexpr CasePrefix kCasePrefixes[] = {{"f", -15}, {"p", -12}, {"n", -9}, {"u", -6}, {"m", -3},
                                        {"k", 3},   {"M", 6},   {"G", 9},  {"T", 12}};

}  // namespace

std::optional<std::string> CaseExactSpelling(std::string_view figure, database::Unit wanted) {
  std::string_view symbol = SymbolOf(wanted.dimension);
  if (symbol.empty()) return std::nullopt;
  size_t start = figure.find_first_not_of("+-0123456789.eE ");
  if (start == std::string_view::npos) return std::nullopt;
  std::string_view number = figure.substr(0, start), suffix = figure.substr(start);
  std::optional<std::string> best;
  int bestDistance = 0;
  for (const CasePrefix& p : kCasePrefixes) {
    std::string spelling = std::string(p.text) + std::string(symbol);
    if (spelling == suffix) return std::nullopt;  // spelt in the right case
    if (!platform::SameIgnoringCase(spelling, suffix)) continue;
    int distance = std::abs(p.exponent - wanted.exponent);
    if (!best || distance < bestDistance) {
      best = std::string(number) + spelling;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace tessavar::finder
