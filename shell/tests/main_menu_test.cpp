#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include "platform/pc/keys.h"
#include "testing/headless_program.h"
#include "testing/page_probe.h"
#include "testing/page_recorder.h"

namespace tessavar::shell {
namespace {

namespace key = platform::key;
using testing::AttrAt;
using testing::HeadlessScreen;
using testing::RowText;

constexpr uint8_t kHighlight = testing::Attr(testing::kWhite, testing::kLightGrey);
constexpr uint8_t kNormal = testing::Attr(testing::kYellow, testing::kBlue);

// The row whose bar (columns 21 to 60) is highlighted; 0 when none is.
int HighlightedRow(const platform::Page& page) {
  for (int row : {10, 13, 16})
    if (testing::RowHasAttr(page, row, 21, 60, kHighlight)) return row;
  return 0;
}

TEST(MainMenu, DrawsTheScreen) {
  HeadlessScreen h;
  h.console.PressExtended(key::kF3);
  int seenRow = -1;
  h.console.onWait = [&](const platform::DisplaySource&) { seenRow = HighlightedRow(h.page()); };
  EXPECT_EQ(RunMainMenu(h.screen), MainMenuChoice::Leave);
  EXPECT_EQ(seenRow, 10);
  EXPECT_EQ(RowText(h.page(), 2, 16, 34), "H  A  L  V  O  R  N");
  EXPECT_EQ(RowText(h.page(), 7, 36, 44), "MAIN MENU");
  EXPECT_EQ(RowText(h.page(), 10, 30, 47), "STANDARD SELECTION");
  EXPECT_EQ(RowText(h.page(), 13, 30, 47), "CUSTOMER SELECTION");
  EXPECT_EQ(RowText(h.page(), 16, 30, 38), "DATA BOOK");
  EXPECT_EQ(AttrAt(h.page(), 30, 13), kNormal);
  EXPECT_EQ(RowText(h.page(), 24, 1, 41), "Use Arrow keys and press ENTER to select.");
  EXPECT_EQ(RowText(h.page(), 25, 1, 16), "F1-HELP F3-EXIT ");
}

// q, Q and F10 leave from the MAIN MENU as F3 does, wherever the bar is.
TEST(MainMenu, QAndF10LeaveAsF3Does) {
  const std::vector<std::vector<platform::KeyPress>> cases = {
      {platform::KeyPress::Plain('q')},
      {platform::KeyPress::Plain('Q')},
      {platform::KeyPress::Extended(key::kF10)},
      {platform::KeyPress::Extended(key::kDown), platform::KeyPress::Plain('q')},
  };
  for (const auto& keys : cases) {
    HeadlessScreen h;
    for (auto k : keys) h.console.Press(k);
    h.console.Press(key::kEnter);  // left unread
    EXPECT_EQ(RunMainMenu(h.screen), MainMenuChoice::Leave);
    EXPECT_EQ(h.console.KeysLeft(), 1u);
  }
  // Other letters do nothing.
  HeadlessScreen h;
  h.console.Press(platform::KeyPress::Plain('x'));
  h.console.Press(key::kEnter);
  EXPECT_EQ(RunMainMenu(h.screen), MainMenuChoice::Standard);
}

struct MoveCase {
  std::vector<platform::KeyPress> keys;
  MainMenuChoice choice;
};

class MainMenuMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MainMenuMoves, TheBarMovesAndWraps) {
  HeadlessScreen h;
  for (auto k : GetParam().keys) h.console.Press(k);
  h.console.Press(key::kEnter);
  EXPECT_EQ(RunMainMenu(h.screen), GetParam().choice);
  // Only the chosen row keeps the highlight.
  int rows = 0;
  for (int row : {10, 13, 16}) rows += testing::RowHasAttr(h.page(), row, 21, 60, kHighlight);
  EXPECT_EQ(rows, 1);
}

using platform::KeyPress;
INSTANTIATE_TEST_SUITE_P(
    Keys, MainMenuMoves,
    ::testing::Values(MoveCase{{}, MainMenuChoice::Standard},
                      MoveCase{{KeyPress::Extended(key::kDown)}, MainMenuChoice::Customer},
                      MoveCase{{KeyPress::Extended(key::kRight), KeyPress::Extended(key::kPgDn)},
                               MainMenuChoice::DataBook},
                      MoveCase{{KeyPress::Extended(key::kF7), KeyPress::Extended(key::kF7),
                                KeyPress::Extended(key::kF7)},
                               MainMenuChoice::Standard},  // wraps from DATA BOOK
                      MoveCase{{KeyPress::Extended(key::kUp)},
                               MainMenuChoice::DataBook},  // wraps up
                      MoveCase{{KeyPress::Extended(key::kF8), KeyPress::Extended(key::kLeft),
                                KeyPress::Extended(key::kPgUp)},
                               MainMenuChoice::Standard},
                      // Letters but q, digits, Tab, Backspace, Esc, F2 and other keys do
                      // nothing (F10 leaves).
                      MoveCase{{KeyPress::Plain('a'), KeyPress::Plain('7'),
                                KeyPress::Plain(key::kTab), KeyPress::Plain(key::kBackspace),
                                KeyPress::Plain(key::kEsc), KeyPress::Extended(key::kF2),
                                KeyPress::Extended(key::kHome), KeyPress::Extended(key::kF9)},
                               MainMenuChoice::Standard}));

TEST(MainMenu, IgnoredKeysChangeNothingOnScreen) {
  HeadlessScreen h;
  h.console.Press('x');
  h.console.PressExtended(key::kF3);
  testing::PageRecorder r;
  r.Attach(h);
  RunMainMenu(h.screen);
  ASSERT_EQ(r.shots.size(), 2u);
  EXPECT_EQ(r.shots[0], r.shots[1]);
}

// Clicks and taps: a press on an item's row inside the frame chooses it;
// presses elsewhere leave the bar where it is.
struct PressCase {
  std::vector<platform::CellPress> presses;
  MainMenuChoice choice;
  bool chosenByPress;  // otherwise by the Enter that follows the presses
};

class MainMenuPresses : public ::testing::TestWithParam<PressCase> {};

TEST_P(MainMenuPresses, ChooseTheItemPressed) {
  HeadlessScreen h;
  for (auto press : GetParam().presses) h.console.PressCell(press);
  h.console.Press(key::kEnter);
  EXPECT_EQ(RunMainMenu(h.screen), GetParam().choice);
  EXPECT_EQ(h.console.KeysLeft(), GetParam().chosenByPress ? 1u : 0u);
  EXPECT_EQ(HighlightedRow(h.page()), 10 + 3 * static_cast<int>(GetParam().choice));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainMenuPresses,
    ::testing::Values(
        // On the item's text, and at the ends of its bar.
        PressCase{{{32, 16}}, MainMenuChoice::DataBook, true},
        PressCase{{{21, 13}}, MainMenuChoice::Customer, true},
        PressCase{{{60, 10}}, MainMenuChoice::Standard, true},
        // Between the items, on the frame, outside it and on the title: nothing.
        PressCase{
            {{32, 14}, {20, 13}, {61, 16}, {5, 13}, {36, 7}}, MainMenuChoice::Standard, false}));

}  // namespace
}  // namespace tessavar::shell
