#pragma once
// Criteria as typed on the command line ("vio:..500u", "gbw:1..3MHz",
// "sr:2.5..", "supply:single", "tech:jfet"; also "vio<=0.5mV") and as the criteria screens' choices
// ("vio=1", "vio=≤ 500"), and how a device meets or misses them.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "criteria/criteria.h"
#include "database/database.h"
#include "finder/fields.h"
#include "importer/row_pattern.h"

namespace tessavar::finder {

struct Criterion {
  const Field* field = nullptr;
  std::string typed;  // UTF-8, as given, for messages and the list of failures
  // A numeric field's closed interval on the magnitude (low and high), or a
  // supply type choice (its text "SINGLE" or "DUAL"): for the sixteen
  // criteria this is handed to the judge of the criteria screens as is.
  criteria::CriterionChoice choice;
  std::string text;  // a text field other than the supply: the text to equal (code page 437)
  // maker and package: the regular expression, letter case ignored.
  std::shared_ptr<const importer::RowPattern> pattern;
};

// The supply range the criteria's supply type (the first one given) picks
// for their supply voltages.
criteria::SupplyRange SupplyRangeOf(const std::vector<Criterion>& criteria);

// A criterion, or the message that says what is wrong with it.
struct CriterionReading {
  std::optional<Criterion> criterion;
  std::string error;
};

// NAME:X, NAME:X..Y, NAME:X.., NAME:..Y, none of which a shell takes apart;
// "=" for ":" and NAME<=X, NAME>=X (also ≤ and ≥) too. Figures in the field's
// data book unit, or with an SI prefix and unit ("500u", "0.5mV"); a unit
// after the upper bound of a range also holds for the lower ("1..3MHz").
CriterionReading ReadCriterion(std::string_view typed);

// CRITERION=SLOT (or CRITERION:SLOT), the slot by its number or its text ("vio=1", "vio=≤ 500").
// Slot 0 ("ANY") is no constraint: neither a criterion nor an error.
CriterionReading ReadChoice(std::string_view typed);
// The sixteen slot numbers in criterion order, separated by commas. The
// criteria at "ANY" are left out.
struct SelectionReading {
  std::vector<Criterion> criteria;
  std::string error;
};
SelectionReading ReadSelection(std::string_view typed);

// The supply voltages read the range that range picks (SupplyRangeOf the
// criteria that stand together).
bool Meets(const database::Database& db, int device, const Criterion& criterion,
           criteria::SupplyRange range = criteria::SupplyRange::OwnKind);

// The same test prepared once for many devices: a numeric field's interval
// is made once, and each device's number read at load is compared with it.
class CriterionTest {
 public:
  explicit CriterionTest(const Criterion& criterion,
                         criteria::SupplyRange range = criteria::SupplyRange::OwnKind);
  bool Passes(const database::Database& db, int device) const;

 private:
  const Criterion* criterion_;
  bool numeric_;  // a figure compared with interval_, else a text or supply kind
  criteria::MagnitudeInterval interval_;
  criteria::SupplyRange range_;
};

// How a device misses a criterion it fails: its figure (none when it has no
// figure to compare), the bound it lies beyond and how far: the factor
// between the two on the quantity's own scale (above 1; a figure in dB as
// the ratio it stands for, so 70 against 90 dB is a factor of 10; none when
// there is no figure, or no factor for a figure of 0), or for a temperature
// the distance in kelvin.
struct Miss {
  std::optional<double> value;
  std::optional<double> bound;
  std::optional<double> ratio;
  std::optional<double> kelvin;
  bool above = false;  // beyond the upper bound
};
Miss MissOf(const database::Database& db, int device, const Criterion& criterion,
            criteria::SupplyRange range = criteria::SupplyRange::OwnKind);

// How far a miss is, in decades of its factor, for ranking near misses
// against each other: a temperature's 10 K count as a factor of 2; a figure
// of 0 below a bound ranks after every factor, and a missing figure after
// every figure.
double MissDecades(const Miss& miss);

}  // namespace tessavar::finder
