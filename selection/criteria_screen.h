#pragma once
// What the two criteria screens share: their row layouts, the value field of
// a row, and the pop-up list of choices (the parameter menu).
#include <cstdint>
#include <span>
#include <string_view>

#include "criteria/criteria.h"
#include "database/database.h"
#include "screen/bars.h"
#include "screen/help.h"
#include "screen/outcome.h"
#include "screen/rect.h"
#include "screen/screen.h"
#include "selection/additions.h"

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

// The row's value: its criterion's chosen text or own bound (on the supply
// row those of the three supply criteria). own is null on the classic
// screens.
std::string RowValueText(const criteria::CriteriaSelection& selection, const OwnBounds* own,
                         const CriteriaScreenLayout& layout, const CriteriaRow& row);
// Clears the row's value field and writes its value.
void WriteCriterionValue(screen::Screen& s, const criteria::CriteriaSelection& selection,
                         const OwnBounds* own, const CriteriaScreenLayout& layout,
                         const CriteriaRow& row);

// How many devices the selection keeps, at the right of the frame's top
// edge ("19 DEVICES"); nothing while the additions are not shown.
void ShowSelectionCount(screen::Screen& s, database::Database& db,
                        const criteria::CriteriaSelection& selection, const Additions& add,
                        const CriteriaScreenLayout& layout);

// The choices of the criterion on the given screen row. Enter records the
// choice under the bar and shows it on the calling screen; Esc on the supply
// row goes on to the next supply criterion, any other Esc and F4 close the
// menu (Back). F2 and F3 end the calling screen too (MainMenu, Exit). With
// the additions (add not null and shown) each choice shows how many devices
// the selection keeps with it, and the screen's count follows each choice.
screen::Outcome ParameterMenu(screen::Screen& s, database::Database& db,
                              criteria::CriteriaSelection& selection, int row,
                              const CriteriaScreenLayout& layout, Additions* add);

// The pop-up panel's place, shared by the list of choices and the entry of
// an own bound.
inline constexpr screen::Rect kChoicePanel{.left = 42, .top = 10, .right = 76, .bottom = 18};

}  // namespace tessavar::selection
