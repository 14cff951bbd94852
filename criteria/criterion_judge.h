#pragma once
// Whether a device meets one criterion: the one rule that the criteria
// screens' search, the command-line finder and the tests' references all
// apply. A criterion is a supply type or a closed interval on the magnitude
// of a value.
#include <array>
#include <cstdint>
#include <string_view>

#include "criteria/criteria.h"
#include "database/database.h"
#include "database/number_text.h"
#include "database/parameters.h"
#include "database/supply_kind.h"

namespace tessavar::criteria {

// The parameter a criterion tests, as its row names it. The three supply
// criteria read the supply type and the single or dual supply range of the
// device's kind; for them this names the supply type and the single supply
// range.
inline database::ParameterId TestedParameter(CriterionId criterion) {
  return RowOf(criterion).parameter;
}

// The supply kind of a process byte (database/supply_kind.h). On a
// catalogue database a device with no supply range is of neither kind.
using database::SupplyKind;
using database::SupplyKindOfByte;
SupplyKind SupplyKindOf(const database::Database& db, int device);

// Whether a catalogue database's device has the single (or the dual) supply
// range: its record indexes a figure at either end.
bool HasSupplyRange(const database::DeviceRecord& record, SupplyKind kind);

// The range the supply voltages are tested against. A classic database
// always tests the range of the device's kind. On a catalogue database,
// where a device may have both ranges, a supply type chosen beside the
// voltages picks the range ("SINGLE" the single, "DUAL" the dual one);
// with none chosen the device's own kind does.
enum class SupplyRange : uint8_t { OwnKind, Single, Dual };
// The range of a supply type choice's text ("SINGLE", "DUAL"; else OwnKind).
SupplyRange SupplyRangeOfChoice(std::string_view supplyTypeText);
// "SINGLE", "DUAL", or empty for a device of neither kind.
std::string_view SupplyKindText(SupplyKind kind);

// What "999" is for the criterion's values, as its row says.
inline NotAvailableRule NotAvailableRuleOf(CriterionId criterion) {
  return RowOf(criterion).notAvailable;
}

// The interval [low, high] of magnitudes a value must lie in, with the rule
// for "999", prepared once to test many values: a value lies within when the
// magnitude of its number is within both bounds. No number lies within, and
// neither does "999" under Fails. The test is one unsigned comparison of the
// value's key (see ValueNumber) against the keys of the bounds.
class MagnitudeInterval {
 public:
  MagnitudeInterval(double low, double high, NotAvailableRule rule);
  bool Contains(database::ValueNumber value) const {
    return (value.Key() & mask_) - lowKey_ <= span_;
  }
  // The keys that lie within, in unsigned order: the numbers' run and, where
  // "999" is the number 999, the run of "999"s (the sign bit set) beside
  // it. A run with first above last is empty.
  struct KeyRun {
    uint64_t first = 1;
    uint64_t last = 0;
  };
  std::array<KeyRun, 2> KeyRuns() const;

 private:
  uint64_t mask_;    // clears the sign bit where "999" is the number 999
  uint64_t lowKey_;  // an empty interval: lowKey_ 1, span_ 0, mask_ 0
  uint64_t span_;
};

// Inline: a search makes one for each criterion.
inline MagnitudeInterval::MagnitudeInterval(double low, double high, NotAvailableRule rule) {
  using database::ValueNumber;
  // Magnitudes are +0 or more: a lower bound below 0 is 0, and an upper
  // bound of -0 is +0 (as -0 == +0).
  if (low <= 0) low = 0;
  if (high == 0) high = 0;
  if (!(low <= high)) {  // empty, or a bound that is no number
    mask_ = 0;
    lowKey_ = 1;
    span_ = 0;
    return;
  }
  mask_ = rule == NotAvailableRule::IsNumber ? ~ValueNumber::kSignBit : ~uint64_t{0};
  lowKey_ = ValueNumber::KeyOf(low);
  span_ = ValueNumber::KeyOf(high) - lowKey_;
}

inline std::array<MagnitudeInterval::KeyRun, 2> MagnitudeInterval::KeyRuns() const {
  using database::ValueNumber;
  std::array<KeyRun, 2> runs{};
  if (mask_ == 0) return runs;
  // Both bounds' keys are those of magnitudes, below the sign bit, so the
  // masked key lies within exactly when the key is in one of the runs.
  runs[0] = {lowKey_, lowKey_ + span_};
  if (mask_ != ~uint64_t{0})
    runs[1] = {runs[0].first | ValueNumber::kSignBit, runs[0].last | ValueNumber::kSignBit};
  return runs;
}

inline bool ValueWithin(database::ValueNumber value, double low, double high,
                        NotAvailableRule rule) {
  return MagnitudeInterval(low, high, rule).Contains(value);
}
// The same for a text not read yet.
bool ValueWithin(std::string_view text, double low, double high, NotAvailableRule rule);

// Whether a device of the kind passes a supply type choice ("SINGLE" or
// "DUAL", compared as exact texts). A device of neither kind fails both.
bool SupplyMatches(SupplyKind kind, std::string_view choiceText);
// The supply type's rule for device d: on a classic database its kind
// against the choice (SupplyMatches); on a catalogue database "SINGLE"
// passes a device with a single range and "DUAL" one with a dual range.
bool MeetsSupplyType(const database::Database& db, int device, std::string_view choiceText);

// The value text a criterion tests for the device: for the supply voltages
// the minimum or maximum of the supply range (as range picks it; empty
// where the device has no such range); for the supply type the kind's text.
std::string_view CriterionValue(const database::Database& db, int device, CriterionId criterion,
                                SupplyRange range = SupplyRange::OwnKind);

// The number of that value, as read at load: no number where the text is
// empty (for the supply type, whose value is no figure, always).
database::ValueNumber CriterionNumber(const database::Database& db, int device,
                                      CriterionId criterion,
                                      SupplyRange range = SupplyRange::OwnKind);

// Whether device number d meets the criterion at the choice: for the supply
// type the choice's text (MeetsSupplyType), for the others its interval
// [low, high] on the number read at load.
bool MeetsCriterion(const database::Database& db, int device, CriterionId criterion,
                    const CriterionChoice& choice, SupplyRange range = SupplyRange::OwnKind);

}  // namespace tessavar::criteria
