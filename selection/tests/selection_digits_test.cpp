/*
 * Checks that a selection written as sixteen digits, one for each criterion in enumeration order,
 * reads back unchanged, and that a text of the wrong length, with a character that is no digit, or
 * with a slot that is not offered gives nullopt.
 */
#include "selection/selection_digits.h"

#include <gtest/gtest.h>

namespace tessavar::selection {
namespace {

using namespace criteria;

TEST(SelectionDigits, EverySlotOfferedGoesThereAndBack) {
  for (int c = 0; c < criteria::kCriterionCount; ++c) {
    auto criterion = static_cast<criteria::CriterionId>(c);
    for (uint8_t slot = 0; slot < criteria::OfferedChoices(criterion); ++slot) {
      criteria::CriteriaSelection selection{};
      selection[criterion] = slot;
      std::string digits = SelectionDigits(selection);
      ASSERT_EQ(digits.size(), 16u);
      EXPECT_EQ(digits[c], '0' + slot);
      EXPECT_EQ(SelectionOfDigits(digits), selection) << digits;
    }
  }
}

TEST(SelectionDigits, RefusesWhatNamesNoSelection) {
  criteria::CriteriaSelection any{};
  std::string beyond = SelectionDigits(any);
  // Slots count from 0, so the number of offered choices is itself the first slot not offered: VIO
  // offers 0 to 4, and this writes a 5.
  beyond[criteria::CritVio] = static_cast<char>('0' + criteria::OfferedChoices(criteria::CritVio));
  for (std::string_view text : {"", "000000000000000", "00000000000000000", "000000000000000x",
                                "-000000000000000", " 000000000000000"}) {
    EXPECT_EQ(SelectionOfDigits(text), std::nullopt) << text;
  }
  EXPECT_EQ(SelectionOfDigits(beyond), std::nullopt);
  EXPECT_EQ(SelectionOfDigits("0000000000000000"), any);
}

}  // namespace
}  // namespace tessavar::selection
