#pragma once
// What the criteria screens show beside their classic look when it is on:
// the count of devices the selection keeps, the count of each choice in an
// open list, and bounds the user typed instead of a choice.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "criteria/criteria.h"
#include "database/database.h"

namespace tessavar::selection {

// A criterion's own bound: the closed interval the user typed, in the
// tested parameter's data book unit, and the text that shows it on its row
// (code page 437).
struct OwnBound {
  double low = 0;
  double high = 0;
  std::string text;
};
using OwnBounds = std::array<std::optional<OwnBound>, criteria::kCriterionCount>;

// A typed criterion as the finder reads it ("sr>=5", "vio<=0.5mV"): the
// criterion it names and its interval, or what is wrong with it.
struct BoundReading {
  std::optional<criteria::CriterionId> criterion;
  double low = 0;
  double high = 0;
  std::string error;  // UTF-8
};
// Given UTF-8 text.
using BoundReader = std::function<BoundReading(std::string_view)>;

// A device that fails one or two criteria of a selection, and per criterion
// failed its figure against the bound and by how much ("gbw 0.6 < 1 MHz
// (x1.667)", code page 437).
struct NearMiss {
  int device = 0;
  std::vector<std::string> failures;
};
// The near misses of a selection with its own bounds, ranked as the
// finder's near misses are.
using NearMissFinder = std::function<std::vector<NearMiss>(
    const database::Database&, const criteria::CriteriaSelection&, const OwnBounds&)>;

struct Additions {
  bool shown = true;    // off: the screens look and behave as they classically do
  OwnBounds ownBounds;  // in force beside the chosen slots; none while not shown
  BoundReader readBound;
  NearMissFinder findNearMisses;  // none: a search that finds nothing says so, as classically
};

// The own bound of an interval, shown as the choices are: "\xF2 5" (at
// least 5), "\xF3 500" (at most 500) or "1 to 3".
OwnBound OwnBoundOf(double low, double high);

// The interval of an own bound as the judge takes it.
inline criteria::CriterionChoice ChoiceOf(const OwnBound& bound) {
  return {"", bound.low, bound.high};
}

}  // namespace tessavar::selection
