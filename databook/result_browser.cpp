#include "databook/result_browser.h"

#include <algorithm>
#include <optional>

#include "database/lookups.h"
#include "databook/alternatives_list.h"
#include "databook/data_book_pages.h"
#include "databook/data_sheets.h"
#include "info/parameter_info.h"
#include "platform/pc/keys.h"
#include "screen/bars.h"
#include "screen/cell_press.h"
#include "screen/keyboard_cursor.h"
#include "screen/shared_keys.h"
#include "screen/windows.h"

namespace tessavar::databook {
namespace {

namespace key = platform::key;
using database::Database;
using screen::BarScheme;
using screen::BarState;
using screen::Outcome;

constexpr screen::HelpTopic kPagesHelp = screen::HelpTopic::DataBookPages;

constexpr platform::KeyPress Plain(uint8_t code) {
  return platform::KeyPress::Plain(code);
}
constexpr platform::KeyPress Ext(uint8_t scan) {
  return platform::KeyPress::Extended(scan);
}

// A key and the move of a browser it makes.
template <class Browser>
struct KeyMove {
  platform::KeyPress key;
  void (Browser::*move)();
};

// Makes the move of the key, if the table has one; whether it had.
template <class Browser, size_t N>
bool MakeMove(Browser& browser, const KeyMove<Browser> (&moves)[N], platform::KeyPress k) {
  for (const KeyMove<Browser>& m : moves)
    if (m.key == k) {
      (browser.*m.move)();
      return true;
    }
  return false;
}
constexpr screen::HelpTopic kSheetsHelp = screen::HelpTopic::DataSheets;

void ShowNoData(screen::Screen& s) {
  auto& t = s.text();
  t.TextBackground(platform::TextColour::Black);
  t.TextColor(platform::TextColour::White);
  s.Window(screen::kWorkArea);
  t.ClrScr();
  t.GotoXY(24, 10);
  t.Write("NO DATA FOUND PRESS ANY KEY....");
  screen::WaitForKey(s);
  s.FullWindow();
}

void DrawInformationFrame(screen::Screen& s) {
  const screen::Rect& frame = info::kInformationFrame;
  screen::DrawMenuFrame(s, frame, "");
  s.WriteAt(3, frame.top, "Halvorn gives you more information");
  s.WriteAt(55, frame.top, "(put cursor on cell)");
}

// What the browser offers, with the database whose match list the
// alternatives are listed in (given with them).
struct Offered {
  const PagesKey* pagesKey = nullptr;
  Database* db = nullptr;
  const AlternativesFinder* alternatives = nullptr;
};

// The data sheets of one device: Esc goes back to the pages (no outcome),
// F2, F3 and F4 end the browser.
class SheetBrowser {
 public:
  SheetBrowser(screen::Screen& s, const Database& db, int device, Offered offered)
      : s_(s), db_(db), device_(device), offered_(offered) {}

  std::optional<Outcome> Run() {
    static constexpr KeyMove<SheetBrowser> kMoves[] = {
        {Ext(key::kRight), &SheetBrowser::OtherSide}, {Ext(key::kLeft), &SheetBrowser::OtherSide},
        {Ext(key::kF7), &SheetBrowser::OtherSide},    {Ext(key::kF8), &SheetBrowser::OtherSide},
        {Ext(key::kDown), &SheetBrowser::RowDown},    {Ext(key::kUp), &SheetBrowser::RowUp},
        {Ext(key::kPgDn), &SheetBrowser::OtherSheet}, {Ext(key::kPgUp), &SheetBrowser::OtherSheet},
    };
    screen::ShowStatusText(s_, screen::StatusMessage::DataSheets);
    ShowSheet(1);
    for (;;) {
      platform::KeyPress k = screen::ReadWholeKey(s_);
      if (k == Plain(key::kEsc)) return std::nullopt;
      if (k == Ext(key::kF4)) return Outcome::Back;
      if (offered_.alternatives) {
        // A message of the last A goes with the next key.
        screen::ShowStatusText(s_, screen::StatusMessage::DataSheets);
        if (k == Plain('A') || k == Plain('a')) {
          if (auto end = ListAlternatives(s_, *offered_.db, device_, *offered_.alternatives))
            return end;
          continue;
        }
        if (k == Ext(key::kF1)) {
          screen::ShowHelpLines(s_, SheetAdditionsHelp());
          continue;
        }
      }
      if (auto press = screen::PressedCell(s_, k)) {
        PressValue(*press);
        continue;
      }
      if (MakeMove(*this, kMoves, k) || k.code != 0) continue;
      if (auto end = screen::SharedKey(s_, k, kSheetsHelp)) return end;
    }
  }

 private:
  const SheetColumn& Column() const { return columns_.Of(side_); }
  void Highlight(BarState state) {
    const SheetColumn& c = Column();
    screen::PaintBar(s_, c.valueColumn, row_, c.width, state, BarScheme::Menu);
  }
  void Info() {
    info::ShowDeviceParameterInfo(s_, db_, sheet_, 0, row_ - Column().top + 1, device_,
                                  side_ == database::SheetSide::Left);
  }
  void ShowSheet(int sheet) {
    sheet_ = sheet;
    columns_ = DrawDataSheet(s_, db_, sheet_, device_);
    side_ = database::SheetSide::Left;
    row_ = columns_.left.top;
    Highlight(BarState::Highlighted);
    Info();
  }
  // Moves the cursor to another row of the column shown.
  void MoveTo(int row) {
    Highlight(BarState::Normal);
    row_ = row;
    Highlight(BarState::Highlighted);
    Info();
  }

  // The other column, on the same row as far as that column reaches.
  void OtherSide() {
    Highlight(BarState::Normal);
    side_ =
        side_ == database::SheetSide::Left ? database::SheetSide::Right : database::SheetSide::Left;
    const SheetColumn& c = Column();
    row_ = std::clamp<int>(row_, c.top, c.bottom);
    Highlight(BarState::Highlighted);
    Info();
  }
  // A press on a value puts the cursor on it.
  void PressValue(platform::CellPress press) {
    for (auto side : {database::SheetSide::Left, database::SheetSide::Right}) {
      const SheetColumn& c = columns_.Of(side);
      if (press.row < c.top || press.row > c.bottom || press.column < c.valueColumn ||
          press.column >= c.valueColumn + c.width)
        continue;
      Highlight(BarState::Normal);
      side_ = side;
      row_ = press.row;
      Highlight(BarState::Highlighted);
      Info();
      return;
    }
  }
  void RowDown() { MoveTo(row_ == Column().bottom ? Column().top : row_ + 1); }
  void RowUp() { MoveTo(row_ == Column().top ? Column().bottom : row_ - 1); }
  void OtherSheet() { ShowSheet(sheet_ == 1 ? 2 : 1); }

  screen::Screen& s_;
  const Database& db_;
  int device_;
  Offered offered_;
  int sheet_ = 1;
  database::SheetSide side_ = database::SheetSide::Left;
  int row_ = 0;
  SheetColumns columns_{};
};

// The sheets over the screen, which is put back after Esc there.
std::optional<Outcome> OpenSheets(screen::Screen& s, const Database& db, int device,
                                  Offered offered) {
  screen::ScreenImage image{};
  screen::SaveScreen(s, image);
  std::optional<Outcome> end = SheetBrowser(s, db, device, offered).Run();
  if (!end) screen::RestoreScreen(s, image);
  return end;
}

// The browser on the data book pages.
class PageBrowser {
 public:
  PageBrowser(screen::Screen& s, const Database& db, Offered offered)
      : s_(s), db_(db), offered_(offered) {}

  Outcome Run() {
    Draw();
    DrawInformationFrame(s_);
    Highlight(BarState::Highlighted);
    Info();
    for (;;)
      if (auto end = Act(screen::ReadWholeKey(s_))) return *end;
  }

 private:
  int CellCount() const { return drawn_.layout.cellCount; }
  int LastRow() const { return drawn_.rows.rowsShown + kFirstDeviceRow - 1; }
  bool ListEnd() const { return drawn_.rows.listEndShown; }
  int Position() const { return rowGroup_ * kGroupSize + row_ - kFirstDeviceRow + 1; }

  void Draw() { drawn_ = DrawDataBookPage(s_, db_, page_, rowGroup_); }
  void Highlight(BarState state) {
    const PageLayout& l = drawn_.layout;
    screen::PaintBar(s_, l.CellStart(cell_), row_, l.CellWidth(cell_), state, BarScheme::Menu);
  }
  void Info() { info::ShowParameterInfo(s_, db_, page_, cell_, 0, Position(), false); }
  // Moves the cursor within the page drawn.
  void MoveTo(int cell, int row) {
    Highlight(BarState::Normal);
    cell_ = cell;
    row_ = row;
    Highlight(BarState::Highlighted);
  }
  // Draws another group or page and highlights the cursor there.
  void Redraw() {
    Draw();
    row_ = std::min(row_, LastRow());
    Highlight(BarState::Highlighted);
  }

  // The outcome when the key ends the browser.
  std::optional<Outcome> Act(platform::KeyPress k) {
    static constexpr KeyMove<PageBrowser> kMoves[] = {
        {Ext(key::kRight), &PageBrowser::CellRight},
        {Ext(key::kF7), &PageBrowser::CellRight},
        {Ext(key::kLeft), &PageBrowser::CellLeft},
        {Ext(key::kF8), &PageBrowser::CellLeft},
        {Ext(key::kDown), &PageBrowser::RowDown},
        {Ext(key::kUp), &PageBrowser::RowUp},
        {Ext(key::kPgDn), &PageBrowser::GroupDown},
        {Ext(key::kPgUp), &PageBrowser::GroupUp},
        {Ext(key::kEnd), &PageBrowser::LastGroup},
        {Ext(key::kHome), &PageBrowser::FirstGroup},
        {Plain(key::kTab), &PageBrowser::NextPage},
        {Ext(key::kShiftTab), &PageBrowser::PreviousPage},
    };
    if (MakeMove(*this, kMoves, k)) return std::nullopt;
    if (auto press = screen::PressedCell(s_, k)) return PressCell(*press);
    if (k == Plain(key::kEnter)) return OpenDataSheets();
    if (const PagesKey* extra = offered_.pagesKey;
        extra && (k == Plain(extra->letter) || k == Plain(extra->letter | 0x20)))
      return OpenExtra();
    if (k == Plain(key::kEsc) || k == Ext(key::kF4)) return Outcome::Back;
    if (k.code != 0) return std::nullopt;
    return screen::SharedKey(s_, k, kPagesHelp);
  }

  // A press on a device's row does what Enter does there: on one of its
  // cells with the cursor moved to that cell, on its name with the cursor
  // kept in its column.
  std::optional<Outcome> PressCell(platform::CellPress press) {
    if (press.row < kFirstDeviceRow || press.row > LastRow()) return std::nullopt;
    if (press.column <= 1 || press.column >= screen::kWholeScreen.right) return std::nullopt;
    const PageLayout& l = drawn_.layout;
    int cell = cell_;
    for (int c = 1; c <= CellCount(); ++c)
      if (press.column >= l.CellStart(c) && press.column < l.CellStart(c) + l.CellWidth(c))
        cell = c;
    MoveTo(cell, press.row);
    Info();
    return OpenDataSheets();
  }

  // The next cell, at the last one the first cell of the next page.
  void CellRight() {
    if (cell_ < CellCount()) {
      MoveTo(cell_ + 1, row_);
    } else if (page_ < kPageCount) {
      ++page_;
      cell_ = 1;
      Redraw();
    }
    Info();
  }
  // The previous cell, at the first one the last cell of the previous page.
  void CellLeft() {
    if (cell_ > 1) {
      MoveTo(cell_ - 1, row_);
    } else if (page_ > 1) {
      --page_;
      Draw();
      cell_ = CellCount();
      Highlight(BarState::Highlighted);
    }
    Info();
  }
  // The next row, at the last one the first row of the next group.
  void RowDown() {
    if (row_ < LastRow()) {
      MoveTo(cell_, row_ + 1);
    } else if (!ListEnd()) {
      ++rowGroup_;
      row_ = kFirstDeviceRow;
      Redraw();
    }
    Info();
  }
  // The previous row, at the first one the last row of the previous group.
  void RowUp() {
    if (row_ > kFirstDeviceRow) {
      MoveTo(cell_, row_ - 1);
    } else if (rowGroup_ > 0) {
      --rowGroup_;
      Draw();
      row_ = LastRow();
      Highlight(BarState::Highlighted);
    }
    Info();
  }
  void GroupDown() {
    if (ListEnd()) return;
    ++rowGroup_;
    Redraw();
    Info();
  }
  void GroupUp() {
    if (rowGroup_ == 0) return;
    --rowGroup_;
    Redraw();
    Info();
  }
  void LastGroup() {
    if (!ListEnd()) {
      int count = db_.matchCount;
      rowGroup_ = count % kGroupSize > 0 ? count / kGroupSize : count / kGroupSize - 1;
      Redraw();
    }
    Info();
  }
  void FirstGroup() {
    if (rowGroup_ == 0) return;
    rowGroup_ = 0;
    Redraw();
    Info();
  }

  // Tab and Shift-Tab: the next or previous page, cursor on its first cell.
  void NextPage() {
    if (page_ < kPageCount) ChangePage(page_ + 1);
  }
  void PreviousPage() {
    if (page_ > 1) ChangePage(page_ - 1);
  }
  void ChangePage(int page) {
    page_ = page;
    cell_ = 1;
    Redraw();
    Info();
  }

  // The sheets of the device on the cursor's row; the pages come back after
  // Esc there.
  std::optional<Outcome> OpenDataSheets() {
    return OpenSheets(s_, db_, database::DeviceAt(db_, Position()), offered_);
  }
  // The caller's key; the pages come back after nothing.
  std::optional<Outcome> OpenExtra() {
    screen::ScreenImage image{};
    screen::SaveScreen(s_, image);
    std::optional<Outcome> end = offered_.pagesKey->open();
    if (!end) screen::RestoreScreen(s_, image);
    return end;
  }

  screen::Screen& s_;
  const Database& db_;
  Offered offered_;
  int page_ = 1;
  int cell_ = 1;
  int row_ = kFirstDeviceRow;  // the cursor's screen row
  int rowGroup_ = 0;
  DrawnPage drawn_;
};

Outcome Browse(screen::Screen& s, const Database& db, Offered offered) {
  if (db.matchCount <= 0) {
    ShowNoData(s);
    return Outcome::Back;
  }
  return PageBrowser(s, db, offered).Run();
}

}  // namespace

Outcome BrowseResults(screen::Screen& s, const Database& db) {
  return Browse(s, db, {});
}

Outcome BrowseResults(screen::Screen& s, Database& db, const BrowserOffers& offers) {
  return Browse(s, db, {offers.pagesKey, offers.alternatives ? &db : nullptr, offers.alternatives});
}

std::optional<Outcome> BrowseDataSheets(screen::Screen& s, const Database& db, int device) {
  return OpenSheets(s, db, device, {});
}

std::optional<Outcome> BrowseDataSheets(screen::Screen& s, Database& db, int device,
                                        const AlternativesFinder& alternatives) {
  return OpenSheets(s, db, device, {nullptr, &db, &alternatives});
}

}  // namespace tessavar::databook
