/*
 * Drives the two criteria screens on a headless console and checks what they draw, which keys they
 * take and how they end. A test queues its whole script of keys first and then runs a screen,
 * which returns once a key ends it, so a script needs such a key. The page waits[k] is taken just
 * before key k, which puts the effect of key k on waits[k + 1]. Both screens of a ScreenRun work
 * on the same selection and devices. KeysLeft tells whether the screen ended before the script
 * did.
 */
#include "selection/selection_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/help.h"
#include "selection/search.h"
#include "selection/tests/screen_run.h"

namespace tessavar::selection {
namespace {

namespace key = platform::key;
using database::ParameterId;
using tessavar::testing::Attr;
using tessavar::testing::AttrAt;
using enum tessavar::testing::Colour;
using tessavar::testing::Background;
using tessavar::testing::CharAt;
using tessavar::testing::PageDump;
using tessavar::testing::RowHasAttr;
using tessavar::testing::RowText;

// The resize also cuts a text that is longer than the width, so the width must be no less than the
// text's length or the end of the expected text is lost.
std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// Both end columns are included. The foreground is left out, since these checks are mostly made on
// cleared rows where it cannot be seen.
bool RowBackground(const platform::Page& p, int row, int first, int last, int background) {
  for (int column = first; column <= last; ++column)
    if (Background(AttrAt(p, column, row)) != background) return false;
  return true;
}

// The same characters everywhere and the same colours wherever a character
// shows; a blank's foreground cannot be seen and is not compared.
::testing::AssertionResult SameLook(const platform::Page& a, const platform::Page& b) {
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      uint8_t ca = CharAt(a, column, row), aa = AttrAt(a, column, row), ab = AttrAt(b, column, row);
      // A blank with attribute 0x1F in one page and 0x1E in the other counts as equal, because
      // both have background 1; a letter with the same two attributes does not.
      bool same =
          ca == CharAt(b, column, row) && (ca == ' ' ? Background(aa) == Background(ab) : aa == ab);
      // The first cell that differs ends the comparison, and both pages are printed with it to
      // show the surroundings.
      if (!same)
        return ::testing::AssertionFailure() << "cell (" << column << ", " << row << ")\n"
                                             << PageDump(a) << PageDump(b);
    }
  return ::testing::AssertionSuccess();
}

// The supply row's three choices: SINGLE, down to 3 V, up to 15 V.
void ChooseSingle3To15(criteria::CriteriaSelection& selection) {
  selection[criteria::CritSupply] = 1;
  selection[criteria::CritVccMin] = 2;
  selection[criteria::CritVccMax] = 3;
}

// --- Drawing ---------------------------------------------------------------------

TEST(StandardSelectionScreen, DrawsTheScreenWithTheCurrentChoices) {
  ScreenRun r;
  ChooseSingle3To15(r.selection);
  r.selection[criteria::CritVio] = 2;
  r.selection[criteria::CritBandWidth] = 5;
  r.Keys({Key(key::kEsc)});
  r.Standard();
  // Esc is the only key, so there is a single wait and its page is the first full drawing. The
  // assertion stops the test before waits[0] is read from an empty list.
  ASSERT_EQ(r.waits.size(), 1u);
  const platform::Page& p = r.waits[0];
  EXPECT_EQ(RowText(p, 2, 16, 34), "H  A  L  V  O  R  N");
  EXPECT_EQ(RowText(p, 7, 31, 48), "STANDARD SELECTION");
  EXPECT_EQ(CharAt(p, 1, 7), 0xC9);
  EXPECT_EQ(CharAt(p, 80, 21), 0xBC);
  EXPECT_EQ(CharAt(p, 1, 21), 0xC8);
  // The bytes are code page 437, where 0xE6 is the micro sign. The labels begin at column 3, so a
  // label of n characters ends at column 2 + n.
  const std::pair<int, std::string_view> rows[] = {
      {9, "SUPPLY,VCCMIN,MAX(V)"},  {11, "VIO (\xE6V)............"}, {13, "IIB (nA)............"},
      {15, "AVD (V/mV).........."}, {17, "Slew Rate (V/\xE6s)...."}, {19, "Band Width (MHz)...."}};
  for (auto [row, label] : rows) {
    EXPECT_EQ(RowText(p, row, 3, 2 + label.size()), label) << row;
    EXPECT_EQ(AttrAt(p, 3, row), row == 9 ? kHighlightAttr : kLabelAttr) << row;
  }
  EXPECT_EQ(RowText(p, 9, 24, 54), "SINGLE, Down to 3 V, Up to 15 V");
  // The expected text includes the blank after the value, so a longer value or a leftover
  // character would fail the comparison.
  EXPECT_EQ(RowText(p, 11, 24, 30), "\xF3 1500 ");
  EXPECT_EQ(RowText(p, 13, 24, 27), "ANY ");
  EXPECT_EQ(RowText(p, 19, 24, 30), "\xF3 0.55 ");
  EXPECT_EQ(AttrAt(p, 24, 11), kValueAttr);
  EXPECT_EQ(AttrAt(p, 24, 9), kValueAttr);
  // The bar covers columns 2 to 23 of the first row.
  EXPECT_TRUE(RowHasAttr(p, 9, 2, 23, kHighlightAttr));
  // The bar begins at column 2 and must not recolour the frame beside it, which stays white on
  // blue.
  EXPECT_EQ(AttrAt(p, 1, 9), 0x1F);  // the frame
  EXPECT_EQ(HighlightedRow(p), 9);
  // Lines 22 and 23 stay black; 24 and 25 are the status text and key bar.
  for (int row : {22, 23}) {
    EXPECT_EQ(RowText(p, row, 1, 80), std::string(80, ' '));
    EXPECT_TRUE(RowBackground(p, row, 1, 80, 0)) << row;
  }
  EXPECT_EQ(RowText(p, 24, 1, 80),
            "Arrow keys:Cursor. ENTER: select. 'C':'Customer Selection'. 'R':Reset Parameters");
  EXPECT_EQ(RowText(p, 25, 1, 2), "F1");
  EXPECT_EQ(RowText(p, 25, 3, 7), "-HELP");
  EXPECT_EQ(RowText(p, 25, 33, 45), "-START SEARCH");
  EXPECT_EQ(RowText(p, 25, 47, 66), "<esc>Previous Screen");
}

TEST(CustomerSelectionScreen, DrawsTheScreenWithTheCurrentChoices) {
  ScreenRun r;
  r.selection[criteria::CritVio] = 2;   // chosen on the standard screen
  r.selection[criteria::CritCmrr] = 1;  // a detailed choice
  r.selection[criteria::CritVn10kHz] = 4;
  r.Keys({Key(key::kEsc)});
  r.Customer();
  ASSERT_EQ(r.waits.size(), 1u);
  const platform::Page& p = r.waits[0];
  EXPECT_EQ(RowText(p, 7, 31, 48), "CUSTOMER SELECTION");
  EXPECT_EQ(CharAt(p, 1, 22), 0xC8);
  EXPECT_EQ(CharAt(p, 80, 22), 0xBC);
  const std::string_view labels[] = {
      "SUPPLY,VCCMin,Max(V)",       "VIO (\xE6V)............", "IIB (nA)............",
      "AVD (V/mV)..........",       "Slew Rate (V/\xE6s)....", "Band Width (MHz)....",
      "Alpha VIO (\xE6V/\xF8)....", "IIO (nA)............",    "VICR (V)............",
      "CMRR (dB)...........",       "IOS (mA)...........",     "ICC (mA)...........",
      "Vn 10Hz (nV/Hz-\xAB)..",     "Vn 10KHz (nV/Hz-\xAB)."};
  // Sixteen criteria take fourteen rows because the first row holds the three supply criteria.
  // That puts entry i on row 8 + i: VIO on 9, CMRR on 17 and the last noise row on 21.
  for (int i = 0; i < 14; ++i) {
    int row = 8 + i;
    EXPECT_EQ(RowText(p, row, 3, 2 + labels[i].size()), labels[i]) << row;
  }
  EXPECT_EQ(RowText(p, 8, 24, 37), "ANY, ANY, ANY ");
  EXPECT_EQ(RowText(p, 9, 24, 30), "\xF3 1500 ");
  EXPECT_EQ(RowText(p, 17, 24, 28), "\xF2 80 ");
  EXPECT_EQ(RowText(p, 21, 24, 28), "\xF3 43 ");
  EXPECT_EQ(RowText(p, 20, 24, 27), "ANY ");
  EXPECT_EQ(AttrAt(p, 24, 17), kValueAttr);
  EXPECT_EQ(AttrAt(p, 3, 17), kLabelAttr);
  EXPECT_EQ(HighlightedRow(p), 8);
  // Unlike the standard screen's text, this one is shorter than the line, so the rest of the 80
  // columns must be blank.
  EXPECT_EQ(RowText(p, 24, 1, 80),
            Padded("Use Arrow keys and press ENTER to select.  'R':Reset Parameters", 80));
  EXPECT_EQ(RowText(p, 25, 33, 45), "-START SEARCH");
}

// --- Moving over the rows -----------------------------------------------------------

struct MoveCase {
  bool customer;
  // Pressed in this order; the test adds the Esc that ends the screen.
  std::vector<platform::KeyPress> keys;
  int row;  // the highlighted row afterwards
};

class RowMoves : public ::testing::TestWithParam<MoveCase> {};

// The page looked at is the last one, drawn after the case's final key and before the closing Esc.
// Every key gives one wait, so a count of keys + 1 also shows that none of them ended the screen
// early.
TEST_P(RowMoves, TheBarMovesAndWraps) {
  const MoveCase& c = GetParam();
  ScreenRun r;
  for (auto k : c.keys) r.h.console.Press(k);
  r.Keys({Key(key::kEsc)});
  c.customer ? r.Customer() : r.Standard();
  ASSERT_EQ(r.waits.size(), c.keys.size() + 1);
  EXPECT_EQ(HighlightedRow(r.waits.back()), c.row) << PageDump(r.waits.back());
  // Only one row is highlighted.
  int rows = 0;
  // HighlightedRow stops at the first bar it finds, so an old bar left further down would be seen
  // only by counting over all rows.
  for (int row = 8; row <= 21; ++row)
    rows += RowHasAttr(r.waits.back(), row, 2, 23, kHighlightAttr);
  EXPECT_EQ(rows, 1);
}

// The standard screen has six rows, 9 to 19 in steps of two, and the customer screen fourteen, 8
// to 21. Down, Right, PgDn and F7 move down by one row; Up, Left, PgUp and F8 move up. In the case
// that ends on 18, four steps up from row 8 wrap to 21 and go on over 20 and 19.
INSTANTIATE_TEST_SUITE_P(
    Keys, RowMoves,
    ::testing::Values(
        MoveCase{false, {}, 9}, MoveCase{false, {Ext(key::kDown)}, 11},
        MoveCase{false, {Ext(key::kRight), Ext(key::kPgDn), Ext(key::kF7)}, 15},
        MoveCase{
            false,
            {Ext(key::kDown), Ext(key::kDown), Ext(key::kDown), Ext(key::kDown), Ext(key::kDown)},
            19},
        // Down from the band width row wraps to the supply row, and back up.
        MoveCase{false,
                 {Ext(key::kDown), Ext(key::kDown), Ext(key::kDown), Ext(key::kDown),
                  Ext(key::kDown), Ext(key::kDown)},
                 9},
        MoveCase{false, {Ext(key::kUp)}, 19},
        MoveCase{false, {Ext(key::kLeft), Ext(key::kPgUp), Ext(key::kF8)}, 15},
        // Plain keys other than C, R, Enter and Esc and other extended keys do nothing.
        MoveCase{false,
                 {Ext(key::kDown), Key('x'), Key('7'), Key(key::kTab), Key(key::kBackspace),
                  Key(' '), Ext(key::kF4), Ext(key::kF6), Ext(key::kHome), Ext(key::kEnd)},
                 11},
        MoveCase{true, {}, 8}, MoveCase{true, {Ext(key::kDown), Ext(key::kF7)}, 10},
        MoveCase{true, {Ext(key::kUp)}, 21}, MoveCase{true, {Ext(key::kUp), Ext(key::kDown)}, 8},
        MoveCase{true, {Ext(key::kUp), Ext(key::kUp), Ext(key::kLeft), Ext(key::kPgUp)}, 18},
        // C does nothing on the customer screen.
        MoveCase{true, {Ext(key::kDown), Key('C'), Key('c'), Key('q'), Ext(key::kF4)}, 9}));

TEST(StandardSelectionScreen, IgnoredKeysLeaveTheScreenAsItWas) {
  ScreenRun r;
  // F9 has the scan code 0x43, which is also the character 'C'. Ignoring it here shows that an
  // extended key is not taken for the plain key of the same code.
  r.Keys({Key('x'), Key('5'), Key(key::kTab), Ext(key::kF4), Ext(key::kF9), Ext(key::kHome),
          Key(key::kEsc)});
  r.Standard();
  ASSERT_EQ(r.waits.size(), 7u);
  // Six ignored keys lie between these two pages, and the whole page must be the same, the bar's
  // place included.
  EXPECT_EQ(r.waits.back(), r.waits.front());
  EXPECT_EQ(r.outcome, screen::Outcome::Back);
  EXPECT_EQ(r.selection, criteria::CriteriaSelection{});
}

// --- Leaving ---------------------------------------------------------------------

struct LeaveCase {
  bool customer;
  platform::KeyPress key;
  screen::Outcome outcome;
  // True if the key also sets every slot back to 0, which is ANY.
  bool reset;
};

class LeaveKeys : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveKeys, EndTheScreenWithTheirOutcomes) {
  const LeaveCase& c = GetParam();
  ScreenRun r;
  // Slot 1 everywhere makes a reset visible, and so is a key that changes only some of the slots.
  r.selection.fill(1);
  r.h.console.Press(c.key);
  c.customer ? r.Customer() : r.Standard();
  EXPECT_EQ(r.waits.size(), 1u);
  // No Esc follows in the script, so the key under test has to end the screen by itself.
  EXPECT_EQ(r.h.console.KeysLeft(), 0u);
  EXPECT_EQ(r.outcome, c.outcome);
  criteria::CriteriaSelection expected;
  expected.fill(c.reset ? 0 : 1);
  EXPECT_EQ(r.selection, expected);
}

// R and Esc both end with Back; only the cleared selection tells the two apart.
INSTANTIATE_TEST_SUITE_P(
    Keys, LeaveKeys,
    ::testing::Values(LeaveCase{false, Key('C'), screen::Outcome::Customer, false},
                      LeaveCase{false, Key('c'), screen::Outcome::Customer, false},
                      LeaveCase{false, Key('R'), screen::Outcome::Back, true},
                      LeaveCase{false, Key('r'), screen::Outcome::Back, true},
                      LeaveCase{false, Key(key::kEsc), screen::Outcome::Back, false},
                      LeaveCase{false, Ext(key::kF2), screen::Outcome::MainMenu, false},
                      LeaveCase{false, Ext(key::kF3), screen::Outcome::Exit, false},
                      LeaveCase{true, Key('R'), screen::Outcome::Back, true},
                      LeaveCase{true, Key('r'), screen::Outcome::Back, true},
                      LeaveCase{true, Key(key::kEsc), screen::Outcome::Back, false},
                      LeaveCase{true, Ext(key::kF2), screen::Outcome::MainMenu, false},
                      LeaveCase{true, Ext(key::kF3), screen::Outcome::Exit, false}));

// --- Help ------------------------------------------------------------------------------

struct HelpCase {
  bool customer;
  std::vector<platform::KeyPress> before;  // keys before F1
  screen::HelpTopic helpPage;
};

class ScreenHelp : public ::testing::TestWithParam<HelpCase> {};

// Three keys follow the case's own. F1 is taken on page f1, the first Esc on the help page f1 + 1,
// and the second Esc on the restored screen f1 + 2, where it ends the run. The standard case moves
// the bar first, so giving the screen back includes the bar's position and not just the initial
// drawing.
TEST_P(ScreenHelp, F1ShowsTheScreensHelpPageAndGivesTheScreenBack) {
  const HelpCase& c = GetParam();
  ScreenRun r;
  for (auto k : c.before) r.h.console.Press(k);
  r.Keys({Ext(key::kF1), Key(key::kEsc), Key(key::kEsc)});
  c.customer ? r.Customer() : r.Standard();
  const size_t f1 = c.before.size();
  ASSERT_EQ(r.waits.size(), f1 + 3);
  std::string_view first = screen::HelpPageText(c.helpPage)[0];
  EXPECT_EQ(RowText(r.waits[f1 + 1], 5, 16, 15 + first.size()), first);
  EXPECT_EQ(r.waits[f1 + 2], r.waits[f1]);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenHelp,
    ::testing::Values(HelpCase{false, {Ext(key::kDown)}, screen::HelpTopic::StandardSelection},
                      HelpCase{true, {}, screen::HelpTopic::CustomerSelection}));

// --- The parameter menu --------------------------------------------------------------

TEST(ParameterMenu, TheSupplyMenuDrawsItsPanelAndTheMenuKeyBar) {
  ScreenRun r;
  // Enter opens the first of three menus in a row. The pages are then: 1 the supply type, 2 the
  // lowest voltage, 3 the highest voltage and 4 the screen after the menus; the last Esc leaves
  // the screen.
  r.Keys({Key(key::kEnter), Key(key::kEsc), Key(key::kEsc), Key(key::kEsc), Key(key::kEsc)});
  r.Standard();
  ASSERT_EQ(r.waits.size(), 5u);
  const platform::Page& p = r.waits[1];
  // Panel (42, 10)-(76, 18), single frame, title centred on its top edge.
  EXPECT_EQ(CharAt(p, 42, 10), 0xDA);
  EXPECT_EQ(CharAt(p, 76, 18), 0xD9);
  EXPECT_EQ(AttrAt(p, 42, 10), kPanelFrameAttr);
  // The panel is 35 columns wide and the title has 11 characters, which leaves 12 columns on
  // either side: 42 to 53 and 65 to 76.
  EXPECT_EQ(RowText(p, 10, 54, 64), "Supply Type");
  EXPECT_EQ(AttrAt(p, 54, 10), Attr(kLightGreen, kMagenta));
  // A choice stands on row 12 + slot, so ANY is on row 12 and DUAL, slot 2, on row 14.
  EXPECT_EQ(RowText(p, 12, 50, 52), "ANY");
  EXPECT_EQ(RowText(p, 13, 50, 55), "SINGLE");
  EXPECT_EQ(RowText(p, 14, 50, 53), "DUAL");
  // The supply type has three choices. The rows below them inside the panel must be blank, since
  // the menus that follow in the same panel are longer.
  EXPECT_EQ(RowText(p, 15, 43, 75), std::string(33, ' '));
  EXPECT_EQ(HighlightedItem(p), 12);
  EXPECT_EQ(AttrAt(p, 50, 13), kPanelItemAttr);
  // The row's bar is normal while its menu is open.
  EXPECT_EQ(HighlightedRow(p), 0);
  // The key bar names the calling screen; the status line is cleared to black.
  EXPECT_EQ(RowText(p, 25, 31, 46), "F4-STANDARD MENU");
  EXPECT_EQ(RowText(p, 25, 48, 52), "<esc>");
  EXPECT_EQ(RowText(p, 24, 1, 80), std::string(80, ' '));
  EXPECT_EQ(Background(AttrAt(p, 1, 24)), 0);
  EXPECT_EQ(Background(AttrAt(p, 80, 24)), 0);

  // Esc goes on to the lowest and then the highest supply voltage.
  EXPECT_EQ(RowText(r.waits[2], 10, 54, 64), "VCCMin  (V)");
  EXPECT_EQ(RowText(r.waits[2], 16, 50, 60), "Down to 5 V");
  EXPECT_EQ(RowText(r.waits[2], 17, 43, 75), std::string(33, ' '));
  EXPECT_EQ(RowText(r.waits[3], 10, 54, 64), "VCCMax  (V)");
  EXPECT_EQ(RowText(r.waits[3], 17, 50, 59), "Up to 25 V");

  // The third Esc closes the menu: the panel is gone and the screen's own
  // status text and key bar are back.
  const platform::Page& after = r.waits[4];
  for (int row = 10; row <= 18; ++row) {
    EXPECT_EQ(RowText(after, row, 42, 76), std::string(35, ' ')) << row;
    EXPECT_TRUE(RowBackground(after, row, 42, 76, 1)) << row;
  }
  // SameLook is used because a blank may come back with another foreground; characters and visible
  // colours must still be the same.
  EXPECT_TRUE(SameLook(after, r.waits[0]));
  // Nothing was chosen.
  EXPECT_EQ(r.selection, criteria::CriteriaSelection{});
}

TEST(ParameterMenu, ChoosingTheThreeSupplyCriteriaInTurn) {
  ScreenRun r;
  // DUAL is slot 2 on row 14, and the bar keeps that row when the next menu opens. Enter alone
  // then takes slot 2 of the lowest voltage, and in the third menu one Down leads to slot 3.
  r.Keys({Key(key::kEnter),                                    // open the supply menu
          Ext(key::kDown), Ext(key::kDown), Key(key::kEnter),  // DUAL
          Key(key::kEsc), Key(key::kEnter),                    // Down to 3 V, on the same row
          Key(key::kEsc), Ext(key::kDown), Key(key::kEnter),   // Up to 15 V
          Key(key::kEsc), Key(key::kEsc)});
  r.Standard();
  ASSERT_EQ(r.waits.size(), 11u);
  EXPECT_EQ(r.selection[criteria::CritSupply], 2);
  EXPECT_EQ(r.selection[criteria::CritVccMin], 2);
  EXPECT_EQ(r.selection[criteria::CritVccMax], 3);
  // Each Enter shows the new supply line at once, with the menu still open.
  EXPECT_EQ(RowText(r.waits[4], 9, 24, 45), "DUAL, ANY, ANY        ");
  EXPECT_EQ(HighlightedItem(r.waits[4]), 14);
  EXPECT_EQ(RowText(r.waits[5], 10, 54, 64), "VCCMin  (V)");
  EXPECT_EQ(HighlightedItem(r.waits[5]), 14);  // the bar stayed on its row
  EXPECT_EQ(RowText(r.waits[6], 9, 24, 53), "DUAL, Down to 3 V, ANY        ");
  EXPECT_EQ(HighlightedItem(r.waits[7]), 14);
  // The supply row's field runs from column 24 to column 79, which is 56 characters.
  EXPECT_EQ(RowText(r.waits[10], 9, 24, 79), Padded("DUAL, Down to 3 V, Up to 15 V", 56));
  EXPECT_EQ(AttrAt(r.waits[10], 24, 9), kValueAttr);
  EXPECT_EQ(HighlightedRow(r.waits[10]), 9);
  EXPECT_EQ(RowText(r.waits[10], 24, 1, 20), "Arrow keys:Cursor. E");
}

TEST(ParameterMenu, AMenuOpensOnAnyAndWrapsAtBothEnds) {
  ScreenRun r;
  // If the menu opened on the current choice, slot 3 would put the bar on row 15. It opens on ANY,
  // row 12, instead.
  r.selection[criteria::CritVio] = 3;
  r.Keys({Ext(key::kDown), Key(key::kEnter),  // the VIO menu
          Ext(key::kUp),                      // wraps to the last offered choice
          Key(key::kEnter), Ext(key::kF7),    // chose 6000; Down wraps to ANY
          Ext(key::kDown), Ext(key::kF8), Ext(key::kLeft), Ext(key::kRight), Ext(key::kPgUp),
          Ext(key::kPgDn), Key('x'), Key(key::kEsc), Key(key::kEsc)});
  r.Standard();
  ASSERT_EQ(r.waits.size(), 14u);
  EXPECT_EQ(HighlightedItem(r.waits[2]), 12);
  EXPECT_EQ(RowText(r.waits[2], 10, 55, 63), "VIO  (\xE6V)");
  EXPECT_EQ(RowText(r.waits[2], 16, 50, 55), "\xF3 6000");
  // VIO offers slots 0 to 4, so Up from row 12 wraps to row 16, the last offered choice, and not
  // to row 17, which is empty in this menu.
  EXPECT_EQ(HighlightedItem(r.waits[3]), 16);
  EXPECT_EQ(RowText(r.waits[4], 11, 24, 30), "\xF3 6000 ");
  // From here on each page follows one movement key. F7 wraps from row 16 to 12, Down goes to 13,
  // F8 back to 12, Left wraps to 16, Right wraps to 12 and PgUp wraps to 16 again.
  EXPECT_EQ(HighlightedItem(r.waits[5]), 12);
  EXPECT_EQ(HighlightedItem(r.waits[6]), 13);
  EXPECT_EQ(HighlightedItem(r.waits[7]), 12);
  EXPECT_EQ(HighlightedItem(r.waits[8]), 16);
  EXPECT_EQ(HighlightedItem(r.waits[9]), 12);
  EXPECT_EQ(HighlightedItem(r.waits[10]), 16);
  // This page comes after PgDn and the ignored 'x', so row 12 shows both that PgDn wrapped and
  // that 'x' moved nothing.
  EXPECT_EQ(HighlightedItem(r.waits[12]), 12);
  EXPECT_EQ(r.selection[criteria::CritVio], 4);
}

TEST(ParameterMenu, AShorterValueClearsTheOldOneUpToTheEndOfItsField) {
  ScreenRun r;
  ChooseSingle3To15(r.selection);
  r.selection[criteria::CritAvd] = 1;
  // The first Enter opens the supply menu and the second takes ANY, on which the bar stands. Three
  // Escs pass through the three menus, three Downs lead from row 9 to row 15, and there the same
  // pair of Enters sets AVD to ANY.
  r.Keys({Key(key::kEnter), Key(key::kEnter), Key(key::kEsc), Key(key::kEsc), Key(key::kEsc),
          Ext(key::kDown), Ext(key::kDown), Ext(key::kDown), Key(key::kEnter), Key(key::kEnter),
          Key(key::kEsc), Key(key::kEsc)});
  r.Standard();
  ASSERT_EQ(r.waits.size(), 12u);
  // The supply line is cleared to column 79, the frame at column 80 stays.
  EXPECT_EQ(RowText(r.waits[2], 9, 24, 79), Padded("ANY, Down to 3 V, Up to 15 V", 56));
  EXPECT_TRUE(RowBackground(r.waits[2], 9, 24, 79, 1));
  EXPECT_EQ(CharAt(r.waits[2], 80, 9), 0xBA);
  // Another row's field ends at column 41, left of the open panel.
  const platform::Page& p = r.waits[10];
  EXPECT_EQ(RowText(p, 15, 24, 41), Padded("ANY", 18));
  // The field must be cleared while the menu is open, so going beyond column 41 would damage the
  // panel, whose left side is at column 42.
  EXPECT_TRUE(RowBackground(p, 15, 24, 41, 1));
  EXPECT_EQ(CharAt(p, 42, 15), 0xB3);  // the panel's side is untouched
  EXPECT_EQ(AttrAt(p, 42, 15), kPanelFrameAttr);
  EXPECT_EQ(r.selection[criteria::CritAvd], 0);
  EXPECT_EQ(r.selection[criteria::CritSupply], 0);
  // Passing the voltage menus with Esc leaves their slots as they were; only the supply type was
  // changed.
  EXPECT_EQ(r.selection[criteria::CritVccMin], 2);
}

// Clicks and taps: a press on a criterion's row opens its choices, a press
// on a choice records it, a press outside the panel closes it.
TEST(ParameterMenu, PressesOpenChooseAndClose) {
  ScreenRun r;
  // Cells are given as column, then row. A press is taken from the script like a key and has its
  // own page in waits.
  r.h.console.PressCell({5, 11});   // the VIO row
  // Row 16 is 12 + 4, hence slot 4. The press both moves the bar there and records the choice,
  // with no Enter needed.
  r.h.console.PressCell({50, 16});  // its fifth choice
  // Row 11 lies inside the panel but above the first choice on row 12, so it neither chooses nor
  // closes.
  r.h.console.PressCell({60, 11});  // on the panel's frame: nothing
  r.h.console.PressCell({5, 20});   // outside the panel: closed
  r.Keys({Key(key::kEsc)});
  r.Standard();
  ASSERT_EQ(r.waits.size(), 5u);
  // The bar starts on the supply row, so finding it on row 11 at the end shows that the press
  // moved it and did not just open a menu.
  EXPECT_EQ(HighlightedRow(r.waits[0]), 9);
  EXPECT_EQ(RowText(r.waits[1], 10, 55, 63), "VIO  (\xE6V)");
  EXPECT_EQ(HighlightedItem(r.waits[2]), 16);
  EXPECT_EQ(RowText(r.waits[2], 11, 24, 30), "\xF3 6000 ");
  EXPECT_EQ(r.waits[3], r.waits[2]);
  // Closed: the criteria screen again, the bar on the VIO row.
  EXPECT_EQ(HighlightedRow(r.waits[4]), 11);
  EXPECT_NE(RowText(r.waits[4], 10, 55, 63), "VIO  (\xE6V)");
  EXPECT_EQ(r.selection[criteria::CritVio], 4);
  EXPECT_EQ(r.outcome, screen::Outcome::Back);
  // All five entries were taken, the press that closed the panel among them; it is used up by the
  // closing and does not also act on the screen below.
  EXPECT_EQ(r.h.console.KeysLeft(), 0u);
}

TEST(StandardSelectionScreen, PressesBesideTheRowsDoNothing) {
  ScreenRun r;
  r.h.console.PressCell({5, 10});  // between two rows
  r.h.console.PressCell({5, 3});   // on the header
  r.Keys({Key(key::kEsc)});
  r.Standard();
  // Two presses and Esc make three pages, so each press was taken and the screen stayed open.
  ASSERT_EQ(r.waits.size(), 3u);
  EXPECT_EQ(r.waits[1], r.waits[0]);
  EXPECT_EQ(r.waits[2], r.waits[0]);
  EXPECT_EQ(r.outcome, screen::Outcome::Back);
}

struct MenuExitCase {
  platform::KeyPress key;
  // True if the key leaves the criteria screen along with the menu; the script's closing Esc then
  // stays in the queue.
  bool screenEnds;
  screen::Outcome outcome;  // of the screen: the menu's own, or Back from the last Esc
};

class MenuExitKeys : public ::testing::TestWithParam<MenuExitCase> {};

// A choice is recorded by Enter at once, so it must survive whichever key closes the menu, leaving
// the program included. The closing Esc ends the screen where the key under test closed only the
// menu.
TEST_P(MenuExitKeys, CloseTheMenuAndMayEndTheScreen) {
  const MenuExitCase& c = GetParam();
  for (bool customer : {false, true}) {
    ScreenRun r;
    // Choose slot 1 of the IIB row (13 here, 10 there), then the key.
    r.Keys({Ext(key::kDown), Ext(key::kDown), Key(key::kEnter), Ext(key::kDown), Key(key::kEnter)});
    r.h.console.Press(c.key);
    r.Keys({Key(key::kEsc)});
    // The same keys serve both screens because IIB is the third row on each, two steps down from
    // the supply row.
    customer ? r.Customer() : r.Standard();
    EXPECT_EQ(r.selection[criteria::CritIib], 1);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.h.console.KeysLeft(), c.screenEnds ? 1u : 0u) << customer;
    if (!c.screenEnds) {
      const platform::Page& p = r.waits.back();
      EXPECT_EQ(HighlightedRow(p), customer ? 10 : 13);
      // Row 14 crosses the place where the panel was, so blanks here show that it was removed.
      EXPECT_EQ(RowText(p, 14, 42, 76), std::string(35, ' '));
      EXPECT_EQ(RowText(p, 25, 33, 45), "-START SEARCH");
      // The status line is whole again, its rest in the bar's colours.
      EXPECT_EQ(RowText(p, 24, 1, 20), customer ? "Use Arrow keys and p" : "Arrow keys:Cursor. E");
      EXPECT_TRUE(RowBackground(p, 24, 1, 80, 7));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuExitKeys,
    ::testing::Values(MenuExitCase{Key(key::kEsc), false, screen::Outcome::Back},
                      MenuExitCase{Ext(key::kF4), false, screen::Outcome::Back},
                      MenuExitCase{Ext(key::kF2), true, screen::Outcome::MainMenu},
                      MenuExitCase{Ext(key::kF3), true, screen::Outcome::Exit}));

TEST(ParameterMenu, F1ShowsTheCallingScreensHelpPage) {
  for (bool customer : {false, true}) {
    ScreenRun r;
    // Of the five Escs the first leaves the help page, the next three pass through the supply
    // menus, and the last ends the screen.
    r.Keys({Key(key::kEnter), Ext(key::kF1), Key(key::kEsc), Key(key::kEsc), Key(key::kEsc),
            Key(key::kEsc), Key(key::kEsc)});
    customer ? r.Customer() : r.Standard();
    ASSERT_EQ(r.waits.size(), 7u);
    std::string_view first = screen::HelpPageText(
        customer ? screen::HelpTopic::CustomerSelection : screen::HelpTopic::StandardSelection)[0];
    EXPECT_EQ(RowText(r.waits[2], 5, 16, 15 + first.size()), first);
    // The menu is back as it was.
    EXPECT_EQ(r.waits[3], r.waits[1]);
    // The key bar names the screen that F4 goes back to, so the same menu must show a different
    // text for each caller.
    EXPECT_EQ(RowText(r.waits[1], 25, 31, 46), customer ? "F4-CUSTOMER MENU" : "F4-STANDARD MENU");
  }
}

TEST(ParameterMenu, TheCustomerScreensDetailedRowsUseTheirOwnLists) {
  ScreenRun r;
  // CMRR on row 17: nine rows down from the supply row.
  for (int i = 0; i < 9; ++i) r.h.console.Press(Ext(key::kDown));
  r.Keys({Key(key::kEnter), Ext(key::kDown), Ext(key::kDown), Key(key::kEnter), Key(key::kEsc),
          Ext(key::kDown), Ext(key::kDown), Ext(key::kDown), Ext(key::kDown), Key(key::kEnter),
          Ext(key::kUp), Key(key::kEnter), Key(key::kEsc), Key(key::kEsc)});
  r.Customer();
  // Keys 0 to 8 move the bar and key 9 opens the CMRR menu, seen on page 10. Key 12 records slot
  // 2, seen on page 13; four Downs lead from row 17 to 21, key 18 opens the noise menu on page 19,
  // and its choice shows on page 21.
  ASSERT_EQ(r.waits.size(), 23u);
  const platform::Page& cmrr = r.waits[10];
  EXPECT_EQ(RowText(cmrr, 10, 54, 64), "CMRR   (dB)");
  EXPECT_EQ(RowText(cmrr, 16, 50, 53), "\xF3 65");
  EXPECT_EQ(RowText(cmrr, 17, 43, 75), std::string(33, ' '));
  EXPECT_EQ(RowText(r.waits[13], 17, 24, 41), Padded("70 to 80", 18));
  // Vn 10KHz on row 21, five choices: Up from "ANY" reaches "\xF3 43" on row 16.
  const platform::Page& noise = r.waits[19];
  EXPECT_EQ(RowText(noise, 10, 50, 67), "Vn 10KHz (nV/Hz-\xAB)");
  EXPECT_EQ(HighlightedItem(r.waits[20]), 16);
  EXPECT_EQ(RowText(r.waits[21], 21, 24, 41), Padded("\xF3 43", 18));
  EXPECT_EQ(r.selection[criteria::CritCmrr], 2);
  EXPECT_EQ(r.selection[criteria::CritVn10kHz], 4);
}

// --- Searching ---------------------------------------------------------------------

// Two devices: 1 has CMRR 90 and VIO 1000, 2 has CMRR 70 and VIO 1200.
void AddTwoDevices(tessavar::testing::DeviceFixture& f) {
  // The numbers 1 and 2 hold only if the fixture has no devices yet, because they are given out in
  // the order of adding.
  int a = f.AddDevice("OPA1", "DUAL");
  f.Set(a, ParameterId::CmrrMin25, "90");
  f.Set(a, ParameterId::VioMax25, "1000");
  int b = f.AddDevice("OPB2", "SINGLE");
  f.Set(b, ParameterId::CmrrMin25, "70");
  f.Set(b, ParameterId::VioMax25, "1200");
}

TEST(SelectionSearch, F5SearchesBrowsesAndEscGivesTheScreenBackUnchanged) {
  for (bool customer : {false, true}) {
    ScreenRun r;
    AddTwoDevices(r.fixture);
    r.selection[criteria::CritVio] = 2;  // at most 1500: both
    r.selection[criteria::CritCmrr] =
        1;  // at least 80: only device 1, though the standard screen hides it
    // The pages are 0 the screen, 1 the screen with the bar moved, 2 the browser and 3 the screen
    // again. Moving the bar before F5 makes sure that the place it returns to is not just the
    // starting row.
    r.Keys({Ext(key::kDown), Ext(key::kF5), Key(key::kEsc), Key(key::kEsc)});
    customer ? r.Customer() : r.Standard();
    ASSERT_EQ(r.waits.size(), 4u);
    // Device 2 passes VIO with 1200 but fails CMRR with 70. The count of 1 on the standard screen
    // shows that the search uses the whole selection and not only the criteria with a row on that
    // screen.
    EXPECT_EQ(r.fixture.db.matchCount, 1);
    EXPECT_EQ(r.fixture.db.matchList[1], 1);
    const platform::Page& browser = r.waits[2];
    EXPECT_EQ(RowText(browser, 2, 16, 34), "H  A  L  V  O  R  N");
    EXPECT_EQ(RowText(browser, 24, 1, 32), "PgUp, PgDn, <-- or --> for more.");
    EXPECT_EQ(RowText(browser, 25, 31, 46), customer ? "F4-CUSTOMER MENU" : "F4-STANDARD MENU");
    // The browser's Esc gives back the criteria screen exactly, bar included.
    EXPECT_EQ(r.waits[3], r.waits[1]) << PageDump(r.waits[3]);
    EXPECT_EQ(r.outcome, screen::Outcome::Back);
    EXPECT_EQ(r.h.console.KeysLeft(), 0u);
  }
}

TEST(SelectionSearch, ASearchThatFindsNothingSaysSoAndGivesTheScreenBack) {
  ScreenRun r;
  AddTwoDevices(r.fixture);
  r.fixture.db.matchCount = 2;         // an earlier list
  r.selection[criteria::CritVio] = 1;  // at most 500: neither
  // F5 and any key are pressed twice, giving the prompt on pages 1 and 3 and the restored screen
  // on pages 2 and 4. The key that answers the prompt must be used up there.
  r.Keys({Ext(key::kF5), Key('x'), Ext(key::kF5), Key(' '), Key(key::kEsc)});
  r.Standard();
  ASSERT_EQ(r.waits.size(), 5u);
  // An empty search must also replace the earlier list, so that no stale matches can be browsed
  // afterwards.
  EXPECT_EQ(r.fixture.db.matchCount, 0);
  EXPECT_EQ(RowText(r.waits[1], 15, 24, 54), "NO DATA FOUND PRESS ANY KEY....");
  EXPECT_EQ(r.waits[2], r.waits[0]);
  EXPECT_EQ(r.waits[4], r.waits[0]);
  EXPECT_EQ(r.selection[criteria::CritVio], 1);
}

// An extended key at the no-data prompt is taken whole: Insert (which
// resets the criteria) and F9 (which opens the customer screen) leave no
// scan code behind for the criteria screen.
TEST(SelectionSearch, AnExtendedKeyAtTheNoDataPromptIsNoCommand) {
  for (uint8_t scan : {key::kInsert, key::kF9, key::kF3}) {
    ScreenRun r;
    AddTwoDevices(r.fixture);
    r.selection[criteria::CritVio] = 1;  // at most 500: neither
    // Insert has the code of 'R' and F9 that of 'C'. A code left behind would reset the selection
    // or end with Customer, and F3 taken as a command would end with Exit; each would leave the
    // Esc in the queue and fail a check below.
    r.Keys({Ext(key::kF5), Ext(scan), Key(key::kEsc)});
    r.Standard();
    ASSERT_EQ(r.waits.size(), 3u) << int(scan);
    EXPECT_EQ(RowText(r.waits[1], 15, 24, 54), "NO DATA FOUND PRESS ANY KEY....");
    EXPECT_EQ(r.waits[2], r.waits[0]) << int(scan);
    EXPECT_EQ(r.selection[criteria::CritVio], 1) << int(scan);
    EXPECT_EQ(r.outcome, screen::Outcome::Back);
    EXPECT_EQ(r.h.console.KeysLeft(), 0u);
  }
}

struct BrowserExitCase {
  uint8_t scan;
  screen::Outcome outcome;
};

class BrowserExitKeys : public ::testing::TestWithParam<BrowserExitCase> {};

// With nothing chosen both devices match and the browser opens. F2 or F3 pressed there ends the
// criteria screen as well, with the matching outcome, so the closing Esc is never taken and one
// key is left.
TEST_P(BrowserExitKeys, MainMenuOrExitInTheBrowserEndsTheScreen) {
  for (bool customer : {false, true}) {
    ScreenRun r;
    AddTwoDevices(r.fixture);
    r.Keys({Ext(key::kF5), Ext(GetParam().scan), Key(key::kEsc)});
    customer ? r.Customer() : r.Standard();
    EXPECT_EQ(r.fixture.db.matchCount, 2);
    EXPECT_EQ(r.outcome, GetParam().outcome);
    EXPECT_EQ(r.h.console.KeysLeft(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, BrowserExitKeys,
                         ::testing::Values(BrowserExitCase{key::kF2, screen::Outcome::MainMenu},
                                           BrowserExitCase{key::kF3, screen::Outcome::Exit}));

TEST(SelectionSearch, F4InTheBrowserReturnsToTheCriteriaScreen) {
  ScreenRun r;
  AddTwoDevices(r.fixture);
  // F4 leaves the browser only. The Esc after it is taken by the criteria screen, which is why no
  // key is left at the end.
  r.Keys({Ext(key::kF5), Ext(key::kF4), Key(key::kEsc)});
  r.Standard();
  ASSERT_EQ(r.waits.size(), 3u);
  EXPECT_EQ(r.waits[2], r.waits[0]);
  EXPECT_EQ(r.h.console.KeysLeft(), 0u);
}

TEST(SelectionSearch, AChoiceMadeOnOneScreenShowsOnTheOther) {
  ScreenRun r;
  // Two Downs in the VIO menu reach slot 2, at most 1500; Esc closes the menu and 'c' asks for the
  // customer screen. The screen only reports that wish in its outcome, so the test starts the
  // other screen itself.
  r.Keys({Ext(key::kDown), Key(key::kEnter), Ext(key::kDown), Ext(key::kDown), Key(key::kEnter),
          Key(key::kEsc), Key('c')});
  r.Standard();
  EXPECT_EQ(r.outcome, screen::Outcome::Customer);
  // The name waits refers to the recorder's own list, so this empties the record. Without it the
  // pages of the second run would follow those of the first and waits[0] would still show the
  // standard screen.
  r.waits.clear();
  r.Keys({Key(key::kEsc)});
  r.Customer();
  ASSERT_EQ(r.waits.size(), 1u);
  EXPECT_EQ(RowText(r.waits[0], 9, 24, 30), "\xF3 1500 ");
}

// The searching message, over rows 6 to 23 only.
TEST(SearchDevices, ShowsTheSearchingMessageAndLeavesTheWholeScreenAsTheWindow) {
  tessavar::testing::HeadlessScreen h;
  tessavar::testing::DeviceFixture f;
  f.AddDevice("OP1");
  h.screen.FullWindow();
  // Yellow on blue is attribute 0x1E. ClrScr fills the page with the colours in force, so they are
  // set first, and a row the message leaves alone can be told from one it cleared to black.
  h.screen.Colours(platform::TextColour::Yellow, platform::TextColour::Blue);
  h.screen.text().ClrScr();
  criteria::CriteriaSelection selection{};
  SearchDevices(h.screen, f.db, selection);
  const platform::Page& p = h.page();
  EXPECT_EQ(RowText(p, 15, 33, 45), "SEARCHING....");
  EXPECT_EQ(AttrAt(p, 33, 15), 0x0F);
  for (int row = 6; row <= 23; ++row) EXPECT_EQ(Background(AttrAt(p, 1, row)), 0) << row;
  EXPECT_EQ(RowText(p, 14, 1, 80), std::string(80, ' '));
  // Rows 5 and 24 lie just outside the message's area, so the first colours there show that the
  // clearing stopped at rows 6 and 23.
  EXPECT_EQ(AttrAt(p, 1, 5), 0x1E);
  EXPECT_EQ(AttrAt(p, 1, 24), 0x1E);
  auto& t = h.screen.text();
  // Text positions and clearing in a CRT-style console are relative to the window, so a smaller
  // window left set would shift whatever is drawn next.
  EXPECT_EQ(t.WindowLeft(), 1);
  EXPECT_EQ(t.WindowTop(), 1);
  EXPECT_EQ(t.WindowRight(), 80);
  EXPECT_EQ(t.WindowBottom(), 25);
  EXPECT_EQ(f.db.matchCount, 1);
}

}  // namespace
}  // namespace tessavar::selection
