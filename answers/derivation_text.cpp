/*
 * Formats factors and padded columns, counting characters rather than bytes so that signs such as
 * × and Ω do not upset the alignment. DerivationLines passes over the bounds twice: once to find
 * the widest criterion, once to write each one padded to it.
 */
#include "answers/derivation_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/text/cp437.h"

namespace tessavar::answers {

std::string RatioText(double v) {
  if (std::isinf(v)) return "\xC3\x97\xE2\x88\x9E";  // ×∞
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "\xC3\x97%.3g", v);
  return buffer;
}

std::string PaddedText(std::string text, size_t width) {
  size_t w = platform::Utf8Characters(text);
  if (w < width) text.append(width - w, ' ');
  return text;
}

std::vector<std::string> DerivationLines(const Application& a, const Derivation& d) {
  std::vector<std::string> lines;
  std::ostringstream margin;
  // RatioText starts with ×, two bytes in UTF-8, so substr(2) leaves the bare number.
  margin << "Margin " << RatioText(a.margin).substr(2) << " (--margin; the default is "
         << kDefaultMargin << ")";
  lines.push_back(margin.str());
  for (const std::string& note : d.notes) lines.push_back("  " + note);
  size_t width = 0;
  for (const DerivedBound& b : d.bounds)
    width = std::max(width, platform::Utf8Characters(b.criterion));
  for (const DerivedBound& b : d.bounds)
    lines.push_back("  " + PaddedText(b.criterion, width) + "  " + b.arithmetic);
  return lines;
}

}  // namespace tessavar::answers
