/*
 * Checks the help pages twice: as stored text, and as shown by the viewer on a headless screen.
 * The viewer tests fill the screen with a pattern, queue the keys, run help to its end and compare
 * the pages recorded at each key wait with the page before and after. Keys have to be queued
 * first, because help returns only when one of them closes it. The last part covers help made from
 * any list of lines, which is wrapped and split into pages.
 */
#include "screen/help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/keys.h"
#include "testing/headless_program.h"
#include "testing/page_probe.h"
#include "testing/page_recorder.h"

namespace tessavar::screen {
namespace {

namespace key = platform::key;
using testing::AttrAt;
using testing::CharAt;
using testing::HeadlessScreen;
using testing::RowText;

using testing::Attr;

// Every cell of the screen different from its neighbours, line 25 included,
// so that any cell the help leaves changed shows.
void FillScreen(HeadlessScreen& h) {
  auto& page = h.screen.page();
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      // The glyph differs by 1 from the cell to the right and by 7 from the one below, apart from
      // the wrap at 90. Glyphs run from 33 to 122, so none is a blank and a cell that help cleared
      // cannot pass for an untouched one. Cell (1, 1) gets glyph 33 + 8 = 41 and attribute 18.
      page.At(column, row) = {.glyph = static_cast<uint8_t>('!' + (row * 7 + column) % 90),
                              .attribute = static_cast<uint8_t>((row * 13 + column * 5) % 256)};
    }
}

// The page as shown while help waits for its first key.
struct HelpRun {
  platform::Page before{};
  std::vector<platform::Page> shown;  // at every key wait inside help
  platform::Page after{};
};

// Runs help once over a filled screen and returns what was seen. The keys must include one that
// closes help, or the console runs out of input and throws before a result is made.
HelpRun RunHelp(HeadlessScreen& h, HelpTopic page, const std::vector<platform::KeyPress>& keys) {
  HelpRun run;
  FillScreen(h);
  // Taken after the fill and before help draws, as the reference for both the untouched cells and
  // the restored screen.
  run.before = h.page();
  for (auto k : keys) h.console.Press(k);
  testing::PageRecorder recorder;
  recorder.Attach(h);
  ShowHelp(h.screen, page);
  // The recorder is local to this function, so the wait hook is cleared before it goes away.
  h.console.onWait = nullptr;
  run.shown = recorder.shots;
  run.after = h.page();
  return run;
}

// One key means one wait, so a run with it records exactly one page.
const std::vector<platform::KeyPress> kEscOnly{platform::KeyPress::Plain(key::kEsc)};

// The order matters: the tests below use the position in this array as the page number, for the
// table of empty lines and for page 1, StandardSelection.
constexpr HelpTopic kEveryTopic[kHelpPageCount] = {
    HelpTopic::MainMenu,     HelpTopic::StandardSelection, HelpTopic::CustomerSelection,
    HelpTopic::DataBookMenu, HelpTopic::DeviceNameEntry,   HelpTopic::DataBookPages,
    HelpTopic::DataSheets};

TEST(HelpPages, EmptyLinesAreWhereThePagesHaveNoText) {
  // One list per topic in the order of kEveryTopic, with lines counted from 1. The empty third
  // list says that every line of CustomerSelection has text.
  const std::vector<std::vector<int>> empty = {
      {1, 3, 5, 9, 13, 19},
      {5, 16, 19},
      {},
      {1, 3, 5, 11, 15, 19},
      {1, 2, 3, 7, 8, 11, 13, 14, 17, 18, 19},
      {1, 7, 13, 19},
      {1, 2, 5, 6, 9, 13, 14, 17, 18, 19},
  };
  for (uint8_t page = 0; page < kHelpPageCount; ++page) {
    std::vector<int> found;
    for (int n = 1; n <= kHelpLines; ++n)
      if (HelpPageText(kEveryTopic[page])[n - 1].empty()) found.push_back(n);
    EXPECT_EQ(found, empty[page]) << "page " << int(page);
  }
}

TEST(HelpPages, OnlyOneLineIsWiderThanTheTextArea) {
  for (uint8_t page = 0; page < kHelpPageCount; ++page)
    for (int n = 1; n <= kHelpLines; ++n) {
      size_t size = HelpPageText(kEveryTopic[page])[n - 1].size();
      EXPECT_LE(size, page == 1 && n == 14 ? 50u : 49u) << "page " << int(page) << " line " << n;
    }
  // The literal is split after the escape because a hex escape takes in every hex digit that
  // follows, and the C would become part of it.
  EXPECT_EQ(HelpPageText(HelpTopic::StandardSelection)[13],
            " * Slew Rate : Typical Positive Slew Rate at 25\xF8"
            "C.");
}

// Leading and trailing blanks are part of the stored text, so a tidied string would fail here.
TEST(HelpPages, KeepTheirBlanksAndDegreeSigns) {
  EXPECT_EQ(HelpPageText(HelpTopic::MainMenu)[6], "       Used to select Halvorn Op Amp with ");
  EXPECT_EQ(HelpPageText(HelpTopic::CustomerSelection)[5],
            "         coefficient at 25\xF8"
            "C. ");
  EXPECT_EQ(HelpPageText(HelpTopic::CustomerSelection)[18],
            " Use described function keys to process actions.");
  EXPECT_EQ(HelpPageText(HelpTopic::DeviceNameEntry)[5], "     name.  ");
  EXPECT_EQ(HelpPageText(HelpTopic::DataBookPages)[9], "    <Shift> Tab: To go to previous screen");
  EXPECT_EQ(HelpPageText(HelpTopic::DataSheets)[2], "     You are on one of the two datasheet ");
}

class HelpViewer : public ::testing::TestWithParam<HelpTopic> {};

TEST_P(HelpViewer, ShowsThePageInItsFrame) {
  HeadlessScreen h;
  const ColourScheme& c = h.screen.scheme;
  HelpRun run = RunHelp(h, GetParam(), kEscOnly);
  ASSERT_EQ(run.shown.size(), 1u);
  const platform::Page& p = run.shown[0];
  const uint8_t frame = Attr(c.helpFrameColour, c.helpBackground);
  const uint8_t text = Attr(c.helpTextColour, c.helpBackground);

  // The final frame on (15, 4)-(65, 25) with its title.
  EXPECT_EQ(RowText(p, 4, 15, 37), "\xC9" + std::string(22, '\xCD'));
  EXPECT_EQ(RowText(p, 4, 38, 41), "Help");
  EXPECT_EQ(RowText(p, 4, 42, 65), std::string(23, '\xCD') + "\xBB");
  EXPECT_EQ(RowText(p, 25, 15, 65), "\xC8" + std::string(49, '\xCD') + "\xBC");
  for (int row = 5; row <= 24; ++row) {
    EXPECT_EQ(CharAt(p, 15, row), 0xBA) << row;
    EXPECT_EQ(CharAt(p, 65, row), 0xBA) << row;
  }
  // The whole top edge is covered, so the title's cells must have the frame's attribute too.
  for (int column = 15; column <= 65; ++column) {
    EXPECT_EQ(AttrAt(p, column, 4), frame) << column;
    EXPECT_EQ(AttrAt(p, column, 25), frame) << column;
  }
  EXPECT_EQ(AttrAt(p, 15, 12), frame);
  EXPECT_EQ(AttrAt(p, 65, 12), frame);

  // Line n on screen row 4 + n from column 16, the rest of the row blank.
  const HelpPage& lines = HelpPageText(GetParam());
  for (int n = 1; n <= kHelpLines; ++n) {
    std::string line(lines[n - 1]);
    if (GetParam() == HelpTopic::StandardSelection && n == 14)
      line.erase(0, 1);  // shown whole, see below
    line.resize(49, ' ');
    EXPECT_EQ(RowText(p, 4 + n, 16, 64), line) << "line " << n;
    // The text attribute is required only under the characters of the line; for the rest of the
    // row the loop below checks just the background.
    for (size_t k = 0; k < lines[n - 1].size() && k < 49; ++k)
      EXPECT_EQ(AttrAt(p, 16 + static_cast<int>(k), 4 + n), text) << "line " << n;
    for (int column = 16; column <= 64; ++column)
      EXPECT_EQ(testing::Background(AttrAt(p, column, 4 + n)), ColourNumber(c.helpBackground));
  }
  EXPECT_EQ(RowText(p, 24, 16, 64), "Press <ESC> to EXIT HELP" + std::string(25, ' '));
  EXPECT_EQ(AttrAt(p, 16, 24), text);

  // Outside the covered area nothing changed.
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      if (column < 15 || column > 65 || row < 4) {
        // An assertion that stops at the first changed cell, where one that went on could report
        // hundreds.
        ASSERT_EQ(p.At(column, row), run.before.At(column, row)) << column << "," << row;
      }
}

TEST_P(HelpViewer, EscGivesBackTheScreenExactly) {
  HeadlessScreen h;
  HelpRun run = RunHelp(h, GetParam(), kEscOnly);
  EXPECT_TRUE(run.after == run.before) << testing::PageDump(run.after);
  auto& t = h.screen.text();
  // Help leaves the whole screen as the window but its own text colours set, so a caller that
  // writes afterwards has to choose its colours again.
  EXPECT_EQ(t.WindowLeft(), 1);
  EXPECT_EQ(t.WindowTop(), 1);
  EXPECT_EQ(t.WindowRight(), 80);
  EXPECT_EQ(t.WindowBottom(), 25);
  EXPECT_EQ(t.TextAttr(), Attr(h.screen.scheme.helpTextColour, h.screen.scheme.helpBackground));
}

// Runs both parameterised tests above once for each topic.
INSTANTIATE_TEST_SUITE_P(EveryPage, HelpViewer, ::testing::ValuesIn(kEveryTopic));

TEST(HelpViewer, OtherKeysDoNothing) {
  HeadlessScreen h;
  using platform::KeyPress;
  HelpRun run = RunHelp(
      h, HelpTopic::DataBookMenu,
      {KeyPress::Extended(key::kF1), KeyPress::Plain(key::kEnter), KeyPress::Extended(key::kUp),
       KeyPress::Extended(key::kDown), KeyPress::Extended(key::kLeft),
       KeyPress::Extended(key::kRight), KeyPress::Extended(key::kF3), KeyPress::Plain('q'),
       // An extended key whose scan code is 27 (Alt-]) is not the Esc key.
       KeyPress::Extended(key::kEsc), KeyPress::Plain(' '), KeyPress::Plain(key::kEsc)});
  EXPECT_EQ(h.console.KeysLeft(), 0u);
  // One wait per key: the scan code of an extended key is read without one.
  ASSERT_EQ(run.shown.size(), 11u);
  // Each page is recorded before the next key is read, so eleven equal pages mean that none of the
  // ten keys before Esc changed the display.
  for (const auto& shown : run.shown) EXPECT_TRUE(shown == run.shown[0]);
  EXPECT_TRUE(run.after == run.before);
}

TEST(HelpViewer, StaysOpenUntilEsc) {
  HeadlessScreen h;
  FillScreen(h);
  h.console.Press(key::kEnter);
  h.console.PressExtended(key::kF1);
  // With both keys used up and help still waiting, the next read finds the console closed. The
  // exception is the proof that neither key ended help.
  EXPECT_THROW(ShowHelp(h.screen, HelpTopic::MainMenu), platform::ConsoleClosed);
}

TEST(HelpViewer, AClickAnywhereClosesItAsEscDoes) {
  // The first press is outside the help frame and the second inside it.
  for (platform::CellPress press : {platform::CellPress{1, 1}, platform::CellPress{40, 12}}) {
    HeadlessScreen h;
    FillScreen(h);
    platform::Page before = h.page();
    h.console.PressCell(press);
    ShowHelp(h.screen, HelpTopic::MainMenu);
    EXPECT_EQ(h.console.KeysLeft(), 0u);
    EXPECT_TRUE(h.page() == before) << press.column << "," << press.row;
  }
}

TEST(HelpViewer, TheOverlongLineShowsWholeAndLeavesTheFrame) {
  HeadlessScreen h;
  HelpRun run = RunHelp(h, HelpTopic::StandardSelection, kEscOnly);
  const platform::Page& p = run.shown.at(0);
  // Line 14 loses its leading blank and fits the 49 columns; the next line
  // starts with its own blank, and the frame stays.
  EXPECT_EQ(RowText(p, 18, 16, 64),
            "* Slew Rate : Typical Positive Slew Rate at 25\xF8"
            "C.");
  EXPECT_EQ(RowText(p, 19, 16, 42), " * Band Width : Band Width.");
  EXPECT_EQ(CharAt(p, 65, 18), 0xBA);
  EXPECT_EQ(CharAt(p, 15, 18), 0xBA);
}

TEST(HelpViewer, UsesTheMonochromeColours) {
  HeadlessScreen h(platform::Adapter::Monochrome);
  // Screen::page() chooses the page by this flag, so the fill and the comparison would use the
  // wrong one if it were set.
  ASSERT_FALSE(h.screen.colourDisplay);
  HelpRun run = RunHelp(h, HelpTopic::MainMenu, kEscOnly);
  const platform::Page& p = run.shown.at(0);
  EXPECT_EQ(AttrAt(p, 15, 4), 0x0F);
  EXPECT_EQ(RowText(p, 4, 38, 41), "Help");
  std::string_view line = "       You are on the main menu screen :";
  EXPECT_EQ(RowText(p, 6, 16, 15 + static_cast<int>(line.size())), line);
  // The line starts with seven blanks from column 16, so column 23 holds its first letter.
  EXPECT_EQ(AttrAt(p, 23, 6), 0x0F);
  EXPECT_TRUE(run.after == run.before);
}

TEST(HelpViewer, PageFourBeginsWithThreeEmptyRows) {
  HeadlessScreen h;
  HelpRun run = RunHelp(h, HelpTopic::DeviceNameEntry, kEscOnly);
  const platform::Page& p = run.shown.at(0);
  for (int row : {5, 6, 7}) EXPECT_EQ(RowText(p, row, 16, 64), std::string(49, ' '));
  std::string_view line = "     On this screen you can use alphanumeric";
  EXPECT_EQ(RowText(p, 8, 16, 15 + static_cast<int>(line.size())), line);
}

}  // namespace
}  // namespace tessavar::screen

namespace tessavar::screen {
namespace {

// Any text in the help window: a wide line is cut at blanks with its rest
// indented, a word wider than a row is cut, more lines than a page turn with
// PgDn and PgUp, and Esc gives back the screen.
TEST(HelpLines, WrapAtBlanksAndTurnAPageAtATime) {
  // The run of 50 signs is wider than a row of 48, so this line needs both a cut at a blank and a
  // cut inside a word.
  const std::string wide = "  gbw:4..  GBW " + std::string(50, '=') + " noise gain x bandwidth";
  std::vector<std::string> lines = {"First", wide};
  // One row for the first line, three for the wide one and 19 for these make 23 rows, which need a
  // second page.
  for (int i = 3; i <= 21; ++i) lines.push_back("line " + std::to_string(i));
  std::vector<HelpPageLines> pages = HelpLinePages(lines);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0][1], "  gbw:4..  GBW");
  // The six blanks of the indent leave 42 of the 48 columns, so 42 signs go here and the other 8
  // start the next row, before the rest of the text.
  EXPECT_EQ(pages[0][2], "      " + std::string(42, '='));
  EXPECT_EQ(pages[0][3], "      " + std::string(8, '=') + " noise gain x bandwidth");
  EXPECT_EQ(pages[1].back(), "line 21");
  for (const HelpPageLines& page : pages) {
    EXPECT_LE(page.size(), static_cast<size_t>(kHelpLines));
    for (const std::string& line : page) EXPECT_LE(line.size(), 48u) << line;
  }

  HeadlessScreen h;
  FillScreen(h);
  platform::Page before = h.page();
  testing::PageRecorder recorder;
  recorder.Attach(h);
  using platform::KeyPress;
  for (KeyPress k :
       {KeyPress::Extended(key::kPgUp), KeyPress::Extended(key::kPgDn),
        KeyPress::Extended(key::kPgDn), KeyPress::Extended(key::kPgUp), KeyPress::Plain(key::kEsc)})
    h.console.Press(k);
  ShowHelpLines(h.screen, lines);
  const std::vector<platform::Page>& shots = recorder.shots;
  // Shot 0 is the page before any key, and shot n the page after the nth key. Esc is the fifth key
  // and closes help, so no sixth shot follows.
  ASSERT_EQ(shots.size(), 5u);
  // PgUp on the first page and PgDn on the last stay.
  EXPECT_EQ(RowText(shots[1], 5, 16, 20), "First");
  EXPECT_EQ(RowText(shots[2], 5, 16, 22), pages[1][0].substr(0, 7));
  EXPECT_EQ(shots[3], shots[2]);
  EXPECT_EQ(shots[4], shots[0]);
  EXPECT_EQ(RowText(shots[0], 24, 51, 63), "PgDn/PgUp 1/2");
  EXPECT_TRUE(h.page() == before);
}

}  // namespace
}  // namespace tessavar::screen
