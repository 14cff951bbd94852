/*
 * Checks the HTML made from a text page and the choice of what the browser shows. PageBuilder
 * prepares a page, RowHtml turns one of its rows into spans, and ComposeBrowserView picks text,
 * picture or blank from the display state. Page rows and columns count from 1, while the view's
 * rows are indexed from 0.
 */
#include "platform/console/browser_rows.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tessavar::platform {
namespace {

// A page of blanks in one attribute with text written at (column, row).
struct PageBuilder {
  Page page{};
  explicit PageBuilder(uint8_t attribute) {
    page.cells.fill({.glyph = ' ', .attribute = attribute});
  }
  // Writes one cell per byte, so text is in code page 437 and not UTF-8; it must fit between
  // column and the row's end. Returning the builder lets calls be chained.
  PageBuilder& Put(int column, int row, std::string_view text, uint8_t attribute) {
    for (char c : text) {
      page.At(column, row) = {.glyph = static_cast<uint8_t>(c), .attribute = attribute};
      ++column;
    }
    return *this;
  }
};

std::string Blanks(int n) {
  return std::string(n, ' ');
}

TEST(BrowserRows, OneSpanPerRunOfTheSameColoursWithBlanksKept) {
  PageBuilder p(0x1E);  // yellow on blue
  // Two writes that meet at column 5 with the same attribute must give one span. The row is then 2
  // blanks, 3 letters and 75 blanks, 80 in all.
  p.Put(3, 2, "AB", 0x7F).Put(5, 2, "C", 0x7F);
  EXPECT_EQ(RowHtml(p.page, 2, 0),
            "<span style=\"color:#FFFF55;background-color:#0000AA\">  </span>"
            "<span style=\"color:#FFFFFF;background-color:#AAAAAA\">ABC</span>"
            "<span style=\"color:#FFFF55;background-color:#0000AA\">" +
                Blanks(75) + "</span>");
  // A row all in one attribute is one span of 80 characters.
  EXPECT_EQ(RowHtml(p.page, 1, 0),
            "<span style=\"color:#FFFF55;background-color:#0000AA\">" + Blanks(80) + "</span>");
}

TEST(BrowserRows, CharactersThroughCodePage437AndEscapedForHtml) {
  PageBuilder p(0x07);
  p.Put(1, 1, "<&>\xC9\xCD\xBB\xE6\x09\x01", 0x07);
  p.page.At(11, 1).glyph = 0;    // NUL and 255 show as blanks
  p.page.At(12, 1).glyph = 255;  // (a no-break space)
  std::string html = RowHtml(p.page, 1, 0);
  // The leading ">" closes the span's tag, so the match starts at column 1. Nine glyphs, the blank
  // in column 10, NUL as a blank and the no-break space make 12 columns, and 68 blanks complete
  // the 80.
  EXPECT_NE(html.find(">&lt;&amp;&gt;╔═╗µ○☺  \u00A0" + Blanks(68) + "</span>"), std::string::npos)
      << html;
}

TEST(BrowserRows, TheBlinkBitAndTheCursorCellAreMarked) {
  PageBuilder p(0x07);
  p.Put(1, 1, "ab", 0x9C);  // bright red on blue, blinking
  std::string html = RowHtml(p.page, 1, 2);
  // Searching backwards from position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(html.rfind("<span class=\"blink\" style=\"color:#FF5555;background-color:#0000AA\">a"
                       "</span><span class=\"blink cursor\" "
                       "style=\"color:#FF5555;background-color:#0000AA\">b</span><span style",
                       0),
            0u)
      << html;
  // The cursor cell stands apart inside a run of one attribute.
  std::string plain = RowHtml(PageBuilder(0x07).page, 1, 80);
  // With the cursor in column 80, the 79 blanks before it close their span first.
  EXPECT_NE(plain.find(Blanks(79) + "</span><span class=\"cursor\""), std::string::npos) << plain;
}

TEST(BrowserRows, TheViewFollowsTheDisplayState) {
  VideoMemory video;
  video.colourPage = PageBuilder(0x07).Put(1, 3, "X", 0x07).page;
  DisplayState display;
  Framebuffer framebuffer;
  // The source points at display, so the changes below reach the next ComposeBrowserView without
  // building it again.
  DisplaySource source{&video, &display, &framebuffer, 1, 3};

  BrowserView text = ComposeBrowserView(source);
  EXPECT_EQ(text.kind, BrowserView::Kind::Text);
  EXPECT_NE(text.rows[2].find("class=\"cursor\""), std::string::npos);
  EXPECT_EQ(text.rows[1].find("class=\"cursor\""), std::string::npos);

  display.cursorVisible = false;
  EXPECT_EQ(ComposeBrowserView(source).rows[2].find("cursor"), std::string::npos);
  source.cursorColumn = 81;  // off the page: no cursor either
  // Made visible again, so that column 81 is the only reason for the cursor to be missing.
  display.cursorVisible = true;
  EXPECT_EQ(ComposeBrowserView(source).rows[2].find("cursor"), std::string::npos);

  display.graphicsMode = true;
  EXPECT_EQ(ComposeBrowserView(source).kind, BrowserView::Kind::Picture);
  // graphicsMode is still on here: a disabled picture wins over it.
  display.pictureEnabled = false;
  EXPECT_EQ(ComposeBrowserView(source).kind, BrowserView::Kind::Blank);
  EXPECT_EQ(ComposeBrowserView(DisplaySource{}).kind, BrowserView::Kind::Blank);
}

}  // namespace
}  // namespace tessavar::platform
