/*
 * Browses a list of devices page by page, with a bar that picks one and a key loop that opens its
 * data sheets. The position is held in one index, current_; the page, the bar's row and the page
 * label are worked out from it. Run reads a key, turns a press into a move plus Enter, and hands
 * what the shared keys leave over to Move. Move picks a target index for MoveTo, which repaints
 * just the bar or draws the whole page again.
 */
#include "selection/near_miss_list.h"

#include <algorithm>
#include <string>

#include "database/lookups.h"
#include "databook/result_browser.h"
#include "platform/pc/keys.h"
#include "screen/bars.h"
#include "screen/cell_press.h"
#include "screen/help.h"
#include "screen/keyboard_cursor.h"
#include "screen/shared_keys.h"
#include "screen/windows.h"

namespace tessavar::selection {
namespace {

namespace key = platform::key;
using platform::KeyPress;
using screen::BarState;
using screen::Outcome;

// The frame over the working area; the first line on row 7, the headings on
// row 8. A device's name from column 3 (13 characters), its failures from
// column 17, separated by "; " as the finder writes them, cut at the frame; the bar covers the
// inside.
constexpr screen::Rect kFrame = screen::kWorkArea;
constexpr int kSentenceRow = kFrame.top + 1;
constexpr int kHeadingRow = kFrame.top + 2;
constexpr int kLastRow = kFirstNearMissRow + kNearMissesPerPage - 1;
constexpr int kNameColumn = 3;
constexpr size_t kNameWidth = 13;
constexpr int kFailsColumn = 17;
// Both end columns count, hence the + 1.
constexpr size_t kFailsWidth = static_cast<size_t>(kFrame.Inner().right - kFailsColumn + 1);
constexpr int kPageLabelColumn = 55;
constexpr int kBarColumn = kFrame.Inner().left;
constexpr int kBarWidth = kFrame.Inner().Width();

constexpr std::string_view kStatus =
    "Arrow keys, PgUp, PgDn for more. Datasheet with ENTER, Esc back.";

// Keeps a reference to the caller's list, not a copy, so the list must outlive Run.
class NearMissList {
 public:
  NearMissList(screen::Screen& s, database::Database& db, const std::vector<NearMiss>& misses,
               bool noneFound, const databook::AlternativesFinder* alternatives)
      : s_(s), db_(db), misses_(misses), noneFound_(noneFound), alternatives_(alternatives) {}

  std::optional<Outcome> Run() {
    screen::ShowStatusLine(s_, kStatus);
    Draw();
    for (;;) {
      KeyPress k = screen::ReadWholeKey(s_);
      if (k == KeyPress::Plain(key::kEsc)) return std::nullopt;
      if (k == KeyPress::Extended(key::kF4)) return Outcome::Back;
      // A press takes the same path as Enter once the bar has moved. Rows outside the list and the
      // empty rows of a short last page are ignored: with 20 devices, row 15 on page two gives 14
      // + 6 = 20, past the last index 19.
      if (auto press = screen::PressedCellIn(s_, k, kFrame.Inner())) {
        int row = press->row;
        if (row < kFirstNearMissRow || row > kLastRow) continue;
        size_t at = PageStart() + static_cast<size_t>(row - kFirstNearMissRow);
        if (at >= misses_.size()) continue;
        MoveTo(at);
        k = KeyPress::Plain(key::kEnter);
      }
      if (k == KeyPress::Plain(key::kEnter) && !misses_.empty()) {
        // After Esc the sheets have put the list back as it was.
        if (auto end = OpenSheets(misses_[current_].device)) return end;
        continue;
      }
      // Enter on an empty list ends here too, since its code is not 0.
      if (k.code != 0) continue;
      // A shared key that ends the screen returns at once; otherwise the scan code goes on to
      // Move, which ignores those it does not list.
      if (auto end = screen::SharedKey(s_, k, screen::HelpTopic::NearMisses)) return end;
      Move(k.scan);
    }
  }

 private:
  std::optional<Outcome> OpenSheets(int device) {
    return alternatives_ ? databook::BrowseDataSheets(s_, db_, device, *alternatives_)
                         : databook::BrowseDataSheets(s_, db_, device);
  }
  // Whole division drops the row part: index 17 gives 17 / 14 * 14 = 14, the first device of page
  // two.
  size_t PageStart() const { return current_ / kNearMissesPerPage * kNearMissesPerPage; }
  // Rounds up, so 15 devices give 28 / 14 = 2 pages. An empty list still counts as one, for the
  // label PAGE 1/1.
  size_t Pages() const {
    return std::max<size_t>(1, (misses_.size() + kNearMissesPerPage - 1) / kNearMissesPerPage);
  }
  int RowOf(size_t at) const {
    return kFirstNearMissRow + static_cast<int>(at % kNearMissesPerPage);
  }

  void Draw() {
    screen::DrawMenuFrame(s_, kFrame, "NEAR MISSES");
    s_.WriteAt(kPageLabelColumn, kFrame.top,
               "PAGE " + std::to_string(PageStart() / kNearMissesPerPage + 1) + "/" +
                   std::to_string(Pages()));
    s_.Colours(s_.scheme.menuItemColour, s_.scheme.menuBackground);
    std::string sentence = noneFound_ ? "NO DATA FOUND. " : "";
    // Returns before the bar is painted, as there is no device for it to stand on.
    if (misses_.empty()) {
      s_.WriteAt(kNameColumn, kSentenceRow, sentence + "NO DEVICE FAILS ONLY ONE OR TWO CRITERIA.");
      return;
    }
    s_.WriteAt(kNameColumn, kSentenceRow, sentence + "THESE DEVICES FAIL ONE OR TWO CRITERIA:");
    std::string count =
        std::to_string(misses_.size()) + (misses_.size() == 1 ? " DEVICE" : " DEVICES");
    // Starting at the right edge less its length, the count ends one column short of that edge.
    s_.WriteAt(kFrame.Inner().right - static_cast<int>(count.size()), kSentenceRow, count);
    s_.WriteAt(kNameColumn, kHeadingRow, "DEVICE NAME");
    s_.WriteAt(kFailsColumn, kHeadingRow, "FAILS: FIGURE AGAINST BOUND (BY HOW MUCH)");
    for (size_t at = PageStart(); at < misses_.size() && at < PageStart() + kNearMissesPerPage;
         ++at) {
      const NearMiss& m = misses_[at];
      std::string fails;
      for (const std::string& f : m.failures) fails += (fails.empty() ? "" : "; ") + f;
      s_.WriteAt(kNameColumn, RowOf(at),
                 std::string_view(database::DeviceName(db_, m.device)).substr(0, kNameWidth));
      s_.WriteAt(kFailsColumn, RowOf(at), std::string_view(fails).substr(0, kFailsWidth));
    }
    // Comes last, so that the rows' text is not written over the bar.
    Paint(BarState::Highlighted);
  }

  void Paint(BarState state) {
    screen::PaintBar(s_, kBarColumn, RowOf(current_), kBarWidth, state, screen::BarScheme::Menu);
  }
  // The bar to another device, on another page drawn anew.
  void MoveTo(size_t at) {
    // Must come before the next line, where size() - 1 would wrap round on an empty list.
    if (misses_.empty()) return;
    // A page turn may aim past a short last page: with 20 devices, PgDn from index 12 asks for 14
    // + 12 = 26 and lands on 19.
    at = std::min(at, misses_.size() - 1);
    if (at / kNearMissesPerPage == current_ / kNearMissesPerPage) {
      // Paint takes its row from current_, so the old row goes back to normal before the index
      // changes.
      Paint(BarState::Normal);
      current_ = at;
      Paint(BarState::Highlighted);
      return;
    }
    // Set before Draw, which takes the page and the bar's row from it.
    current_ = at;
    Draw();
  }
  void Move(uint8_t scan) {
    size_t last = misses_.empty() ? 0 : misses_.size() - 1;
    size_t row = current_ % kNearMissesPerPage;
    switch (scan) {
      case key::kDown:
        if (current_ < last) MoveTo(current_ + 1);
        break;
      case key::kUp:
        if (current_ > 0) MoveTo(current_ - 1);
        break;
      case key::kPgDn:
        if (PageStart() + kNearMissesPerPage <= last)
          MoveTo(PageStart() + kNearMissesPerPage + row);
        break;
      case key::kPgUp:
        // The test also keeps the unsigned subtraction from going below zero.
        if (PageStart() > 0) MoveTo(PageStart() - kNearMissesPerPage + row);
        break;
      case key::kHome:
        // Turns to the first page but keeps the bar's row: index 17 goes to 3.
        MoveTo(row);
        break;
      case key::kEnd:
        // The same row on the last page, or the last device if that page is shorter: with 20
        // devices, index 3 goes to 17 and index 10 to 19.
        MoveTo(std::min(last, last / kNearMissesPerPage * kNearMissesPerPage + row));
        break;
      default:
        break;
    }
  }

  screen::Screen& s_;
  database::Database& db_;
  const std::vector<NearMiss>& misses_;
  bool noneFound_;
  const databook::AlternativesFinder* alternatives_;
  size_t current_ = 0;
};

}  // namespace

std::optional<Outcome> BrowseNearMisses(screen::Screen& s, database::Database& db,
                                        const std::vector<NearMiss>& misses, bool noneFound,
                                        const databook::AlternativesFinder* alternatives) {
  return NearMissList(s, db, misses, noneFound, alternatives).Run();
}

}  // namespace tessavar::selection
