/*
 * Lets the user type one bound in the pop-up panel and shows at each edit how many devices it
 * would keep. Read turns the line into a criterion with its interval, or into a message. ShowCount
 * tries that reading on copies, and only ENTER writes it to the selection and the own bounds.
 * Every way out of the loop passes the code that clears the panel.
 */
#include "selection/bound_entry.h"

#include <optional>
#include <string>

#include "platform/pc/keys.h"
#include "platform/text/cp437.h"
#include "screen/bars.h"
#include "screen/help.h"
#include "screen/keyboard_cursor.h"
#include "screen/windows.h"
#include "selection/live_counts.h"

namespace tessavar::selection {
namespace {

namespace key = platform::key;

// Inside the panel: the prompt on row 12, the field on row 14 (columns 44
// to 74), the count on row 16.
constexpr int kPromptRow = 12;
constexpr screen::Rect kField{.left = 44, .top = 14, .right = 74, .bottom = 14};
constexpr int kCountRow = 16;
// Columns 44 to 74 are 31 cells, so the line ends at 30 characters.
constexpr size_t kLongest = static_cast<size_t>(kField.Width()) - 1;  // room for the cursor

constexpr std::string_view kHint =
    "Type a bound as tessavar find takes it (vio<=0.5mV, sr>=5). ENTER:keep  Esc:stop";

// The operator the criterion's choices use: at most, at least, or a range.
std::string_view OperatorOf(criteria::CriterionId criterion) {
  // The first choice after slot 0 decides for the whole criterion. An interval of 0 to 500 gives
  // "<=", one whose high reaches either top value gives ">=", and one closed at both ends gives
  // "=". This only starts the line; the user can delete the operator and type another.
  const criteria::CriterionChoice& first = criteria::Choice(criterion, 1);
  if (first.low <= 0) return "<=";
  if (first.high >= criteria::kTop || first.high >= criteria::kVccTop) return ">=";
  return "=";
}

// The criteria an entry on the row may bound: the row's own, and on the
// supply row the two supply voltages (the supply type is a choice only).
bool BoundsRow(criteria::CriterionId criterion, const CriteriaScreenLayout& layout,
               const CriteriaRow& row) {
  if (row.row == layout.supplyRow())
    return criterion == criteria::CritVccMin || criterion == criteria::CritVccMax;
  return criterion == row.criterion;
}

std::string_view FinderName(criteria::CriterionId criterion) {
  return criteria::RowOf(criterion).finderName;
}

// Either criterion is set and bound is valid, or criterion is empty and message says why. Callers
// test criterion alone.
struct Reading {
  std::optional<criteria::CriterionId> criterion;
  OwnBound bound;
  std::string message;  // code page 437, for the status row
};

Reading Read(const Additions& add, const CriteriaScreenLayout& layout, const CriteriaRow& row,
             const std::string& text) {
  Reading r;
  if (!add.readBound) {
    r.message = "No reader of bounds in this program";
    return r;
  }
  BoundReading b = add.readBound(platform::Cp437ToUtf8(text));
  // A bound that reads but names another row's criterion is refused here, with the names this row
  // takes. Past this test a missing criterion means the text did not read.
  if (b.criterion && !BoundsRow(*b.criterion, layout, row)) {
    std::string names = row.row == layout.supplyRow()
                            ? std::string(FinderName(criteria::CritVccMin)) + " or " +
                                  std::string(FinderName(criteria::CritVccMax))
                            : std::string(FinderName(row.criterion));
    r.message = "This row takes a bound of " + names;
    return r;
  }
  if (!b.criterion) {
    // The fixed text stands in when the reader's message has characters that code page 437 lacks.
    r.message = platform::Utf8ToCp437(b.error).value_or("That is no bound");
    return r;
  }
  r.criterion = b.criterion;
  r.bound = OwnBoundOf(b.low, b.high);
  return r;
}

void ShowField(screen::Screen& s, const std::string& text) {
  screen::PaintBar(s, kField.left, kField.top, kField.Width(), screen::BarState::Highlighted,
                   screen::BarScheme::Panel);
  s.Colours(platform::TextColour::Black, s.scheme.highlightBackground);
  // Padded to the full width, so a deleted character vanishes; the text must fit the field, as the
  // unsigned subtraction would wrap.
  s.WriteAt(kField.left, kField.top, text + std::string(kField.Width() - text.size(), ' '));
}

// The count the typed bound keeps, or blanks while it does not read.
void ShowCount(screen::Screen& s, database::Database& db,
               const criteria::CriteriaSelection& selection, const Additions& add,
               const Reading& r) {
  std::string line(kField.Width(), ' ');
  if (r.criterion) {
    // Works on copies with the slot at 0 and the typed bound in its place, the same change ENTER
    // makes. The two must stay alike, or the count would not be that of the kept bound.
    criteria::CriteriaSelection with = selection;
    OwnBounds own = add.ownBounds;
    with[*r.criterion] = 0;
    own[*r.criterion] = r.bound;
    int count = CountMatches(db, with, own);
    std::string text = std::to_string(count) + (count == 1 ? " DEVICE" : " DEVICES");
    // Right-aligned: "12 DEVICES" has 10 characters and starts at offset 21 of the 31.
    line.replace(line.size() - text.size(), text.size(), text);
  }
  s.Colours(s.scheme.panelItemColour, s.scheme.panelBackground);
  s.WriteAt(kField.left, kCountRow, line);
}

}  // namespace

screen::Outcome EnterOwnBound(screen::Screen& s, database::Database& db,
                              criteria::CriteriaSelection& selection, Additions& add,
                              const CriteriaScreenLayout& layout, const CriteriaRow& row) {
  // The supply row opens with the minimum voltage; for the maximum the user types over the name.
  criteria::CriterionId first =
      row.row == layout.supplyRow() ? criteria::CritVccMin : row.criterion;
  screen::ShowStatusLine(s, kHint);
  screen::ShowKeyBar(s, screen::KeyBar::HelpExit);
  screen::DrawPanelFrame(s, kChoicePanel, criteria::TableOf(first).menuTitle);
  s.Colours(s.scheme.panelItemColour, s.scheme.panelBackground);
  s.WriteAt(kField.left, kPromptRow, "ENTER YOUR OWN BOUND");

  std::string text = std::string(FinderName(first)) + std::string(OperatorOf(first));
  // Field and count are drawn from the same text at each call, so they cannot disagree.
  auto show = [&] {
    ShowField(s, text);
    ShowCount(s, db, selection, add, Read(add, layout, row, text));
  };
  show();
  std::optional<screen::Outcome> end;
  while (!end) {
    platform::KeyPress k = screen::ReadWholeKey(s);
    if (k.code == 0) {
      if (k.scan == key::kF1) {
        screen::ShowHelp(s, screen::HelpTopic::SelectionCounts);
      } else if (k.scan == key::kF3) {
        end = screen::Outcome::Exit;
      }
      // Returns to the loop's test, so F3 still leaves through the ClearBox below.
      continue;
    }
    switch (k.code) {
      case key::kEsc:
        end = screen::Outcome::Back;
        break;
      case key::kEnter: {
        Reading r = Read(add, layout, row, text);
        // On a refusal end stays empty, so the loop goes on with the typed text intact.
        if (!r.criterion) {
          screen::ShowStatusLine(s, r.message.substr(0, screen::kStatusRow.Width()));
          break;
        }
        // Slot 0 takes the old choice out, leaving the typed bound alone in force on this
        // criterion.
        selection[*r.criterion] = 0;
        add.ownBounds[*r.criterion] = r.bound;
        end = screen::Outcome::Back;
        break;
      }
      case key::kBackspace:
        if (!text.empty()) {
          text.pop_back();
          screen::ShowStatusLine(s, kHint);
          show();
        }
        break;
      default:
        if (k.code >= ' ' && k.code != 0x7F && text.size() < kLongest) {
          text += static_cast<char>(k.code);
          screen::ShowStatusLine(s, kHint);
          show();
        }
        break;
    }
  }
  screen::ClearBox(s, kChoicePanel, s.scheme.menuBackground);
  return *end;
}

}  // namespace tessavar::selection
