#pragma once
// The sixteen criteria, their fixed lists of choices and the selection state
// shared by both criteria screens.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessavar::selection {

// The order is that of the selection bytes, of the tables and of the tests
// of the search.
enum CriterionId : uint8_t {
  CritSupply,
  CritVccMin,
  CritVccMax,
  CritVio,
  CritIib,
  CritAvd,
  CritSlewRate,
  CritBandWidth,
  CritAlphaVio,
  CritIio,
  CritVicr,
  CritCmrr,
  CritIos,
  CritIcc,
  CritVn10Hz,
  CritVn10kHz,
};
inline constexpr int kCriterionCount = 16;
inline constexpr int kChoiceSlots = 6;

// One choice: its text, and the closed interval [low, high] it stands for.
// The bounds are kept beside the text, never read from it.
struct CriterionChoice {
  std::string_view text;
  double low = 0;
  double high = 0;
};

// Slot 0 is "ANY"; only the first `offered` slots are ever shown or chosen.
struct ChoiceTable {
  std::string_view menuTitle;
  uint8_t offered = 0;
  std::array<CriterionChoice, kChoiceSlots> slots;
};

using CriteriaTables = std::array<ChoiceTable, kCriterionCount>;
const CriteriaTables& Criteria();

const ChoiceTable& TableOf(CriterionId criterion);
// The slot of a criterion; a slot number beyond the table reads as an empty slot.
const CriterionChoice& Choice(CriterionId criterion, uint8_t slot);
inline uint8_t OfferedChoices(CriterionId criterion) {
  return TableOf(criterion).offered;
}

// One chosen slot per criterion, in criterion order; 0 is "ANY".
using CriteriaSelection = std::array<uint8_t, kCriterionCount>;

void ResetSelection(CriteriaSelection& selection);
// The text of the chosen slot of the criterion.
std::string_view ChosenText(const CriteriaSelection& selection, CriterionId criterion);
// The three supply criteria together: "SINGLE, Down to 3 V, Up to 15 V".
std::string SupplyLineText(const CriteriaSelection& selection);

}  // namespace tessavar::selection
