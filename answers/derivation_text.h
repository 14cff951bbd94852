#pragma once
// The derivation of tessavar design as text: the margin, the notes, then
// every bound as the criterion the finder reads beside its arithmetic. The
// command line and the full screen's application form show the same lines.
#include <cstddef>
#include <string>
#include <vector>

#include "answers/application.h"
#include "answers/design_bounds.h"

namespace tessavar::answers {

// A factor as "×1.5" ("×∞" when infinite).
std::string RatioText(double v);

// The text padded with blanks to width characters (UTF-8).
std::string PaddedText(std::string text, size_t width);

// One line each, without line ends (UTF-8).
std::vector<std::string> DerivationLines(const Application& a, const Derivation& d);

}  // namespace tessavar::answers
