#include "databook/result_browser.h"

#include <algorithm>

#include "database/lookups.h"
#include "databook/data_sheets.h"
#include "info/parameter_info.h"
#include "platform/keys.h"
#include "screen/bars.h"
#include "screen/help.h"
#include "screen/keyboard_cursor.h"
#include "screen/windows.h"

namespace tessavar::databook {
namespace {

namespace key = platform::key;
using database::Database;
using screen::BarScheme;
using screen::BarState;

constexpr screen::HelpTopic kPagesHelp = screen::HelpTopic::DataBookPages;
constexpr screen::HelpTopic kSheetsHelp = screen::HelpTopic::DataSheets;

struct Key {
  bool extended;
  uint8_t code;  // the character code, or the scan code of an extended key
};

Key ReadKey(screen::Screen& s) {
  platform::KeyPress k = screen::ReadWholeKey(s);
  return k.code != 0 ? Key{false, k.code} : Key{true, k.scan};
}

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

// The browser on the data book pages.
class PageBrowser {
 public:
  PageBrowser(screen::Screen& s, const Database& db, BrowserState& state)
      : s_(s), db_(db), st_(state) {}

  void Run() {
    Draw();
    DrawInformationFrame(s_);
    Highlight(BarState::Highlighted);
    Info();
    do {
      Act(ReadKey(s_));
    } while (!st_.done && !st_.leaveBrowser && !st_.exitRequested);
  }

 private:
  int CellCount() const { return st_.drawn.layout.CellCount; }
  int LastRow() const { return st_.drawn.rows.RowsShown + kFirstDeviceRow - 1; }
  bool ListEnd() const { return st_.drawn.rows.ListEndShown; }

  void Draw() { st_.drawn = DrawDataBookPage(s_, db_, st_.page, st_.rowGroup); }
  void Highlight(BarState state) {
    const PageLayout& l = st_.drawn.layout;
    screen::PaintBar(s_, l.CellStart(st_.cell), st_.row, l.CellWidth(st_.cell), state,
                     BarScheme::Menu);
  }
  void Info() {
    int position = st_.rowGroup * kGroupSize + st_.row - kFirstDeviceRow + 1;
    info::ShowParameterInfo(s_, db_, st_.page, st_.cell, 0, position, false);
  }
  // Moves the cursor within the page drawn.
  void MoveTo(int cell, int row) {
    Highlight(BarState::Normal);
    st_.cell = cell;
    st_.row = row;
    Highlight(BarState::Highlighted);
  }
  // Draws another group or page and highlights the cursor there.
  void Redraw() {
    Draw();
    st_.row = std::min(st_.row, LastRow());
    Highlight(BarState::Highlighted);
  }

  void Act(Key k) {
    if (!k.extended) {
      switch (k.code) {
        case key::kTab:
          if (st_.page < kPageCount) ChangePage(st_.page + 1);
          break;
        case key::kEnter:
          OpenDataSheets();
          break;
        case key::kEsc:
          st_.done = true;
          break;
        default:
          break;
      }
      return;
    }
    switch (k.code) {
      case key::kRight:
      case key::kF7:
        if (st_.cell < CellCount()) {
          MoveTo(st_.cell + 1, st_.row);
        } else if (st_.page < kPageCount) {
          ++st_.page;
          st_.cell = 1;
          Redraw();
        }
        Info();
        break;
      case key::kLeft:
      case key::kF8:
        if (st_.cell > 1) {
          MoveTo(st_.cell - 1, st_.row);
        } else if (st_.page > 1) {
          --st_.page;
          Draw();
          st_.cell = CellCount();
          Highlight(BarState::Highlighted);
        }
        Info();
        break;
      case key::kDown:
        if (st_.row < LastRow()) {
          MoveTo(st_.cell, st_.row + 1);
        } else if (!ListEnd()) {
          ++st_.rowGroup;
          st_.row = kFirstDeviceRow;
          Redraw();
        }
        Info();
        break;
      case key::kUp:
        if (st_.row > kFirstDeviceRow) {
          MoveTo(st_.cell, st_.row - 1);
        } else if (st_.rowGroup > 0) {
          --st_.rowGroup;
          Draw();
          st_.row = LastRow();
          Highlight(BarState::Highlighted);
        }
        Info();
        break;
      case key::kPgDn:
        if (!ListEnd()) {
          ++st_.rowGroup;
          Redraw();
          Info();
        }
        break;
      case key::kPgUp:
        if (st_.rowGroup > 0) {
          --st_.rowGroup;
          Redraw();
          Info();
        }
        break;
      case key::kEnd:
        if (!ListEnd()) {
          int count = db_.MatchCount;
          st_.rowGroup = count % kGroupSize > 0 ? count / kGroupSize : count / kGroupSize - 1;
          Redraw();
        }
        Info();
        break;
      case key::kHome:
        if (st_.rowGroup > 0) {
          st_.rowGroup = 0;
          Redraw();
          Info();
        }
        break;
      case key::kShiftTab:
        if (st_.page > 1) ChangePage(st_.page - 1);
        break;
      case key::kF1:
        screen::ShowHelp(s_, kPagesHelp);
        break;
      case key::kF2:
        st_.leaveToMainMenu = true;
        st_.leaveBrowser = true;
        st_.done = true;
        break;
      case key::kF3:
        st_.leaveBrowser = true;
        st_.leaveToMainMenu = true;
        st_.exitRequested = true;
        st_.done = true;
        break;
      case key::kF4:
        st_.leaveBrowser = true;
        st_.done = true;
        break;
      default:
        break;
    }
  }

  // Tab and Shift-Tab: another page, cursor on its first cell.
  void ChangePage(int page) {
    st_.page = page;
    st_.cell = 1;
    Redraw();
    Info();
  }

  void OpenDataSheets() {
    screen::ScreenImage image{};
    screen::SaveScreen(s_, image);
    BrowseDataSheets(s_, db_, st_, st_.row);
    if (!st_.leaveBrowser) screen::RestoreScreen(s_, image);
  }

  screen::Screen& s_;
  const Database& db_;
  BrowserState& st_;
};

// The data sheets of one device.
class SheetBrowser {
 public:
  SheetBrowser(screen::Screen& s, const Database& db, BrowserState& state, int row)
      : s_(s), db_(db), st_(state) {
    position_ = st_.rowGroup * kGroupSize + row - kFirstDeviceRow + 1;
    device_ = database::DeviceAt(db_, position_);
  }

  void Run() {
    screen::ShowStatusText(s_, screen::StatusMessage::DataSheets);
    ShowSheet(1);
    bool done = false;
    while (!done) {
      Key k = ReadKey(s_);
      if (!k.extended) {
        if (k.code == key::kEsc) done = true;
        continue;
      }
      switch (k.code) {
        case key::kRight:
        case key::kLeft:
        case key::kF7:
        case key::kF8: {
          Highlight(BarState::Normal);
          side_ = side_ == database::SheetSide::Left ? database::SheetSide::Right
                                                     : database::SheetSide::Left;
          const SheetColumn& c = Column();
          row_ = std::clamp<int>(row_, c.top, c.bottom);
          Highlight(BarState::Highlighted);
          Info();
          break;
        }
        case key::kDown:
          Highlight(BarState::Normal);
          row_ = row_ == Column().bottom ? Column().top : row_ + 1;
          Highlight(BarState::Highlighted);
          Info();
          break;
        case key::kUp:
          Highlight(BarState::Normal);
          row_ = row_ == Column().top ? Column().bottom : row_ - 1;
          Highlight(BarState::Highlighted);
          Info();
          break;
        case key::kPgDn:
        case key::kPgUp:
          ShowSheet(sheet_ == 1 ? 2 : 1);
          break;
        case key::kF1:
          screen::ShowHelp(s_, kSheetsHelp);
          break;
        case key::kF2:
          st_.leaveToMainMenu = true;
          st_.leaveBrowser = true;
          done = true;
          break;
        case key::kF3:
          st_.leaveBrowser = true;
          st_.leaveToMainMenu = true;
          st_.exitRequested = true;
          done = true;
          break;
        case key::kF4:
          st_.leaveBrowser = true;
          done = true;
          break;
        default:
          break;
      }
    }
  }

 private:
  const SheetColumn& Column() const { return columns_.Of(side_); }
  void Highlight(BarState state) {
    const SheetColumn& c = Column();
    screen::PaintBar(s_, c.valueColumn, row_, c.width, state, BarScheme::Menu);
  }
  void Info() {
    info::ShowParameterInfo(s_, db_, sheet_, 0, row_ - Column().top + 1, position_,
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

  screen::Screen& s_;
  const Database& db_;
  BrowserState& st_;
  int position_ = 0;
  int device_ = 0;
  int sheet_ = 1;
  database::SheetSide side_ = database::SheetSide::Left;
  int row_ = 0;
  SheetColumns columns_{};
};

}  // namespace

void BrowseResults(screen::Screen& s, const Database& db, bool& exitRequested,
                   bool& leaveToMainMenu) {
  if (db.MatchCount <= 0) {
    ShowNoData(s);
    return;
  }
  BrowserState state(exitRequested, leaveToMainMenu);
  PageBrowser(s, db, state).Run();
}

void BrowseDataSheets(screen::Screen& s, const Database& db, BrowserState& state, int row) {
  SheetBrowser(s, db, state, row).Run();
}

}  // namespace tessavar::databook
