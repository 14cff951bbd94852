#pragma once
// The bounds an application puts on a device, by the standard first-order
// formulas, each with its arithmetic.
#include <string>
#include <vector>

#include "answers/application.h"

namespace tessavar::answers {

struct DerivedBound {
  std::string criterion;   // as the finder reads it: "gbw:4.04.."
  std::string arithmetic;  // "GBW >= noise gain x bandwidth x margin = ... = 4.04 MHz"
  bool scaled = false;     // carries the margin: ranked by how far it is exceeded
};

struct Derivation {
  std::vector<std::string> notes;  // what was derived on the way, and what is left out
  std::vector<DerivedBound> bounds;
  std::string impossible;  // set when no amplifier can meet the application
};

// The bound of a figure, rounded to three significant digits towards the
// safe side (up for a lower bound, down for an upper one), as the text of a
// criterion.
std::string BoundText(double value, bool atLeast);

Derivation DeriveBounds(const Application& application);

}  // namespace tessavar::answers
