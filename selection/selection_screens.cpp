#include "selection/selection_screens.h"

#include "platform/keys.h"
#include "screen/bars.h"
#include "screen/help.h"
#include "screen/windows.h"
#include "selection/criteria_screen.h"
#include "selection/search.h"

namespace tessavar::selection {
namespace {

namespace key = platform::key;

constexpr screen::KeyBar kSelectionKeyBar = screen::KeyBar::Selection;

void DrawCriteriaScreen(screen::Screen& s, const CriteriaSelection& selection,
                        const CriteriaScreenLayout& layout) {
  s.FullWindow();
  screen::ClearWindow(s, platform::TextColour::Black);
  screen::DrawHeader(s);
  screen::ShowStatusText(s, layout.statusText);
  screen::ShowKeyBar(s, kSelectionKeyBar);
  screen::DrawMenuFrame(s, layout.frame, layout.title);
  for (const CriteriaRow& row : layout.rows) {
    s.Colours(s.scheme.MenuItemColour, s.scheme.MenuBackground);
    s.WriteAt(kLabelColumn, row.row, row.label);
    s.Colours(s.scheme.MenuValueColour, s.scheme.MenuBackground);
    s.WriteAt(kValueColumn, row.row,
              row.row == layout.supplyRow() ? SupplyLineText(selection)
                                            : ChosenText(selection, row.criterion));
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

// The key loop of either criteria screen. goToCustomer is null for the
// customer screen, which has no C key.
void RunCriteriaScreen(screen::Screen& s, database::Database& db, CriteriaSelection& selection,
                       const CriteriaScreenLayout& layout, bool* goToCustomer,
                       bool& exitRequested) {
  DrawCriteriaScreen(s, selection, layout);
  size_t current = 0;
  if (goToCustomer) *goToCustomer = false;
  bool leave = false;
  auto& kb = s.keyboard();
  const size_t rowCount = layout.rows.size();

  while (!leave && !exitRequested) {
    int row = layout.rows[current].row;
    PaintRow(s, row, screen::BarState::Highlighted);
    uint8_t code;
    do {
      code = kb.ReadKey();
    } while (!AcceptedPlainKey(code, layout));

    switch (code) {
      case key::kEnter: {
        PaintRow(s, row, screen::BarState::Normal);
        bool end = ParameterMenu(s, selection, row, layout, exitRequested);
        PaintRow(s, row, screen::BarState::Highlighted);
        screen::ShowStatusText(s, layout.statusText);
        screen::ShowKeyBar(s, kSelectionKeyBar);
        if (end) leave = true;
        break;
      }
      case key::kEsc:
        leave = true;
        break;
      case 'C':
      case 'c':
        if (goToCustomer) *goToCustomer = true;
        leave = true;
        break;
      case 'R':
      case 'r':
        ResetSelection(selection);
        leave = true;
        break;
      default:  // an extended key
        switch (kb.ReadKey()) {
          case key::kDown:
          case key::kRight:
          case key::kPgDn:
          case key::kF7:
            PaintRow(s, row, screen::BarState::Normal);
            current = (current + 1) % rowCount;
            break;
          case key::kUp:
          case key::kLeft:
          case key::kPgUp:
          case key::kF8:
            PaintRow(s, row, screen::BarState::Normal);
            current = (current + rowCount - 1) % rowCount;
            break;
          case key::kF1:
            screen::ShowHelp(s, layout.helpPage);
            break;
          case key::kF2:
            leave = true;
            break;
          case key::kF3:
            exitRequested = true;
            leave = true;
            break;
          case key::kF5:
            if (RunSelectionSearch(s, db, selection, layout.name, exitRequested)) leave = true;
            break;
          default:
            break;
        }
        break;
    }
  }
}

}  // namespace

void StandardSelectionScreen(screen::Screen& s, database::Database& db,
                             CriteriaSelection& selection, bool& goToCustomer,
                             bool& exitRequested) {
  RunCriteriaScreen(s, db, selection, StandardLayout(), &goToCustomer, exitRequested);
}

void CustomerSelectionScreen(screen::Screen& s, database::Database& db,
                             CriteriaSelection& selection, bool& exitRequested) {
  RunCriteriaScreen(s, db, selection, CustomerLayout(), nullptr, exitRequested);
}

}  // namespace tessavar::selection
