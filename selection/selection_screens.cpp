/*
 * Runs both criteria screens through one key loop, which differs only by the layout it is given
 * and by whether additions come with it. Each turn highlights the current row, waits for an
 * acceptable key and then opens a menu, moves the bar, searches or leaves. The selection and the
 * additions belong to the caller and are changed in place, so edits outlive the screen. Outcomes
 * of menus, entries and searches are passed up when they end the caller; otherwise the loop goes
 * on.
 */
#include "selection/selection_screens.h"

#include "platform/pc/keys.h"
#include "screen/bars.h"
#include "screen/cell_press.h"
#include "screen/help.h"
#include "screen/keyboard_cursor.h"
#include "screen/shared_keys.h"
#include "screen/windows.h"
#include "selection/application_form.h"
#include "selection/bound_entry.h"
#include "selection/criteria_screen.h"
#include "selection/search.h"

namespace tessavar::selection {
namespace {

namespace key = platform::key;

constexpr screen::KeyBar kSelectionKeyBar = screen::KeyBar::Selection;

// Paints the whole screen from the current state, so it serves both the first display and any
// change too wide for a single row. Own bounds reach the value texts only while the additions are
// shown; otherwise a null pointer leaves the chosen slots alone to decide.
void DrawCriteriaScreen(screen::Screen& s, database::Database& db,
                        const criteria::CriteriaSelection& selection,
                        const CriteriaScreenLayout& layout, const Additions* add) {
  s.FullWindow();
  screen::ClearWindow(s, platform::TextColour::Black);
  screen::DrawHeader(s);
  screen::ShowStatusText(s, layout.statusText);
  screen::ShowKeyBar(s, kSelectionKeyBar);
  screen::DrawMenuFrame(s, layout.frame, layout.title);
  const OwnBounds* own = add && add->shown ? &add->ownBounds : nullptr;
  for (const CriteriaRow& row : layout.rows) {
    s.Colours(s.scheme.menuItemColour, s.scheme.menuBackground);
    s.WriteAt(kLabelColumn, row.row, row.label);
    s.Colours(s.scheme.menuValueColour, s.scheme.menuBackground);
    s.WriteAt(kValueColumn, row.row, RowValueText(selection, own, layout, row));
  }
  if (add) ShowSelectionCount(s, db, selection, *add, layout);
}

void PaintRow(screen::Screen& s, int row, screen::BarState state) {
  screen::PaintBar(s, kRowBarColumn, row, kRowBarWidth, state, screen::BarScheme::Menu);
}

// Decides which key codes leave the reading loop. The key switch dereferences add for N, B and D
// without testing it, so this filter must keep refusing them when add is null.
bool AcceptedPlainKey(uint8_t code, const CriteriaScreenLayout& layout, const Additions* add) {
  switch (code) {
    case 'N':
    case 'n':
      return add != nullptr;
    case 'B':
    case 'b':
      return add != nullptr && add->shown;
    case 'D':
    case 'd':
      return add != nullptr && add->shown && add->deriveApplication &&
             layout.screen == criteria::CriteriaScreen::Customer;
    // Code 0 marks an extended key, such as F5, which is told apart later by its scan code.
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

// The key loop of either criteria screen; add is null on the classic ones.
screen::Outcome RunCriteriaScreen(screen::Screen& s, database::Database& db,
                                  criteria::CriteriaSelection& selection,
                                  const CriteriaScreenLayout& layout, Additions* add) {
  // The layout needs at least one row, since the first is read without a check.
  DrawCriteriaScreen(s, db, selection, layout, add);
  // An index into layout.rows, not a screen row; the screen row comes from the entry's own row
  // field.
  size_t current = 0;
  const int lastRow = static_cast<int>(layout.rows.size()) - 1;

  for (;;) {
    int row = layout.rows[current].row;
    PaintRow(s, row, screen::BarState::Highlighted);
    platform::KeyPress k;
    do {
      k = screen::ReadWholeKey(s);
    } while (!AcceptedPlainKey(k.code, layout, add));
    // A press on a criterion's row opens its choices, as Enter on it does.
    if (auto press = screen::PressedCellIn(s, k, layout.frame.Inner())) {
      for (size_t i = 0; i < layout.rows.size(); ++i) {
        if (layout.rows[i].row != press->row) continue;
        // The old bar is cleared before current moves, or two rows would stay highlighted. The key
        // then becomes Enter, so the switch below opens the menu for the pressed row.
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
        screen::Outcome menu = ParameterMenu(s, db, selection, row, layout, add);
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
        // The reset reaches the caller's selection through the reference, and own bounds go with
        // it, so neither narrows a later search.
        criteria::ResetSelection(selection);
        if (add) add->ownBounds = {};
        return screen::Outcome::Back;
      case 'B':
      case 'b': {
        PaintRow(s, row, screen::BarState::Normal);
        screen::Outcome entry = EnterOwnBound(s, db, selection, *add, layout, layout.rows[current]);
        // Only this row's value and the count can differ after the entry, so the screen is not
        // redrawn whole.
        WriteCriterionValue(s, selection, &add->ownBounds, layout, layout.rows[current]);
        ShowSelectionCount(s, db, selection, *add, layout);
        PaintRow(s, row, screen::BarState::Highlighted);
        screen::ShowStatusText(s, layout.statusText);
        screen::ShowKeyBar(s, kSelectionKeyBar);
        if (screen::EndsCaller(entry)) return entry;
        continue;
      }
      case 'D':
      case 'd': {
        ApplicationEntry entry = EnterApplication(s, selection, *add);
        if (screen::EndsCaller(entry.end)) return entry.end;
        // The redraw comes before the help lines, because clearing the window afterwards would
        // wipe the page just shown.
        DrawCriteriaScreen(s, db, selection, layout, add);
        if (!entry.page.empty()) screen::ShowHelpLines(s, entry.page);
        continue;
      }
      case 'N':
      case 'n':
        add->shown = !add->shown;
        // Hiding the additions drops the bounds too, so showing them again starts with none.
        if (!add->shown) add->ownBounds = {};
        DrawCriteriaScreen(s, db, selection, layout, add);
        continue;
      default:  // an extended key
        break;
    }
    if (screen::Step step = screen::StepOf(k); step != screen::Step::None) {
      // Only the old row is repainted here; the top of the loop highlights the new one. With eight
      // rows, current stays within 0 to 7.
      PaintRow(s, row, screen::BarState::Normal);
      current = static_cast<size_t>(screen::Stepped(static_cast<int>(current), 0, lastRow, step));
    } else if (auto end = screen::SharedKey(
                   s, k,
                   add && add->shown ? screen::HelpTopic::SelectionCounts : layout.helpPage)) {
      return *end;
    } else if (k.scan == key::kF5) {
      const bool shown = add && add->shown;
      // While the additions are hidden or absent, all three pointers are null and the search runs
      // on the chosen slots alone. An unset finder is also passed as null, so the search need not
      // test for an empty one.
      screen::Outcome search =
          RunSelectionSearch(s, db, selection, layout.name, shown ? &add->ownBounds : nullptr,
                             shown && add->findNearMisses ? &add->findNearMisses : nullptr,
                             shown && add->alternativesOf ? &add->alternativesOf : nullptr);
      // After Back the search has restored this screen, so the loop carries on without drawing it
      // again.
      if (screen::EndsCaller(search)) return search;
    }
  }
}

}  // namespace

// With no additions, N, B and D are ignored and no count is drawn.
screen::Outcome StandardSelectionScreen(screen::Screen& s, database::Database& db,
                                        criteria::CriteriaSelection& selection) {
  return RunCriteriaScreen(s, db, selection, StandardLayout(), nullptr);
}

screen::Outcome CustomerSelectionScreen(screen::Screen& s, database::Database& db,
                                        criteria::CriteriaSelection& selection) {
  return RunCriteriaScreen(s, db, selection, CustomerLayout(), nullptr);
}

// The additions keep their state between visits: if they were left shown, the first drawing
// already uses their bounds.
screen::Outcome StandardSelectionScreen(screen::Screen& s, database::Database& db,
                                        criteria::CriteriaSelection& selection, Additions& add) {
  return RunCriteriaScreen(s, db, selection, StandardLayout(), &add);
}

screen::Outcome CustomerSelectionScreen(screen::Screen& s, database::Database& db,
                                        criteria::CriteriaSelection& selection, Additions& add) {
  return RunCriteriaScreen(s, db, selection, CustomerLayout(), &add);
}

}  // namespace tessavar::selection
