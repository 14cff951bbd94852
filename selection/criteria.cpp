/*
 * Keeps the choices of every criterion in one constant table and answers lookups by criterion and
 * slot. A selection stores just a slot number per criterion, so the texts and intervals are always
 * fetched from here. Slot 0 is ANY throughout, which lets a reset be a plain fill with zeros.
 */
#include "selection/criteria.h"

namespace tessavar::selection {
namespace {

// Texts are code page 437: "\xF3" is the less-or-equal sign, "\xF2" the
// greater-or-equal sign, "\xE6" the micro sign, "\xF8" the degree sign and
// "\xAB" the one-half sign.
constexpr double kTop = 200000;  // upper bound of every "at least" choice
// An "Up to" choice asks for a maximum supply of at least its figure: "Up to 10 V" is the interval
// 10 to 999.
constexpr double kVccTop = 999;  // upper bound of the "Up to" supply choices
// The zeros are no range. SINGLE and DUAL carry them too, so these choices differ by slot and
// text, not by their numbers.
constexpr CriterionChoice kAny{"ANY", 0, 0};
// Fills the slots a criterion does not use and answers for slots out of range.
constexpr CriterionChoice kEmpty{};

constexpr CriteriaTables kTables = {{
    {"Supply Type", 3, {{kAny, {"SINGLE", 0, 0}, {"DUAL", 0, 0}, kEmpty, kEmpty, kEmpty}}},
    {"VCCMin  (V)",
     5,
     {{kAny,
       {"Down to 2 V", 0, 2},
       {"Down to 3 V", 0, 3},
       {"Down to 4 V", 0, 4},
       {"Down to 5 V", 0, 5},
       kEmpty}}},
    {"VCCMax  (V)",
     6,
     {{kAny,
       {"Up to 5 V", 5, kVccTop},
       {"Up to 10 V", 10, kVccTop},
       {"Up to 15 V", 15, kVccTop},
       {"Up to 20 V", 20, kVccTop},
       {"Up to 25 V", 25, kVccTop}}}},
    {"VIO  (\xE6V)",
     5,
     {{kAny,
       {"\xF3 500", 0, 500},
       {"\xF3 1500", 0, 1500},
       {"\xF3 3000", 0, 3000},
       {"\xF3 6000", 0, 6000},
       kEmpty}}},
    {"IIB  (nA)",
     5,
     {{kAny,
       {"\xF3 0.001", 0, 0.001},
       {"\xF3 0.2", 0, 0.2},
       {"\xF3 20", 0, 20},
       {"\xF3 50", 0, 50},
       kEmpty}}},
    {"AVD  (V/mV)",
     6,
     {{kAny,
       {"\xF2 350", 350, kTop},
       {"\xF2 50", 50, kTop},
       {"\xF2 25", 25, kTop},
       {"\xF2 10", 10, kTop},
       {"\xF2 1", 1, kTop}}}},
    {"Slew Rate  (V/\xE6s)",
     6,
     {{kAny,
       {"\xF2 7", 7, kTop},
       {"\xF2 2.5", 2.5, kTop},
       {"\xF2 0.8", 0.8, kTop},
       {"\xF2 0.3", 0.3, kTop},
       {"\xF2 0.01", 0.01, kTop}}}},
    {"Band Width  (Mhz)",
     6,
     {{kAny,
       {"\xF2 3", 3, kTop},
       {"1.8 to 3", 1.8, 3},
       {"1 to 1.8", 1, 1.8},
       {"0.55 to 1", 0.55, 1},
       {"\xF3 0.55", 0, 0.55}}}},
    {"Alpha VIO  (\xE6V/\xF8)",
     5,
     {{kAny,
       {"\xF3 0.6", 0, 0.6},
       {"\xF3 1.7", 0, 1.7},
       {"\xF3 2.1", 0, 2.1},
       {"\xF3 9", 0, 9},
       kEmpty}}},
    {"IIO   (nA)",
     6,
     {{kAny,
       {"\xF3 0.001", 0, 0.001},
       {"0.001 to 0.02", 0.001, 0.02},
       {"0.02 to 0.1", 0.02, 0.1},
       {"0.1 to 2", 0.1, 2},
       {"\xF2 2", 2, kTop}}}},
    {"VICR  (V)",
     6,
     {{kAny,
       {"\xF3 3.5", 0, 3.5},
       {"3.5 to 4", 3.5, 4},
       {"4 to 9", 4, 9},
       {"9 to 12", 9, 12},
       {"\xF2 12", 12, kTop}}}},
    {"CMRR   (dB)",
     5,
     {{kAny,
       {"\xF2 80", 80, kTop},
       {"70 to 80", 70, 80},
       {"65 to 70", 65, 70},
       {"\xF3 65", 0, 65},
       kEmpty}}},
    {"IOS   (mA)",
     6,
     {{kAny,
       {"\xF2 40", 40, kTop},
       {"20 to 40", 20, 40},
       {"15 to 20", 15, 20},
       {"6 to 15", 6, 15},
       {"\xF3 6", 0, 6}}}},
    {"ICC   (mA)",
     5,
     {{kAny,
       {"\xF3 0.25", 0, 0.25},
       {"\xF3 0.3", 0, 0.3},
       {"\xF3 1.5", 0, 1.5},
       {"\xF3 2.5", 0, 2.5},
       kEmpty}}},
    {"Vn 10Hz (nV/Hz-\xAB)",
     5,
     {{kAny,
       {"\xF3 21", 0, 21},
       {"\xF3 47", 0, 47},
       {"\xF3 60", 0, 60},
       {"\xF3 75", 0, 75},
       kEmpty}}},
    {"Vn 10KHz (nV/Hz-\xAB)",
     5,
     {{kAny,
       {"\xF3 18", 0, 18},
       {"\xF3 25", 0, 25},
       {"\xF3 32", 0, 32},
       {"\xF3 43", 0, 43},
       kEmpty}}},
}};

}  // namespace

const CriteriaTables& Criteria() {
  return kTables;
}

const ChoiceTable& TableOf(CriterionId criterion) {
  // The criterion's value is used directly as the index, so it must be one the table has.
  return kTables[criterion];
}

const CriterionChoice& Choice(CriterionId criterion, uint8_t slot) {
  // A slot beyond the array gives the same empty choice as an unused slot within it, so callers
  // handle both alike.
  if (slot >= kChoiceSlots) return kEmpty;
  return kTables[criterion].slots[slot];
}

void ResetSelection(CriteriaSelection& selection) {
  selection.fill(0);
}

std::string_view ChosenText(const CriteriaSelection& selection, CriterionId criterion) {
  return Choice(criterion, selection[criterion]).text;
}

std::string SupplyLineText(const CriteriaSelection& selection) {
  // Slots 2, 2 and 3 give "DUAL, Down to 3 V, Up to 15 V"; after a reset the line is "ANY, ANY,
  // ANY".
  std::string line(ChosenText(selection, CritSupply));
  line += ", ";
  line += ChosenText(selection, CritVccMin);
  line += ", ";
  line += ChosenText(selection, CritVccMax);
  return line;
}

}  // namespace tessavar::selection
