/*
 * Checks the criteria's choice tables against what their own texts spell and against fixed counts
 * and titles, then checks how a selection is shown and reset. SpelledInterval and Number work the
 * bounds out again from a choice's text, so the numbers stored in a table are compared with a
 * second source. A selection is used as one slot number per criterion, and slot 0 reads as "ANY"
 * throughout.
 */
#include "criteria/criteria.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <string>

namespace tessavar::criteria {
namespace {

// Parses the whole text or fails the test: from_chars skips no leading blank, and the check on end
// refuses anything left over, so "3 V" would fail. The failure doesn't stop the run; -1 comes back
// when nothing could be parsed.
double Number(std::string_view text) {
  double value = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
  return value;
}

// The interval that a choice's text spells, by the rule the lists follow:
// "\xF3 x" is [0, x], "\xF2 x" is [x, 200000], "a to b" is [a, b], "Down to
// x V" is [0, x], "Up to x V" is [x, 999].
std::pair<double, double> SpelledInterval(std::string_view text) {
  if (text.starts_with("\xF3 ")) return {0, Number(text.substr(2))};
  if (text.starts_with("\xF2 ")) return {Number(text.substr(2)), 200000};
  // This form and the next must be tried before the search for " to ", which they contain too. In
  // "Down to 3 V" the 8 leading and 2 trailing characters are dropped, 11 - 10 = 1, leaving "3".
  if (text.starts_with("Down to ") && text.ends_with(" V"))
    return {0, Number(text.substr(8, text.size() - 10))};
  if (text.starts_with("Up to ") && text.ends_with(" V"))
    return {Number(text.substr(6, text.size() - 8)), 999};
  size_t to = text.find(" to ");
  if (to != std::string_view::npos)
    return {Number(text.substr(0, to)), Number(text.substr(to + 4))};
  ADD_FAILURE() << "no rule for \"" << text << "\"";
  return {0, 0};
}

TEST(CriteriaTables, EveryBoundIsTheOneItsTextSpells) {
  // Starts after the supply type, whose texts "SINGLE" and "DUAL" spell no interval; the slots
  // start at 1 because "ANY" has none either.
  for (int c = CritVccMin; c < kCriterionCount; ++c) {
    const ChoiceTable& table = TableOf(static_cast<CriterionId>(c));
    for (int slot = 1; slot < table.offered; ++slot) {
      const CriterionChoice& choice = table.slots[slot];
      auto [low, high] = SpelledInterval(choice.text);
      EXPECT_EQ(choice.low, low) << c << " " << slot << " " << choice.text;
      EXPECT_EQ(choice.high, high) << c << " " << slot << " " << choice.text;
      EXPECT_LE(choice.text.size(), 13u);
    }
  }
}

TEST(CriteriaTables, SlotZeroIsAnyAndUnofferedSlotsAreEmpty) {
  // The counts include slot 0, so the supply type's 3 stands for "ANY", "SINGLE" and "DUAL".
  const uint8_t offered[kCriterionCount] = {3, 5, 6, 5, 5, 6, 6, 6, 5, 6, 6, 5, 6, 5, 5, 5};
  int slots = 0;
  for (int c = 0; c < kCriterionCount; ++c) {
    auto criterion = static_cast<CriterionId>(c);
    const ChoiceTable& table = TableOf(criterion);
    EXPECT_EQ(OfferedChoices(criterion), offered[c]) << c;
    EXPECT_EQ(table.slots[0].text, "ANY");
    EXPECT_EQ(table.slots[0].low, 0);
    EXPECT_EQ(table.slots[0].high, 0);
    for (int slot = 0; slot < kChoiceSlots; ++slot, ++slots) {
      const CriterionChoice& choice = table.slots[slot];
      EXPECT_EQ(slot < offered[c], !choice.text.empty()) << c << " " << slot;
      if (slot >= offered[c]) {
        EXPECT_EQ(choice.low + choice.high, 0) << c << " " << slot;
      }
    }
    EXPECT_LE(table.menuTitle.size(), 20u);
  }
  // Counted over offered and unoffered slots alike: 16 criteria of 6 slots each.
  EXPECT_EQ(slots, 96);
  EXPECT_EQ(TableOf(CritSupply).slots[1].text, "SINGLE");
  EXPECT_EQ(TableOf(CritSupply).slots[2].text, "DUAL");
  // A slot number beyond the table reads as an empty slot.
  EXPECT_EQ(Choice(CritVio, 6).text, "");
  EXPECT_EQ(Choice(CritVio, 255).high, 0);
}

TEST(CriteriaTables, MenuTitlesInCriterionOrder) {
  const std::string_view titles[kCriterionCount] = {
      "Supply Type",          "VCCMin  (V)",       "VCCMax  (V)",
      "VIO  (\xE6V)",         "IIB  (nA)",         "AVD  (V/mV)",
      "Slew Rate  (V/\xE6s)", "Band Width  (Mhz)", "Alpha VIO  (\xE6V/\xF8)",
      "IIO   (nA)",           "VICR  (V)",         "CMRR   (dB)",
      "IOS   (mA)",           "ICC   (mA)",        "Vn 10Hz (nV/Hz-\xAB)",
      "Vn 10KHz (nV/Hz-\xAB)"};
  for (int c = 0; c < kCriterionCount; ++c)
    EXPECT_EQ(TableOf(static_cast<CriterionId>(c)).menuTitle, titles[c]) << c;
}

TEST(CriteriaSelection, SupplyLineTextJoinsTheThreeSupplyChoices) {
  CriteriaSelection selection{};
  EXPECT_EQ(SupplyLineText(selection), "ANY, ANY, ANY");
  selection[CritSupply] = 1;
  selection[CritVccMin] = 2;
  selection[CritVccMax] = 3;
  EXPECT_EQ(SupplyLineText(selection), "SINGLE, Down to 3 V, Up to 15 V");
  // The longest line: 31 characters.
  size_t longest = 0;
  // Tries all 3 * 5 * 6 = 90 combinations of offered slots, so these limits must follow the counts
  // of the three criteria. The longest is reached by "SINGLE, Down to 3 V, Up to 15 V": 6 + 2 + 11
  // + 2 + 10 = 31.
  for (uint8_t a = 0; a < 3; ++a)
    for (uint8_t b = 0; b < 5; ++b)
      for (uint8_t c = 0; c < 6; ++c) {
        selection[CritSupply] = a;
        selection[CritVccMin] = b;
        selection[CritVccMax] = c;
        longest = std::max(longest, SupplyLineText(selection).size());
      }
  EXPECT_EQ(longest, 31u);
}

TEST(CriteriaSelection, ResetSetsEveryCriterionToAny) {
  CriteriaSelection selection;
  // Gives each criterion a slot from 1 to 4, never 0, so that one the reset passed over would
  // show.
  for (int c = 0; c < kCriterionCount; ++c) selection[c] = static_cast<uint8_t>(1 + c % 4);
  ResetSelection(selection);
  for (int c = 0; c < kCriterionCount; ++c) {
    EXPECT_EQ(selection[c], 0);
    EXPECT_EQ(ChosenText(selection, static_cast<CriterionId>(c)), "ANY");
  }
  // One byte per criterion.
  static_assert(sizeof(CriteriaSelection) == kCriterionCount);
}

}  // namespace
}  // namespace tessavar::criteria
