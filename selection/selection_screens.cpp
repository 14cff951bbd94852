#include "selection/selection_screens.h"

#include "platform/keys.h"
#include "screen/bars.h"
#include "screen/cell_press.h"
#include "screen/keyboard_cursor.h"
#include "screen/shared_keys.h"
#include "screen/windows.h"
#include "selection/criteria_screen.h"
#include "selection/search.h"

namespace tessavar::selection {
namespace {

namespace key = platform::key;

constexpr screen::KeyBar kSelectionKeyBar = screen::KeyBar::Selection;

void DrawCriteriaScreen(screen::Screen& s, const criteria::CriteriaSelection& selection,
                        const CriteriaScreenLayout& layout) {
  s.FullWindow();
  screen::ClearWindow(s, platform::TextColour::Black);
  screen::DrawHeader(s);
  screen::ShowStatusText(s, layout.statusText);
  screen::ShowKeyBar(s, kSelectionKeyBar);
  screen::DrawMenuFrame(s, layout.frame, layout.title);
  for (const CriteriaRow& row : layout.rows) {
    s.Colours(s.scheme.menuItemColour, s.scheme.menuBackground);
    s.WriteAt(kLabelColumn, row.row, row.label);
    s.Colours(s.scheme.menuValueColour, s.scheme.menuBackground);
    s.WriteAt(kValueColumn, row.row,
              row.row == layout.supplyRow() ? criteria::SupplyLineText(selection)
                                            : criteria::ChosenText(selection, row.criterion));
  }
}

void PaintRow(screen::Screen& s, int row, screen::BarState state) {
  screen::PaintBar(s, kRowBarColumn, row, kRowBarWidth, state, screen::BarScheme::Menu);
}

bool AcceptedPlainKey(uint8_t code, const CriteriaScreenLayout& layout) {
  switch (code) {
    case 0:
    case key::kEnter:
    case key::kEsc:
    case 'R':
    case 'r':
      return true;
    case 'C':
    case 'c':
      return layout.acceptsCustomerKey;
    default:
      return false;
  }
}

// The key loop of either criteria screen.
screen::Outcome RunCriteriaScreen(screen::Screen& s, database::Database& db,
                                  criteria::CriteriaSelection& selection,
                                  const CriteriaScreenLayout& layout) {
  DrawCriteriaScreen(s, selection, layout);
  size_t current = 0;
  const int lastRow = static_cast<int>(layout.rows.size()) - 1;

  for (;;) {
    int row = layout.rows[current].row;
    PaintRow(s, row, screen::BarState::Highlighted);
    platform::KeyPress k;
    do {
      k = screen::ReadWholeKey(s);
    } while (!AcceptedPlainKey(k.code, layout));
    // A press on a criterion's row opens its choices, as Enter on it does.
    if (auto press = screen::PressedCellIn(s, k, layout.frame.Inner())) {
      for (size_t i = 0; i < layout.rows.size(); ++i) {
        if (layout.rows[i].row != press->row) continue;
        PaintRow(s, row, screen::BarState::Normal);
        current = i;
        row = layout.rows[i].row;
        PaintRow(s, row, screen::BarState::Highlighted);
        k = platform::KeyPress::Plain(key::kEnter);
      }
    }

    switch (k.code) {
      case key::kEnter: {
        PaintRow(s, row, screen::BarState::Normal);
        screen::Outcome menu = ParameterMenu(s, selection, row, layout);
        PaintRow(s, row, screen::BarState::Highlighted);
        screen::ShowStatusText(s, layout.statusText);
        screen::ShowKeyBar(s, kSelectionKeyBar);
        if (screen::EndsCaller(menu)) return menu;
        continue;
      }
      case key::kEsc:
        return screen::Outcome::Back;
      case 'C':
      case 'c':
        return screen::Outcome::Customer;
      case 'R':
      case 'r':
        criteria::ResetSelection(selection);
        return screen::Outcome::Back;
      default:  // an extended key
        break;
    }
    if (screen::Step step = screen::StepOf(k); step != screen::Step::None) {
      PaintRow(s, row, screen::BarState::Normal);
      current = static_cast<size_t>(screen::Stepped(static_cast<int>(current), 0, lastRow, step));
    } else if (auto end = screen::SharedKey(s, k, layout.helpPage)) {
      return *end;
    } else if (k.scan == key::kF5) {
      screen::Outcome search = RunSelectionSearch(s, db, selection, layout.name);
      if (screen::EndsCaller(search)) return search;
    }
  }
}

}  // namespace

screen::Outcome StandardSelectionScreen(screen::Screen& s, database::Database& db,
                                        criteria::CriteriaSelection& selection) {
  return RunCriteriaScreen(s, db, selection, StandardLayout());
}

screen::Outcome CustomerSelectionScreen(screen::Screen& s, database::Database& db,
                                        criteria::CriteriaSelection& selection) {
  return RunCriteriaScreen(s, db, selection, CustomerLayout());
}

}  // namespace tessavar::selection
