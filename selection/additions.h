#pragma once
// What the criteria screens show beside their classic look when it is on:
// the count of devices the selection keeps, the count of each choice in an
// open list, and bounds the user typed instead of a choice; and what the
// program's entry hands in for the screens' further keys.
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "criteria/criteria.h"
#include "database/database.h"
#include "databook/result_browser.h"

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

// One input of the application form: the option of tessavar design it
// stands for ("bandwidth") and the text typed (UTF-8).
struct ApplicationInput {
  std::string name;
  std::string value;
};

// A criterion the application bounds: its own bound, or for the supply type
// the slot of its choice.
struct DerivedCriterion {
  criteria::CriterionId criterion = criteria::CritSupply;
  std::optional<uint8_t> slot;
  double low = 0;
  double high = 0;
};

// What tessavar design derives from the inputs; texts in UTF-8.
struct ApplicationDerivation {
  std::string error;                     // an input that does not read: nothing derived
  std::vector<std::string> arithmetic;   // one line each, as tessavar design prints them
  std::vector<DerivedCriterion> bounds;  // those the criteria screens take
  std::vector<std::string> elsewhere;    // bounds no criterion takes, as the finder reads them
  std::string impossible;                // set when no amplifier can meet the application
};
using ApplicationDeriver = std::function<ApplicationDerivation(std::span<const ApplicationInput>)>;

struct Additions {
  bool shown = true;    // off: the screens look and behave as they classically do
  OwnBounds ownBounds;  // in force beside the chosen slots; none while not shown
  BoundReader readBound;
  NearMissFinder findNearMisses;  // none: a search that finds nothing says so, as classically
  // The program's entry hands in the answers: the application form's
  // derivation (D on the CUSTOMER SELECTION) and a data sheet's alternatives
  // (A on a sheet). Without them the keys do nothing.
  ApplicationDeriver deriveApplication;
  std::vector<ApplicationInput> application;  // the form's last inputs
  databook::AlternativesFinder alternativesOf;
};

// The own bound of an interval, shown as the choices are: "\xF2 5" (at
// least 5), "\xF3 500" (at most 500) or "1 to 3".
OwnBound OwnBoundOf(double low, double high);

// The interval of an own bound as the judge takes it.
inline criteria::CriterionChoice ChoiceOf(const OwnBound& bound) {
  return {"", bound.low, bound.high};
}

}  // namespace tessavar::selection
