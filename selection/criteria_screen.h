#pragma once
// What the two criteria screens share: their row layouts, the value field of
// a row, and the pop-up list of choices (the parameter menu).
#include <cstdint>
#include <span>
#include <string_view>

#include "criteria/criteria.h"
#include "screen/bars.h"
#include "screen/help.h"
#include "screen/outcome.h"
#include "screen/rect.h"
#include "screen/screen.h"

namespace tessavar::selection {

// Labels start in column 3, values in column 24; the row's bar covers
// columns 2 to 23.
inline constexpr int kLabelColumn = 3;
inline constexpr int kValueColumn = 24;
inline constexpr int kRowBarColumn = 2;
inline constexpr int kRowBarWidth = 22;

struct CriteriaRow {
  uint8_t row;
  std::string_view label;
  // The criterion the row's label stands for; the menu goes on to those
  // that share its row (on the supply row: CritVccMin, then CritVccMax).
  criteria::CriterionId criterion;
};

struct CriteriaScreenLayout {
  std::string_view name;            // "STANDARD" or "CUSTOMER": the F4 entry of the menu key bar
  criteria::CriteriaScreen screen;  // which of the criterion rows' places it reads
  std::string_view title;           // on the menu frame
  screen::Rect frame;
  screen::StatusMessage statusText;
  screen::HelpTopic helpPage;
  bool acceptsCustomerKey;            // C and c switch to the customer screen
  std::span<const CriteriaRow> rows;  // in screen order; the first is the supply row

  uint8_t supplyRow() const { return rows.front().row; }
};

const CriteriaScreenLayout& StandardLayout();
const CriteriaScreenLayout& CustomerLayout();

// The choices of the criterion on the given screen row. Enter records the
// choice under the bar and shows it on the calling screen; Esc on the supply
// row goes on to the next supply criterion, any other Esc and F4 close the
// menu (Back). F2 and F3 end the calling screen too (MainMenu, Exit).
screen::Outcome ParameterMenu(screen::Screen& s, criteria::CriteriaSelection& selection, int row,
                              const CriteriaScreenLayout& layout);

}  // namespace tessavar::selection
