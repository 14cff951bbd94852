/*
 * Plays scripts of keys and cell presses to the result browser on a headless screen and checks
 * where they lead. Devices fills the database and draws the caller's screen, the keys are queued,
 * and Run calls BrowseResults until it returns or asks for a key that is not there. The cursor,
 * the information lines and the colours are then read off the page and compared. Parameterised
 * suites on the same fixture cover moves, window rewrites, outcomes, sheets and help.
 */
#include "databook/result_browser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "database/lookups.h"
#include "databook/data_sheets.h"
#include "databook/tests/book_test_support.h"
#include "info/parameter_info.h"
#include "screen/bars.h"
#include "screen/help.h"
#include "screen/windows.h"
#include "testing/page_recorder.h"

namespace tessavar::databook {
namespace {

using testing::PageRecorder;

using screen::Outcome;
using test::BookCursor;
using test::Ext;
using test::Key;
using test::Plain;
using test::SheetCursor;
using testing::DeviceFixture;
using testing::HeadlessScreen;
using testing::RowText;
namespace key = platform::key;

// Tab, Enter and Esc are plain characters, while the other keys here, Shift-Tab among them, are
// extended; each has to be built with the matching helper.
const Key kRight = Ext(key::kRight), kLeft = Ext(key::kLeft), kUp = Ext(key::kUp),
          kDown = Ext(key::kDown), kPgUp = Ext(key::kPgUp), kPgDn = Ext(key::kPgDn),
          kHome = Ext(key::kHome), kEnd = Ext(key::kEnd), kTab = Plain(key::kTab),
          kShiftTab = Ext(key::kShiftTab), kEnter = Plain(key::kEnter), kEsc = Plain(key::kEsc),
          kF1 = Ext(key::kF1), kF2 = Ext(key::kF2), kF3 = Ext(key::kF3), kF4 = Ext(key::kF4),
          kF7 = Ext(key::kF7), kF8 = Ext(key::kF8);

// A script as a list of (key, times).
struct Step {
  Key key;
  int times = 1;
};

class Browser : public ::testing::Test {
 protected:
  // count devices, each with its own values; the caller's screen drawn.
  void Devices(int count) {
    // The numbers make neighbouring devices differ, and the remainders keep them short in the
    // 1000-device case, where device 251 gets VIO 1 again. The cast wraps the process byte, so
    // device 64 gets 0. Two tests below rely on byte 4 for device 1 and 56 for device 14.
    for (int i = 1; i <= count; ++i) {
      int d = f.AddDevice("DEV" + std::to_string(i));
      f.SetProcessByte(d, static_cast<uint8_t>(i * 4));
      f.Set(d, database::ParameterId::VioMax25, std::to_string(i % 250));
      f.Set(d, database::ParameterId::AvdMin25, std::to_string(100 + i % 150));
      f.Set(d, database::ParameterId::CmrrMin25, std::to_string(i % 100));
    }
    f.SelectAll();
    // The browser leaves the header to its caller, and the pages use the caller's status line and
    // key bar, so they are drawn here.
    screen::DrawHeader(h.screen);
    screen::ShowStatusText(h.screen, screen::StatusMessage::Results);
    screen::ShowMenuKeyBar(h.screen, "DATABOOK");
  }
  void Script(std::initializer_list<Step> steps) {
    for (const Step& s : steps) test::Press(h, s.key, s.times);
  }
  // True when the browser was still waiting for a key when the script ended.
  bool Run() {
    // Each call starts BrowseResults anew. outcome is assigned only when that returns; if the keys
    // run out first, it keeps its former value.
    return test::RunsOutOfKeys([&] { outcome = BrowseResults(h.screen, f.db); });
  }
  BookCursor Cursor() { return test::ReadBookCursor(h.screen, h.page()); }
  SheetCursor Sheet() { return test::ReadSheetCursor(h.screen, h.page()); }

  // The sentence that the information window should show for the cursor.
  std::string BookSentence(const BookCursor& c) {
    // The label gives the group of ten: "PAGE 2/3" from position 5 is "2/3", stoi stops at the
    // slash and yields 2, so group is 1. Row 13 is then match 1 * 10 + 13 - 8 = 15, counted from
    // 1.
    int group = std::stoi(c.label.substr(5)) - 1;
    int device = database::DeviceAt(f.db, group * 10 + c.row - 8);
    auto id = database::ParameterAtBookCell(c.page, c.cell);
    return id ? info::ParameterSentence(f.db, device, *id).first : "";
  }
  std::string InfoLine(int row = 21) {
    std::string line = RowText(h.page(), row, 2, 79);
    // On a blank row find_last_not_of gives npos, and npos + 1 is 0, so the result is an empty
    // string.
    return line.substr(0, line.find_last_not_of(' ') + 1);
  }

  HeadlessScreen h;
  DeviceFixture f;
  std::optional<Outcome> outcome;  // none while the browser waits for a key
};

TEST_F(Browser, EntryDrawsPageOneTheInformationFrameAndTheFirstCell) {
  Devices(12);
  // With no keys queued the browser stops at its first wait, so the page holds just what entry
  // draws.
  ASSERT_TRUE(Run());
  const auto& page = h.page();
  const auto& c = h.screen.scheme;
  EXPECT_EQ(Cursor(), (BookCursor{1, 1, 9, "PAGE 1/2"}));
  EXPECT_EQ(RowText(page, 20, 1, 2), "\xC9\xCD");
  EXPECT_EQ(RowText(page, 20, 3, 36), "Halvorn gives you more information");
  EXPECT_EQ(RowText(page, 20, 55, 74), "(put cursor on cell)");
  uint8_t title = testing::Attr(c.menuTitleColour, c.menuTitleBackground);
  EXPECT_TRUE(testing::RowHasAttr(page, 20, 3, 36, title));
  EXPECT_TRUE(testing::RowHasAttr(page, 20, 55, 74, title));
  EXPECT_EQ(RowText(page, 23), "\xC8" + std::string(78, '\xCD') + "\xBC");
  EXPECT_EQ(RowText(page, 21, 1, 1), "\xBA");
  EXPECT_EQ(RowText(page, 22, 80, 80), "\xBA");
  // Device 1's process byte is 4: ADV TERVALO.
  EXPECT_EQ(InfoLine(), "This device uses Halvorn Advanced Tervalo process.");
  // The caller's status line and key bar stay.
  EXPECT_EQ(RowText(page, 24, 1, 32), "PgUp, PgDn, <-- or --> for more.");
  EXPECT_EQ(RowText(page, 25, 31, 46), "F4-DATABOOK MENU");
  // The header is not redrawn or cleared.
  EXPECT_EQ(RowText(page, 2, 16, 34), "H  A  L  V  O  R  N");
}

TEST_F(Browser, NoDataScreenWaitsForOneKeyAndGoesBack) {
  Devices(3);
  f.db.matchCount = 0;
  h.screen.Colours(platform::TextColour::Black, platform::TextColour::LightGrey);
  // This row shows that both text and colour are cleared: row 10 must end up blank and in 0x0F,
  // bright white on black.
  h.screen.WriteAt(1, 10, std::string(80, 'x'));
  h.console.PressExtended(key::kF3);  // read whole: no scan code is left
  EXPECT_FALSE(Run());
  const auto& page = h.page();
  EXPECT_EQ(RowText(page, 15, 24, 54), "NO DATA FOUND PRESS ANY KEY....");
  EXPECT_EQ(testing::AttrAt(page, 24, 15), 0x0F);
  for (int row = 6; row <= 23; ++row)
    if (row != 15) {
      EXPECT_EQ(RowText(page, row), std::string(80, ' ')) << row;
    }
  EXPECT_TRUE(testing::RowHasAttr(page, 10, 1, 80, 0x0F));
  EXPECT_EQ(RowText(page, 24, 1, 4), "PgUp");
  EXPECT_EQ(outcome, Outcome::Back);  // not the F3 taken as the key
  EXPECT_FALSE(h.screen.keyboard().KeyPressed());
  EXPECT_EQ(h.screen.text().WindowTop(), 1);
  EXPECT_EQ(h.screen.text().WindowBottom(), 25);
}

TEST_F(Browser, NegativeMatchCountIsNoData) {
  Devices(3);
  f.db.matchCount = -1;
  h.console.Press('a');
  EXPECT_FALSE(Run());
  EXPECT_EQ(RowText(h.page(), 15, 24, 54), "NO DATA FOUND PRESS ANY KEY....");
}

struct MoveCase {
  std::string name;
  int matches;
  std::vector<Step> steps;
  // Two things are called pages: the first number is one of the six book pages, each with its own
  // cells, while the label counts groups of ten devices. {2, 1, 9, "PAGE 1/3"} is book page 2,
  // cell 1, row 9 in the first group.
  BookCursor expected;
};

class BrowserMoves : public Browser, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(BrowserMoves, CursorAndInformation) {
  const MoveCase& c = GetParam();
  Devices(c.matches);
  for (const Step& s : c.steps) test::Press(h, s.key, s.times);
  ASSERT_TRUE(Run());
  BookCursor cursor = Cursor();
  EXPECT_EQ(cursor, c.expected) << testing::PageDump(h.page());
  EXPECT_EQ(InfoLine(), BookSentence(cursor));
}

// Rows 9 to 18 hold a group. Page 1 has eight cells, so eight presses of Right reach page 2; page
// 3 has six and page 6 three. With 23 matches the last group fills rows 9 to 11: six Downs put the
// cursor on row 15, and PgDn pulls it up to 11. With 31 matches one device is left for group 4, so
// End lands on row 9. Up from row 9 goes to row 18 of the group before, while PgUp and Home keep
// the row.
INSTANTIATE_TEST_SUITE_P(
    Edges, BrowserMoves,
    ::testing::Values(
        MoveCase{"RightOnLastCellOfPage1", 25, {{kRight, 8}}, {2, 1, 9, "PAGE 1/3"}},
        MoveCase{"LeftOnCell1OfPage4", 25, {{kTab, 3}, {kLeft}}, {3, 6, 9, "PAGE 1/3"}},
        MoveCase{"LeftOnCell1OfPage2", 25, {{kTab}, {kLeft}}, {1, 8, 9, "PAGE 1/3"}},
        MoveCase{"RightOnLastCellOfPage6", 25, {{kTab, 5}, {kRight, 3}}, {6, 3, 9, "PAGE 1/3"}},
        MoveCase{"LeftOnCell1OfPage1", 25, {{kLeft}}, {1, 1, 9, "PAGE 1/3"}},
        MoveCase{"TabOnPage6", 25, {{kTab, 6}}, {6, 1, 9, "PAGE 1/3"}},
        MoveCase{"ShiftTabOnPage1", 25, {{kShiftTab}}, {1, 1, 9, "PAGE 1/3"}},
        MoveCase{"TabGoesToCell1", 25, {{kRight, 2}, {kTab}}, {2, 1, 9, "PAGE 1/3"}},
        MoveCase{
            "ShiftTabGoesToCell1", 25, {{kTab}, {kRight, 4}, {kShiftTab}}, {1, 1, 9, "PAGE 1/3"}},
        MoveCase{"PagesKeepTheRow", 25, {{kDown, 3}, {kTab}, {kRight}}, {2, 2, 12, "PAGE 1/3"}},
        MoveCase{"F7AndF8AreRightAndLeft", 25, {{kF7, 3}, {kF8}}, {1, 3, 9, "PAGE 1/3"}},
        MoveCase{"F7OverThePageEdge", 25, {{kF7, 8}}, {2, 1, 9, "PAGE 1/3"}},
        MoveCase{"DownOnRow18OfAFullGroup", 25, {{kDown, 10}}, {1, 1, 9, "PAGE 2/3"}},
        MoveCase{"DownOnTheLastRowOfTheList", 25, {{kEnd}, {kDown, 5}}, {1, 1, 13, "PAGE 3/3"}},
        MoveCase{"DownOnRow18AtTheListEnd", 20, {{kPgDn}, {kDown, 10}}, {1, 1, 18, "PAGE 2/2"}},
        MoveCase{"UpOnRow9OfGroup3", 40, {{kEnd}, {kUp}}, {1, 1, 18, "PAGE 3/4"}},
        MoveCase{"UpOnRow9OfGroup1", 25, {{kPgDn}, {kUp}}, {1, 1, 18, "PAGE 1/3"}},
        MoveCase{"UpOnRow9OfGroup0", 25, {{kUp}}, {1, 1, 9, "PAGE 1/3"}},
        MoveCase{"PgDnPullsTheRowUp", 23, {{kPgDn}, {kDown, 6}, {kPgDn}}, {1, 1, 11, "PAGE 3/3"}},
        MoveCase{"PgDnKeepsTheRow", 25, {{kDown, 4}, {kPgDn}}, {1, 1, 13, "PAGE 2/3"}},
        MoveCase{"PgDnAtTheListEnd", 20, {{kPgDn, 2}}, {1, 1, 9, "PAGE 2/2"}},
        MoveCase{"EndWith30Matches", 30, {{kDown, 2}, {kEnd}}, {1, 1, 11, "PAGE 3/3"}},
        MoveCase{"EndWith31Matches", 31, {{kDown, 6}, {kEnd}}, {1, 1, 9, "PAGE 4/4"}},
        MoveCase{"EndWith25Matches", 25, {{kDown, 7}, {kEnd}}, {1, 1, 13, "PAGE 3/3"}},
        MoveCase{"EndWith23Matches", 23, {{kDown, 9}, {kEnd}}, {1, 1, 11, "PAGE 3/3"}},
        MoveCase{"EndWith20Matches", 20, {{kEnd}}, {1, 1, 9, "PAGE 2/2"}},
        MoveCase{"EndAtTheListEnd", 5, {{kDown, 2}, {kEnd}}, {1, 1, 11, "PAGE 1/1"}},
        MoveCase{"HomeKeepsTheRow", 30, {{kDown, 4}, {kPgDn, 2}, {kHome}}, {1, 1, 13, "PAGE 1/3"}},
        MoveCase{"PgUpKeepsTheRow", 30, {{kDown, 4}, {kPgDn, 2}, {kPgUp}}, {1, 1, 13, "PAGE 2/3"}},
        MoveCase{"PgUpAndHomeOnGroup0", 30, {{kDown}, {kPgUp}, {kHome}}, {1, 1, 10, "PAGE 1/3"}},
        MoveCase{"GroupsKeepPageAndCell",
                 30,
                 {{kTab, 3}, {kRight, 2}, {kPgDn}, {kEnd}, {kHome}},
                 {4, 3, 9, "PAGE 1/3"}},
        MoveCase{"OtherKeysAreIgnored",
                 25,
                 {{Plain('a')},
                  {Plain('5')},
                  {Plain(key::kBackspace)},
                  {Plain(' ')},
                  {Ext(key::kF5)},
                  {Ext(key::kF9)},
                  {Ext(key::kInsert)},
                  {Ext(key::kDelete)}},
                 {1, 1, 9, "PAGE 1/3"}},
        MoveCase{"ThousandMatches", 1000, {{kEnd}}, {1, 1, 9, "PAGE 100/100"}}),
    [](const auto& info) { return info.param.name; });

// Keys that cannot move still rewrite the information window; PgUp, PgDn,
// Home, Tab and Shift-Tab at their edges do nothing.
struct RewriteCase {
  std::string name;
  std::vector<Step> before;
  Key key;
  bool rewrites;
};

class InformationRewrite : public Browser, public ::testing::WithParamInterface<RewriteCase> {};

TEST_P(InformationRewrite, AtTheEdges) {
  const RewriteCase& c = GetParam();
  // Five devices are a single group ending at row 13, so PgUp, PgDn, Home and End have no other
  // group to go to.
  Devices(5);
  for (const Step& s : c.before) test::Press(h, s.key, s.times);
  test::Press(h, {c.key});
  size_t waits = 0;
  size_t keyIndex = 0;
  for (const Step& s : c.before) keyIndex += s.times;
  h.console.onWait = [&](const platform::DisplaySource&) {
    // The text is written when the browser is about to take the key under test: keyIndex counts
    // the presses before it, so five Tabs and two Rights make 7, and waits, counted from 0,
    // reaches that on the eighth wait. Written earlier, it could be wiped by one of the keys
    // before; written later, it would stay whatever the key does.
    if (waits++ == keyIndex) h.screen.WriteAt(2, 21, "SCRIBBLE");
  };
  ASSERT_TRUE(Run());
  EXPECT_EQ(RowText(h.page(), 21, 2, 9) == "SCRIBBLE", !c.rewrites);
}

// The keys before the one tested lead to the edge: five Tabs to page 6 and two Rights to its last
// cell, or four Downs to row 13.
INSTANTIATE_TEST_SUITE_P(
    Edges, InformationRewrite,
    ::testing::Values(RewriteCase{"Right", {{kTab, 5}, {kRight, 2}}, kRight, true},
                      RewriteCase{"Left", {}, kLeft, true}, RewriteCase{"Up", {}, kUp, true},
                      RewriteCase{"Down", {{kDown, 4}}, kDown, true},
                      RewriteCase{"End", {}, kEnd, true}, RewriteCase{"PgUp", {}, kPgUp, false},
                      RewriteCase{"PgDn", {}, kPgDn, false}, RewriteCase{"Home", {}, kHome, false},
                      RewriteCase{"Tab", {{kTab, 5}}, kTab, false},
                      RewriteCase{"ShiftTab", {}, kShiftTab, false}),
    [](const auto& info) { return info.param.name; });

struct OutcomeCase {
  std::string name;
  std::vector<Step> steps;
  Outcome outcome;
};

class BrowserOutcomes : public Browser, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(BrowserOutcomes, AsTheKeysSay) {
  const OutcomeCase& c = GetParam();
  Devices(12);
  for (const Step& s : c.steps) test::Press(h, s.key, s.times);
  h.console.PressExtended(key::kDown);  // left unread when the browser returns
  EXPECT_FALSE(Run());
  // Just the extra Down must be left: none would mean that the browser read past the key that ends
  // it, more that it stopped early.
  EXPECT_EQ(h.console.KeysLeft(), 1u);
  EXPECT_EQ(outcome, c.outcome);
}

// Esc ends the browser from the pages but on a sheet goes back to them, so the last case needs it
// twice. F2, F3 and F4 end it from either place with the same outcome.
INSTANTIATE_TEST_SUITE_P(
    PagesAndSheets, BrowserOutcomes,
    ::testing::Values(OutcomeCase{"EscOnPage", {{kEsc}}, Outcome::Back},
                      OutcomeCase{"F2OnPage", {{kF2}}, Outcome::MainMenu},
                      OutcomeCase{"F3OnPage", {{kF3}}, Outcome::Exit},
                      OutcomeCase{"F4OnPage", {{kF4}}, Outcome::Back},
                      OutcomeCase{"F2OnSheet", {{kEnter}, {kPgDn}, {kF2}}, Outcome::MainMenu},
                      OutcomeCase{"F3OnSheet", {{kEnter}, {kF3}}, Outcome::Exit},
                      OutcomeCase{"F4OnSheet", {{kEnter}, {kRight}, {kF4}}, Outcome::Back},
                      OutcomeCase{
                          "EscFromSheetThenEsc", {{kEnter}, {kEsc}, {kEsc}}, Outcome::Back}),
    [](const auto& info) { return info.param.name; });

TEST_F(Browser, EscOnAShortListEndsWithBack) {
  Devices(3);
  h.console.Press(key::kEsc);
  EXPECT_FALSE(Run());
  EXPECT_EQ(outcome, Outcome::Back);
}

TEST_F(Browser, F4OnASheetLeavesTheSheetOnScreen) {
  Devices(12);
  Script({{kEnter}, {kF4}});
  EXPECT_FALSE(Run());
  // The browser returns straight from the sheet, without drawing the pages again.
  EXPECT_EQ(RowText(h.page(), 6, 33, 46), "DATA SHEET 1/2");
}

TEST_F(Browser, EnterOpensTheSheetsOfTheCursorRowOnAnyPage) {
  Devices(25);
  // PgDn leads to group 2 and three Downs to row 12, so the device is 10 + 12 - 8 = 14. The book
  // page and cell make no difference to the sheet, which opens on row 9 of its left column.
  Script({{kPgDn}, {kTab, 2}, {kRight}, {kDown, 3}, {kEnter}});
  ASSERT_TRUE(Run());
  const auto& page = h.page();
  EXPECT_EQ(Sheet(), (SheetCursor{1, true, 9}));
  EXPECT_EQ(RowText(page, 8, 31, 41), "      DEV14");
  EXPECT_EQ(RowText(page, 24), [] {
    std::string s(screen::StatusText(screen::StatusMessage::DataSheets));
    s.resize(80, ' ');
    return s;
  }());
  EXPECT_EQ(RowText(page, 25, 31, 46), "F4-DATABOOK MENU");
  // Device 14's process byte is 56: TERVALO.
  EXPECT_EQ(InfoLine(), "This device uses Tervalo process.");
  // The information frame stays.
  EXPECT_EQ(RowText(page, 20, 3, 36), "Halvorn gives you more information");
}

TEST_F(Browser, EscOnASheetBringsBackTheSamePageCellRowAndInformation) {
  Devices(25);
  PageRecorder r;
  r.Attach(h);
  Script({{kPgDn}, {kTab, 3}, {kRight, 5}, {kDown, 4}, {kEnter}, {kPgDn}, {kDown, 3}, {kEsc}});
  ASSERT_TRUE(Run());
  // One page is kept per wait, the last one after Esc. Enter, PgDn, three Downs and Esc are six
  // keys, so the page six before the last is the one on which Enter was read.
  const platform::Page& beforeEnter = r.shots[r.shots.size() - 1 - 6];
  EXPECT_EQ(h.page(), beforeEnter) << testing::PageDump(h.page());
  EXPECT_EQ(Cursor(), (BookCursor{4, 6, 13, "PAGE 2/3"}));
  EXPECT_EQ(InfoLine().substr(0, 24), "Minimum Common Mode Reje");
  // Browsing goes on from there.
  h.console.PressExtended(key::kRight);
  ASSERT_TRUE(Run());
}

TEST_F(Browser, APressOnADevicesCellOpensItsSheetsAsEnterThere) {
  Devices(12);
  const PageLayout& layout = LayoutOfPage(1);
  // A press is given as column and row. Row 11 holds the third device, and the first and last
  // columns of a cell both belong to it.
  h.console.PressCell({layout.CellStart(2), 11});
  ASSERT_TRUE(Run());
  EXPECT_EQ(RowText(h.page(), 8, 31, 41), "       DEV3");
  EXPECT_EQ(Sheet(), (SheetCursor{1, true, 9}));
  // Again, then Esc: the pages, the cursor on the cell pressed.
  h.console.PressCell({layout.CellStart(2) + layout.CellWidth(2) - 1, 11});
  h.console.Press(key::kEsc);
  ASSERT_TRUE(Run());
  // The browser started on cell 1, row 9, so the press itself moved the cursor.
  EXPECT_EQ(Cursor(), (BookCursor{1, 2, 11, "PAGE 1/2"}));
}

TEST_F(Browser, APressOnADevicesNameOpensItsSheetsTheCellKept) {
  Devices(12);
  // Right chooses cell 2 beforehand; the press on the name then changes just the row.
  h.console.PressExtended(key::kRight);
  h.console.PressCell({4, 12});
  h.console.Press(key::kEsc);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Cursor(), (BookCursor{1, 2, 12, "PAGE 1/2"}));
}

TEST_F(Browser, PressesBesideTheDevicesDoNothing) {
  // Three devices fill rows 9 to 11, which makes row 12 the first without a device.
  Devices(3);
  const PageLayout& layout = LayoutOfPage(1);
  // Below the last device, on the column titles, on the frame.
  h.console.PressCell({layout.CellStart(1), 12});
  h.console.PressCell({layout.CellStart(1), 7});
  h.console.PressCell({1, 10});
  h.console.PressCell({80, 10});
  ASSERT_TRUE(Run());
  EXPECT_EQ(Cursor(), (BookCursor{1, 1, 9, "PAGE 1/1"}));
  EXPECT_NE(RowText(h.page(), 6, 33, 46), "DATA SHEET 1/2");
}

TEST_F(Browser, APressOnASheetValuePutsTheCursorOnIt) {
  Devices(3);
  const SheetColumns columns = ColumnsOfSheet(1);
  // The presses take the first column of one value cell and the last column of the other, 31 + 11
  // - 1 = 41, so both borders are tested. Column 2 lies outside the value cells.
  const platform::CellPress onRightValue{columns.right.valueColumn, columns.right.top + 2};
  const platform::CellPress onLabel{2, columns.left.top};
  const platform::CellPress onLeftValue{columns.left.valueColumn + columns.left.width - 1,
                                        columns.left.bottom};
  struct Case {
    std::vector<platform::CellPress> presses;
    SheetCursor cursor;
  };
  for (const Case& c : {
           Case{{onRightValue}, {1, false, columns.right.top + 2}},
           Case{{onRightValue, onLabel}, {1, false, columns.right.top + 2}},
           Case{{onRightValue, onLeftValue}, {1, true, columns.left.bottom}},
       }) {
    // Each Run begins on the pages again, so Enter has to come before the presses on the sheet.
    h.console.Press(key::kEnter);
    for (auto press : c.presses) h.console.PressCell(press);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Sheet(), c.cursor) << c.presses.size();
  }
}

TEST_F(Browser, BrowsingGoesOnAfterTheSheets) {
  Devices(25);
  Script({{kDown}, {kEnter}, {kEsc}, {kDown}, {kRight}});
  ASSERT_TRUE(Run());
  EXPECT_EQ(Cursor(), (BookCursor{1, 2, 11, "PAGE 1/3"}));
}

struct SheetCase {
  std::string name;
  std::vector<Step> steps;  // after ENTER
  SheetCursor expected;
};

class SheetMoves : public Browser, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(SheetMoves, CursorAndInformation) {
  const SheetCase& c = GetParam();
  Devices(12);
  for (int i = 1; i <= 12; ++i) test::FillDevice(f, i);
  // Two Downs from row 9 choose device 3, the one whose sentences are asked for below.
  Script({{kDown, 2}, {kEnter}});
  for (const Step& s : c.steps) test::Press(h, s.key, s.times);
  ASSERT_TRUE(Run());
  SheetCursor cursor = Sheet();
  EXPECT_EQ(cursor, c.expected) << testing::PageDump(h.page());
  SheetColumns columns = ColumnsOfSheet(cursor.sheet);
  const SheetColumn& column = cursor.left ? columns.left : columns.right;
  auto id = database::ParameterAtSheetCell(
      cursor.sheet, cursor.left ? database::SheetSide::Left : database::SheetSide::Right,
      cursor.row - column.top + 1);
  ASSERT_TRUE(id.has_value());
  EXPECT_EQ(InfoLine(), info::ParameterSentence(f.db, 3, *id).first);
  EXPECT_EQ(InfoLine(22), info::ParameterSentence(f.db, 3, *id).second);
}

// The left column has rows 9 to 18, the right one rows 8 to 18 on sheet 1 and 8 to 17 on sheet 2.
// Up and Down wrap within a column: on the right of sheet 2, nine Downs from row 9 pass row 17 and
// end on row 8. Changing sides keeps the row if the other side has it; otherwise 8 becomes 9 and
// 18 becomes 17. PgUp and PgDn both switch sheets and put the cursor back on row 9 at the left.
INSTANTIATE_TEST_SUITE_P(
    Keys, SheetMoves,
    ::testing::Values(
        SheetCase{"Opening", {}, {1, true, 9}},
        SheetCase{"UpOnTopLineWraps", {{kUp}}, {1, true, 18}},
        SheetCase{"DownOnBottomLineWraps", {{kDown, 10}}, {1, true, 9}},
        SheetCase{"RightKeepsTheRow", {{kDown, 4}, {kRight}}, {1, false, 13}},
        SheetCase{"RightRow8ToLeftRow9", {{kRight}, {kUp}, {kLeft}}, {1, true, 9}},
        SheetCase{"RightColumnWraps", {{kRight}, {kUp, 2}}, {1, false, 18}},
        SheetCase{"Sheet2LeftRow18ToRightRow17", {{kPgDn}, {kUp}, {kRight}}, {2, false, 17}},
        SheetCase{"Sheet2RightColumnWraps", {{kPgDn}, {kRight}, {kDown, 9}}, {2, false, 8}},
        SheetCase{"PgDnShowsSheet2", {{kDown}, {kRight}, {kPgDn}}, {2, true, 9}},
        SheetCase{"PgDnOnSheet2ShowsSheet1", {{kPgDn, 2}}, {1, true, 9}},
        SheetCase{"PgUpSwitchesToo", {{kPgUp}}, {2, true, 9}},
        SheetCase{"F7AndF8", {{kF7}, {kDown}, {kF8}}, {1, true, 10}},
        SheetCase{"OtherKeysAreIgnored",
                  {{kTab}, {Plain('x')}, {kHome}, {kEnd}, {Ext(key::kF5)}},
                  {1, true, 9}},
        SheetCase{"ReferenceLine", {{kPgDn}, {kUp}}, {2, true, 18}}),
    [](const auto& info) { return info.param.name; });

struct HelpCase {
  std::string name;
  std::vector<Step> steps;  // ending with F1
  screen::HelpTopic helpPage;
};

class BrowserHelp : public Browser, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(BrowserHelp, ShowsItsPageAndGivesTheScreenBack) {
  const HelpCase& c = GetParam();
  Devices(12);
  PageRecorder r;
  r.Attach(h);
  for (const Step& s : c.steps) test::Press(h, s.key, s.times);
  Script({{kEsc}});
  ASSERT_TRUE(Run());
  ASSERT_GE(r.shots.size(), 3u);
  // The last three waits are for F1, for the Esc that closes the help and for the key after it, so
  // the third page from the end is the screen before the help.
  const platform::Page& beforeHelp = r.shots[r.shots.size() - 3];
  const platform::Page& inHelp = r.shots[r.shots.size() - 2];
  std::string helpText;
  for (int row = 4; row <= 25; ++row) helpText += RowText(inHelp, row, 15, 65);
  std::string_view firstLine;
  for (std::string_view line : screen::HelpPageText(c.helpPage))
    if (!line.empty() && line.find_first_not_of(' ') != std::string_view::npos) {
      firstLine = line.substr(line.find_first_not_of(' '));
      break;
    }
  // An empty string is found in any text, so without this the next check would pass whatever the
  // help page showed.
  ASSERT_FALSE(firstLine.empty());
  EXPECT_NE(helpText.find(firstLine), std::string::npos) << testing::PageDump(inHelp);
  EXPECT_EQ(h.page(), beforeHelp);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, BrowserHelp,
    ::testing::Values(HelpCase{"OnPages", {{kRight}, {kF1}}, screen::HelpTopic::DataBookPages},
                      HelpCase{
                          "OnSheets", {{kEnter}, {kDown}, {kF1}}, screen::HelpTopic::DataSheets}),
    [](const auto& info) { return info.param.name; });

TEST_F(Browser, MonochromeHighlightIsInverse) {
  HeadlessScreen mono(platform::Adapter::Monochrome);
  Devices(3);
  // Run works on h, so the browser is called directly with the monochrome screen; the database is
  // still the fixture's.
  EXPECT_TRUE(test::RunsOutOfKeys([&] { BrowseResults(mono.screen, f.db); }));
  // Column 14 lies in the highlighted first cell of row 9, black on light grey; column 13, just
  // before it, stays bright white on black.
  EXPECT_EQ(testing::AttrAt(mono.page(), 14, 9), 0x70);
  EXPECT_EQ(testing::AttrAt(mono.page(), 13, 9), 0x0F);
}

}  // namespace
}  // namespace tessavar::databook
