/*
 * Exercises the text, cursor and keyboard helpers of the screens. The string helpers are called
 * directly with literal cases. The others act on a testing::HeadlessScreen, and the tests then
 * read the outcome from its page, its display state or the keys left in its console. Each test
 * that needs a screen builds its own, so no state passes from one test to the next.
 */
#include "screen/text_utils.h"

#include <gtest/gtest.h>

#include "screen/keyboard_cursor.h"
#include "testing/headless_program.h"
#include "testing/page_probe.h"

namespace tessavar::screen {
namespace {

TEST(CompactBlanks, KeepsWordsWithSingleBlanks) {
  // Blanks at either end go altogether, runs inside shrink to one, and a text of blanks alone
  // becomes empty. A tab is not a blank and stays.
  const std::pair<std::string, std::string> cases[] = {
      {"VIO  (\xE6V)", "VIO (\xE6V)"},
      {"CMRR   (dB)", "CMRR (dB)"},
      {"     name.  ", "name."},
      {"10 Hz", "10 Hz"},
      {"a  b", "a b"},
      {"words  x", "words x"},
      {"   ", ""},
      {"", ""},
      {"tab\there", "tab\there"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(CompactBlanks(text), expected) << text;
    // IsCompact tells the texts CompactBlanks gives back as they are.
    EXPECT_EQ(platform::IsCompact(text), text == expected) << text;
  }
  for (const char* compact : {"x", "a b c", "LM741 CN"}) EXPECT_TRUE(platform::IsCompact(compact));
}

// Positions count from 1, so position 5 of DATABOOK is the B. Position 9 is one past the end and
// gives an empty string; from position 7 only two characters remain, however many are asked for.
TEST(CopySubstring, CutsByPositionAndCount) {
  EXPECT_EQ(CopySubstring("DATABOOK", 5, 4), "BOOK");
  EXPECT_EQ(CopySubstring("DATABOOK", 9, 4), "");
  EXPECT_EQ(CopySubstring("DATABOOK", 1, 0), "");
  EXPECT_EQ(CopySubstring("DATABOOK", 7, 5), "OK");
  EXPECT_EQ(CopySubstring("DATABOOK", 1, 255), "DATABOOK");
}

TEST(ShowBottomMessage, CentresOnLine25AndKeepsTheWindowAndCursor) {
  testing::HeadlessScreen h;
  auto& t = h.screen.text();
  h.screen.WriteAt(1, 25, std::string(79, 'x'));
  t.Window(10, 5, 30, 15);
  t.GotoXY(3, 4);
  ShowBottomMessage(h.screen, "PRESS ANY KEY TO CONTINUE ....");
  // The message has 30 characters, which leaves 50 of the 80 columns: 25 blanks on each side and
  // the text in columns 26 to 55.
  EXPECT_EQ(testing::RowText(h.page(), 25, 26, 55), "PRESS ANY KEY TO CONTINUE ....");
  EXPECT_EQ(testing::RowText(h.page(), 25, 1, 25), std::string(25, ' '));
  EXPECT_EQ(testing::RowText(h.page(), 25, 56, 80), std::string(25, ' '));
  EXPECT_EQ(t.WindowLeft(), 10);
  EXPECT_EQ(t.WindowBottom(), 15);
  EXPECT_EQ(t.WhereX(), 3);
  EXPECT_EQ(t.WhereY(), 4);
  ShowBottomMessage(h.screen, "");
  EXPECT_EQ(testing::RowText(h.page(), 25), std::string(80, ' '));
}

TEST(CursorControl, HideAndRestoreShapes) {
  testing::HeadlessScreen h;
  HideCursor(h.screen);
  EXPECT_FALSE(h.platform.display.cursorVisible);
  EXPECT_EQ(h.platform.display.cursorStart, 0x20);
  SetCursorShape(h.screen, platform::Adapter::Monochrome);
  EXPECT_TRUE(h.platform.display.cursorVisible);
  EXPECT_EQ(h.platform.display.cursorStart, 0x12);
  EXPECT_EQ(h.platform.display.cursorEnd, 0x13);
  SetDisplayEnabled(h.screen, false);
  EXPECT_FALSE(h.platform.display.pictureEnabled);
  SetDisplayEnabled(h.screen, true);
  EXPECT_TRUE(h.platform.display.pictureEnabled);
}

// A key at a "press any key" prompt is one key: an extended key's scan code
// is consumed with it and never reaches the next screen as a command.
TEST(WaitForKey, ConsumesTheWholeKey) {
  using platform::KeyPress;
  namespace key = platform::key;
  for (KeyPress k : {KeyPress::Plain('a'), KeyPress::Plain(key::kEsc),
                     KeyPress::Extended(key::kDown), KeyPress::Extended(key::kInsert),
                     KeyPress::Extended(key::kF9), KeyPress::Extended(key::kF3)}) {
    // A fresh screen for each key, so nothing left pending by one case can be read in the next.
    testing::HeadlessScreen h;
    h.console.Press(k);
    h.console.Press('x');
    WaitForKey(h.screen);
    EXPECT_EQ(h.console.KeysLeft(), 1u) << int(k.code) << "/" << int(k.scan);
    // The x still waits in the console here, yet KeyPressed is false: no scan code of the first
    // key is pending in the keyboard.
    EXPECT_FALSE(h.screen.keyboard().KeyPressed()) << int(k.scan);
    EXPECT_EQ(h.screen.keyboard().ReadKey(), 'x') << int(k.scan);
  }
}

TEST(ReadWholeKey, GivesThePlainCodeOrTheScanCode) {
  using platform::KeyPress;
  testing::HeadlessScreen h;
  // The extended key comes first: a read that took only half of it would return its scan code on
  // the second call instead of q.
  h.console.PressExtended(platform::key::kF1);
  h.console.Press('q');
  EXPECT_EQ(ReadWholeKey(h.screen), KeyPress::Extended(platform::key::kF1));
  EXPECT_EQ(ReadWholeKey(h.screen), KeyPress::Plain('q'));
}

}  // namespace
}  // namespace tessavar::screen
