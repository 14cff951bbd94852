#include "selection/criteria_screen.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/pc/keys.h"
#include "screen/bars.h"
#include "screen/cell_press.h"
#include "screen/keyboard_cursor.h"
#include "screen/shared_keys.h"
#include "screen/windows.h"
#include "selection/live_counts.h"

namespace tessavar::selection {
namespace {

namespace key = platform::key;

// The pop-up list: panel (42, 10)-(76, 18), choices in column 50 from row 12,
// the bar over the panel's inside, columns 43 to 75; a choice's count ends
// in column 74.
constexpr int kCountRight = 74;
constexpr int kChoiceColumn = 50;
constexpr int kFirstChoiceRow = 12;
constexpr int kChoiceBarColumn = kChoicePanel.Inner().left;
constexpr int kChoiceBarWidth = kChoicePanel.Inner().Width();

// The value field cleared before a new value is written: on the supply row
// to column 79, on the others to column 41, left of the open panel.
constexpr int kSupplyValueRight = 79;
constexpr int kValueRight = 41;

// The rows of a screen, in screen order: one per criterion that carries a
// label there (the criteria that share its row follow it in the menu).
template <criteria::CriteriaScreen kScreen>
constexpr auto RowsOf() {
  constexpr auto labelled = [](const criteria::CriterionRow& c) {
    return c.PlaceOn(kScreen).row != 0 && !c.PlaceOn(kScreen).label.empty();
  };
  constexpr size_t kCount =
      std::count_if(criteria::Criteria().begin(), criteria::Criteria().end(), labelled);
  std::array<CriteriaRow, kCount> rows{};
  size_t n = 0;
  for (const criteria::CriterionRow& c : criteria::Criteria())
    if (labelled(c)) rows[n++] = {c.PlaceOn(kScreen).row, c.PlaceOn(kScreen).label, c.id};
  std::sort(rows.begin(), rows.end(),
            [](const CriteriaRow& x, const CriteriaRow& y) { return x.row < y.row; });
  return rows;
}
constexpr auto kStandardRows = RowsOf<criteria::CriteriaScreen::Standard>();
constexpr auto kCustomerRows = RowsOf<criteria::CriteriaScreen::Customer>();

// The criterion after this one on its screen row, if one shares the row.
std::optional<criteria::CriterionId> NextOnRow(criteria::CriterionId criterion,
                                               criteria::CriteriaScreen screen) {
  uint8_t row = criteria::RowOf(criterion).PlaceOn(screen).row;
  for (int c = criterion + 1; c < criteria::kCriterionCount; ++c)
    if (criteria::Criteria()[c].PlaceOn(screen).row == row) return criteria::Criteria()[c].id;
  return std::nullopt;
}

// The menu frame spans the screen from row 7 down to the row under the last
// criterion.
constexpr CriteriaScreenLayout kStandardLayout{
    .name = "STANDARD",
    .screen = criteria::CriteriaScreen::Standard,
    .title = "STANDARD SELECTION",
    .frame = {.left = 1, .top = 7, .right = 80, .bottom = 21},
    .statusText = screen::StatusMessage::StandardSelection,
    .helpPage = screen::HelpTopic::StandardSelection,
    .acceptsCustomerKey = true,
    .rows = kStandardRows};
constexpr CriteriaScreenLayout kCustomerLayout{
    .name = "CUSTOMER",
    .screen = criteria::CriteriaScreen::Customer,
    .title = "CUSTOMER SELECTION",
    .frame = {.left = 1, .top = 7, .right = 80, .bottom = 22},
    .statusText = screen::StatusMessage::CustomerSelection,
    .helpPage = screen::HelpTopic::CustomerSelection,
    .acceptsCustomerKey = false,
    .rows = kCustomerRows};

using ChoiceCountList = std::array<int, criteria::kChoiceSlots>;

// A choice's text, and its count right-aligned when there are counts; a
// choice that keeps no device is dim.
void WriteChoice(screen::Screen& s, criteria::CriterionId criterion, int slot,
                 const ChoiceCountList* counts) {
  bool dim = counts && (*counts)[slot] == 0;
  s.Colours(dim ? s.scheme.panelDimColour : s.scheme.panelItemColour, s.scheme.panelBackground);
  int row = kFirstChoiceRow + slot;
  s.WriteAt(kChoiceColumn, row, criteria::Choice(criterion, slot).text);
  if (!counts) return;
  std::string count = std::to_string((*counts)[slot]);
  s.WriteAt(kCountRight + 1 - static_cast<int>(count.size()), row, count);
}

// The panel with the criterion's title and its offered choices.
void DrawChoicePanel(screen::Screen& s, criteria::CriterionId criterion,
                     const ChoiceCountList* counts) {
  const criteria::ChoiceTable& table = criteria::TableOf(criterion);
  screen::DrawPanelFrame(s, kChoicePanel, table.menuTitle);
  for (int slot = 0; slot < table.offered; ++slot) WriteChoice(s, criterion, slot, counts);
}

// The bar of a choice; a dim choice is dim again when the bar leaves it.
void PaintChoice(screen::Screen& s, criteria::CriterionId criterion, int item,
                 screen::BarState state, const ChoiceCountList* counts) {
  screen::PaintBar(s, kChoiceBarColumn, item, kChoiceBarWidth, state, screen::BarScheme::Panel);
  if (state == screen::BarState::Normal && counts && (*counts)[item - kFirstChoiceRow] == 0)
    WriteChoice(s, criterion, item - kFirstChoiceRow, counts);
}

}  // namespace

std::string RowValueText(const criteria::CriteriaSelection& selection, const OwnBounds* own,
                         const CriteriaScreenLayout& layout, const CriteriaRow& row) {
  if (!own) {
    if (row.row == layout.supplyRow()) return criteria::SupplyLineText(selection);
    return std::string(criteria::ChosenText(selection, row.criterion));
  }
  auto text = [&](criteria::CriterionId c) {
    return (*own)[c] ? (*own)[c]->text : std::string(criteria::ChosenText(selection, c));
  };
  // Own bounds may be longer than any choice: the text stays in its field.
  if (row.row == layout.supplyRow())
    return criteria::SupplyLineText(text(criteria::CritSupply), text(criteria::CritVccMin),
                                    text(criteria::CritVccMax))
        .substr(0, kSupplyValueRight - kValueColumn + 1);
  return text(row.criterion).substr(0, kValueRight - kValueColumn + 1);
}

// The field is cleared to the menu background: on the supply row to column
// 79, on the others to column 41, left of the open panel.
void WriteCriterionValue(screen::Screen& s, const criteria::CriteriaSelection& selection,
                         const OwnBounds* own, const CriteriaScreenLayout& layout,
                         const CriteriaRow& row) {
  bool supply = row.row == layout.supplyRow();
  screen::ClearBox(s,
                   {.left = kValueColumn,
                    .top = row.row,
                    .right = supply ? kSupplyValueRight : kValueRight,
                    .bottom = row.row},
                   s.scheme.menuBackground);
  s.Colours(s.scheme.menuValueColour, s.scheme.menuBackground);
  s.WriteAt(kValueColumn, row.row, RowValueText(selection, own, layout, row));
}

void ShowSelectionCount(screen::Screen& s, database::Database& db,
                        const criteria::CriteriaSelection& selection, const Additions& add,
                        const CriteriaScreenLayout& layout) {
  if (!add.shown) return;
  // The edge right of the title is drawn again first, then the count over it.
  constexpr int kRightOfTitle = 52;
  const int right = layout.frame.right - 2;
  const int row = layout.frame.top;
  s.Colours(s.scheme.menuFrameColour, s.scheme.menuBackground);
  s.WriteAt(kRightOfTitle, row, std::string(right + 1 - kRightOfTitle, '\xCD'));
  int count = CountMatches(db, selection, add.ownBounds);
  std::string text = " " + std::to_string(count) + (count == 1 ? " DEVICE " : " DEVICES ");
  s.Colours(s.scheme.menuTitleColour, s.scheme.menuTitleBackground);
  s.WriteAt(right + 1 - static_cast<int>(text.size()), row, text);
}

const CriteriaScreenLayout& StandardLayout() {
  return kStandardLayout;
}

const CriteriaScreenLayout& CustomerLayout() {
  return kCustomerLayout;
}

screen::Outcome ParameterMenu(screen::Screen& s, database::Database& db,
                              criteria::CriteriaSelection& selection, int row,
                              const CriteriaScreenLayout& layout, Additions* add) {
  auto entry = std::find_if(layout.rows.begin(), layout.rows.end(),
                            [&](const CriteriaRow& r) { return r.row == row; });
  if (entry == layout.rows.end()) return screen::Outcome::Back;
  auto& t = s.text();

  screen::ShowMenuKeyBar(s, layout.name);
  t.TextBackground(platform::TextColour::Black);
  t.GotoXY(screen::kStatusRow.left, screen::kStatusRow.top);
  t.ClrEol();

  const bool shown = add && add->shown;
  const OwnBounds* own = shown ? &add->ownBounds : nullptr;
  criteria::CriterionId criterion = entry->criterion;
  ChoiceCountList counts{};
  auto open = [&] {
    if (shown) counts = ChoiceCounts(db, selection, add->ownBounds, criterion);
    DrawChoicePanel(s, criterion, shown ? &counts : nullptr);
  };
  open();
  int item = kFirstChoiceRow;
  std::optional<screen::Outcome> end;
  while (!end) {
    int lastItem = kFirstChoiceRow + criteria::OfferedChoices(criterion) - 1;
    screen::PaintBar(s, kChoiceBarColumn, item, kChoiceBarWidth, screen::BarState::Highlighted,
                     screen::BarScheme::Panel);
    platform::KeyPress k;
    do {
      k = screen::ReadWholeKey(s);
    } while (k.code != key::kEnter && k.code != key::kEsc && k.code != 0);
    // A press on a choice chooses it, as Enter on it does; a press outside
    // the panel closes it, as F4 does.
    if (auto press = screen::PressedCell(s, k)) {
      if (kChoicePanel.Inner().Contains(press->column, press->row) &&
          press->row >= kFirstChoiceRow && press->row <= lastItem) {
        PaintChoice(s, criterion, item, screen::BarState::Normal, shown ? &counts : nullptr);
        item = press->row;
        screen::PaintBar(s, kChoiceBarColumn, item, kChoiceBarWidth, screen::BarState::Highlighted,
                         screen::BarScheme::Panel);
        k = platform::KeyPress::Plain(key::kEnter);
      } else if (!kChoicePanel.Contains(press->column, press->row)) {
        k = platform::KeyPress::Extended(key::kF4);
      }
    }

    if (k.code == key::kEsc) {
      // On the supply row Esc walks through the criteria that share it; the
      // bar stays on its row, which every next list also offers.
      if (auto next = NextOnRow(criterion, layout.screen)) {
        criterion = *next;
        open();
      } else {
        end = screen::Outcome::Back;
      }
    } else if (k.code == key::kEnter) {
      selection[criterion] = static_cast<uint8_t>(item - kFirstChoiceRow);
      // A choice takes the place of an own bound.
      if (add) add->ownBounds[criterion].reset();
      WriteCriterionValue(s, selection, own, layout, *entry);
      if (add) ShowSelectionCount(s, db, selection, *add, layout);
    } else if (screen::Step step = screen::StepOf(k); step != screen::Step::None) {
      PaintChoice(s, criterion, item, screen::BarState::Normal, shown ? &counts : nullptr);
      item = screen::Stepped(item, kFirstChoiceRow, lastItem, step);
    } else if (k.scan == key::kF4) {
      end = screen::Outcome::Back;
    } else {
      end = screen::SharedKey(s, k, layout.helpPage);
    }
  }
  screen::ClearBox(s, kChoicePanel, s.scheme.menuBackground);
  return *end;
}

}  // namespace tessavar::selection
