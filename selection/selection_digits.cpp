#include "selection/selection_digits.h"

namespace tessavar::selection {

using criteria::CriteriaSelection;
using criteria::CriterionId;
using criteria::kCriterionCount;
using criteria::OfferedChoices;

std::string SelectionDigits(const CriteriaSelection& selection) {
  std::string text;
  for (uint8_t slot : selection) text += static_cast<char>('0' + slot % 10);
  return text;
}

std::optional<CriteriaSelection> SelectionOfDigits(std::string_view text) {
  if (text.size() != kCriterionCount) return std::nullopt;
  CriteriaSelection selection{};
  for (int i = 0; i < kCriterionCount; ++i) {
    char c = text[static_cast<size_t>(i)];
    if (c < '0' || c > '9') return std::nullopt;
    auto slot = static_cast<uint8_t>(c - '0');
    if (slot >= OfferedChoices(static_cast<CriterionId>(i))) return std::nullopt;
    selection[static_cast<size_t>(i)] = slot;
  }
  return selection;
}

}  // namespace tessavar::selection
