/*
 * Checks the status line, the key bars and the frame titles by drawing them on a headless screen
 * and reading characters and attributes back from its page. Columns and rows count from 1, while
 * positions in a string taken from a row count from 0. Each test builds its own screen, so none
 * depends on what another drew.
 */
#include "screen/bars.h"

#include <gtest/gtest.h>

#include "testing/headless_program.h"
#include "testing/page_probe.h"

namespace tessavar::screen {
namespace {

using testing::Attr;
using testing::AttrAt;
using enum testing::Colour;
using testing::HeadlessScreen;
using testing::RowText;

// Fills a text with blanks to the 80 columns of a row, so that a comparison also proves the rest
// of the row is empty.
std::string Padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

TEST(ShowStatusText, WritesLine24AndClearsItsRest) {
  HeadlessScreen h;
  // Old text longer than the message, so that leftovers would show after it.
  h.screen.WriteAt(1, 24, std::string(79, 'x'));
  ShowStatusText(h.screen, StatusMessage::Menu);
  EXPECT_EQ(RowText(h.page(), 24), Padded("Use Arrow keys and press ENTER to select."));
  EXPECT_EQ(AttrAt(h.page(), 1, 24), 0x70);
  EXPECT_EQ(AttrAt(h.page(), 80, 24), 0x70);
}

// A text of exactly 80 characters reaches the last column, where running on would spoil the key
// bar below.
TEST(ShowStatusText, TheFullWidthTextLeavesLine25AsItWas) {
  HeadlessScreen h;
  h.screen.WriteAt(1, 25, "key bar");
  ShowStatusText(h.screen, StatusMessage::StandardSelection);
  EXPECT_EQ(StatusText(StatusMessage::StandardSelection).size(), 80u);
  EXPECT_EQ(RowText(h.page(), 24), std::string(StatusText(StatusMessage::StandardSelection)));
  EXPECT_EQ(RowText(h.page(), 25, 1, 7), "key bar");
}

struct KeyBarCase {
  KeyBar kind;
  std::string text;
  std::vector<int> nameColumns;  // first column of each key name
};

class ShowKeyBarTest : public ::testing::TestWithParam<KeyBarCase> {};

TEST_P(ShowKeyBarTest, NamesInKeyColourDescriptionsInTextColour) {
  const KeyBarCase& c = GetParam();
  HeadlessScreen h;
  ShowKeyBar(h.screen, c.kind);
  EXPECT_EQ(RowText(h.page(), 25), Padded(c.text));
  // The listed columns are where key names start: in the first case F1 is on column 1 and, after
  // F1-HELP and a blank, F3 is on column 9.
  for (int column : c.nameColumns) EXPECT_EQ(AttrAt(h.page(), column, 25), 0x74) << column;
  EXPECT_EQ(AttrAt(h.page(), 3, 25), 0x70);
  EXPECT_EQ(AttrAt(h.page(), 80, 25), 0x70);
}

INSTANTIATE_TEST_SUITE_P(
    AllKinds, ShowKeyBarTest,
    ::testing::Values(KeyBarCase{KeyBar::HelpExit, "F1-HELP F3-EXIT", {1, 9}},
                      KeyBarCase{
                          KeyBar::Selection,
                          "F1-HELP F2-MAIN MENU  F3-EXIT F5-START SEARCH <esc>Previous Screen",
                          {1, 9, 23, 31, 47}},
                      KeyBarCase{KeyBar::DataBookMenu,
                                 "F1-HELP F2-MAIN MENU  F3-EXIT <esc>Previous Screen",
                                 {1, 9, 23, 31}}));

TEST(ShowKeyBar, AnUnknownKindDrawsNothing) {
  HeadlessScreen h;
  // A copy of the page, so the drawing call cannot change it.
  auto before = h.page();
  ShowKeyBar(h.screen, static_cast<KeyBar>(7));
  EXPECT_EQ(h.page(), before);
}

TEST(ShowMenuKeyBar, NamesTheMenuCutToEightCharacters) {
  HeadlessScreen h;
  ShowMenuKeyBar(h.screen, "STANDARD MENU");
  std::string line = RowText(h.page(), 25);
  // Position 32 is column 33. STANDARD MENU is cut to STANDARD and the bar adds its own MENU, so
  // the word appears once; DATABOOK has eight characters and stays whole.
  EXPECT_EQ(line.substr(32, 14), "-STANDARD MENU");
  EXPECT_EQ(line.substr(47, 21), "<esc>Previous Screen ");
  ShowMenuKeyBar(h.screen, "DATABOOK");
  EXPECT_EQ(RowText(h.page(), 25).substr(32, 14), "-DATABOOK MENU");
  EXPECT_EQ(AttrAt(h.page(), 31, 25), 0x74);  // F4
  EXPECT_EQ(AttrAt(h.page(), 33, 25), 0x70);
}

TEST(DrawMenuFrame, CentresTheTitleOnTheTopEdge) {
  HeadlessScreen h;
  DrawMenuFrame(h.screen, {.left = 20, .top = 7, .right = 61, .bottom = 20}, "MAIN MENU");
  // Nine characters on columns 36 to 44 leave 16 cells of the 42-column edge before them and 17
  // after.
  EXPECT_EQ(RowText(h.page(), 7, 36, 44), "MAIN MENU");
  EXPECT_EQ(AttrAt(h.page(), 36, 7), Attr(kBlack, kCyan));
  EXPECT_EQ(AttrAt(h.page(), 20, 7), Attr(kWhite, kBlue));  // the frame
  EXPECT_EQ(AttrAt(h.page(), 30, 12), 0x1F);
  EXPECT_EQ(RowText(h.page(), 7, 35, 35), "\xCD");
  // A title longer than 20 characters is cut before centring.
  DrawPanelFrame(h.screen, {.left = 42, .top = 10, .right = 76, .bottom = 18},
                 "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  // The 20 letters left, A to T, take columns 49 to 68, with the frame line going on at 69.
  EXPECT_EQ(RowText(h.page(), 10, 49, 68), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(RowText(h.page(), 10, 69, 69), "\xC4");
  EXPECT_EQ(AttrAt(h.page(), 49, 10), Attr(kLightGreen, kMagenta));
  EXPECT_EQ(AttrAt(h.page(), 42, 12), Attr(kGreen, kCyan));  // the frame
}

}  // namespace
}  // namespace tessavar::screen
