/*
 * Turns a selection into one decimal digit per criterion and reads such text back, refusing the
 * whole text when any part of it does not fit.
 */
#include "selection/selection_digits.h"

namespace tessavar::selection {

std::string SelectionDigits(const criteria::CriteriaSelection& selection) {
  std::string text;
  for (uint8_t slot : selection) text += static_cast<char>('0' + slot % 10);
  return text;
}

std::optional<criteria::CriteriaSelection> SelectionOfDigits(std::string_view text) {
  if (text.size() != criteria::kCriterionCount) return std::nullopt;
  criteria::CriteriaSelection selection{};
  for (int i = 0; i < criteria::kCriterionCount; ++i) {
    char c = text[static_cast<size_t>(i)];
    if (c < '0' || c > '9') return std::nullopt;
    auto slot = static_cast<uint8_t>(c - '0');
    // A digit can still exceed its criterion: with five choices offered, 0 to 4 pass and 5 is
    // refused.
    if (slot >= criteria::OfferedChoices(static_cast<criteria::CriterionId>(i)))
      return std::nullopt;
    selection[static_cast<size_t>(i)] = slot;
  }
  return selection;
}

}  // namespace tessavar::selection
