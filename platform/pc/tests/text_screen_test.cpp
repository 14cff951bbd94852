/*
 * Checks TextScreen by the cells it leaves in the active page, and by its cursor and attribute.
 * GotoXY and WhereX count from 1 inside the window, while RowText and AttrAt take page positions.
 * A fresh page holds glyph 0, not a blank, which is how the tests tell an untouched cell from a
 * cleared one.
 */
#include "platform/pc/text_screen.h"

#include <gtest/gtest.h>

#include "testing/page_probe.h"

namespace tessavar::platform {
namespace {

using testing::AttrAt;
using testing::RowText;

struct TextScreenTest : ::testing::Test {
  VideoMemory video;
  TextScreen text{video};
  const Page& page() { return video.Active(); }
};

TEST_F(TextScreenTest, WritesWrapAtTheWindowEdgeAndScrollAtItsBottom) {
  text.Window(10, 5, 14, 6);  // 5 columns, 2 rows
  text.ClrScr();
  // J fills the last cell of the window and scrolls it at once, before K is written.
  text.Write("ABCDEFGHIJKL");
  // Row 5 scrolled away: FGHIJ moved up, KL on the last row.
  EXPECT_EQ(RowText(page(), 5, 10, 14), "FGHIJ");
  EXPECT_EQ(RowText(page(), 6, 10, 14), "KL   ");
  EXPECT_EQ(text.WhereX(), 3);
  EXPECT_EQ(text.WhereY(), 2);
  // Nothing outside the window was written.
  EXPECT_EQ(RowText(page(), 5, 9, 9), std::string(1, '\0'));
  EXPECT_EQ(RowText(page(), 5, 15, 15), std::string(1, '\0'));
}

TEST_F(TextScreenTest, EveryByteIsAGlyph) {
  text.GotoXY(1, 1);
  text.Write(std::string("\x09\x0D\x0A\x07", 4));
  EXPECT_EQ(RowText(page(), 1, 1, 4), std::string("\x09\x0D\x0A\x07", 4));
  EXPECT_EQ(text.WhereX(), 5);
}

TEST_F(TextScreenTest, ColoursFollowTheAttributeRules) {
  text.TextBackground(15);  // only the low three bits: 7
  text.TextColor(20);       // low four bits 4, and blink
  EXPECT_EQ(text.TextAttr(), 0x80 | 0x70 | 0x04);
  text.TextColor(1);  // blink goes again
  EXPECT_EQ(text.TextAttr(), 0x71);
  text.GotoXY(3, 3);
  text.Write("x");
  EXPECT_EQ(AttrAt(page(), 3, 3), 0x71);
}

TEST_F(TextScreenTest, GotoOutsideTheWindowDoesNothing) {
  text.Window(1, 1, 10, 10);
  text.GotoXY(4, 5);
  text.GotoXY(11, 1);
  text.GotoXY(1, 0);
  EXPECT_EQ(text.WhereX(), 4);
  EXPECT_EQ(text.WhereY(), 5);
}

TEST_F(TextScreenTest, ClearToEndOfLineStopsAtTheWindowEdge) {
  text.Write(std::string(80, 'x'));
  text.Window(1, 1, 40, 25);
  text.GotoXY(31, 1);
  text.ClrEol();
  // Columns 31 to 40 are blanked; the two on either side keep their x.
  EXPECT_EQ(RowText(page(), 1, 29, 42), "xx" + std::string(10, ' ') + "xx");
}

TEST_F(TextScreenTest, DeleteLineOnTheLastRowOnlyBlanksIt) {
  for (int row = 1; row <= 25; ++row) {
    text.GotoXY(1, row);
    text.Write(std::string(1, static_cast<char>('A' + row)));
  }
  text.GotoXY(1, 25);
  text.DelLine();
  EXPECT_EQ(RowText(page(), 25, 1, 3), "   ");
  // Row 24 was given 'A' + 24, which is Y; had the rows moved up, Z would stand here.
  EXPECT_EQ(RowText(page(), 24, 1, 1), "Y");
}

TEST(TextScreen, WritesGoToThePageOfTheFittedAdapter) {
  // The adapter must be set before the TextScreen is built, because the constructor picks the mode
  // from it.
  VideoMemory video{.adapter = Adapter::Monochrome};
  TextScreen text{video};
  EXPECT_EQ(text.TextMode(), kMonochromeTextMode);
  text.Write("M");
  EXPECT_EQ(video.monochromePage.At(1, 1).glyph, 'M');
  EXPECT_EQ(video.colourPage.At(1, 1).glyph, 0);
}

}  // namespace
}  // namespace tessavar::platform
