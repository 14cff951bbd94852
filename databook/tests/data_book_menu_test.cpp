/*
 * Tests the device searches that build the match list, then drives the data book menu key by key
 * on a headless screen. The search half calls SelectAllDevices and SelectByReference directly and
 * reads matchList and matchCount. The menu half queues keys with Script, lets Run play them until
 * the queue is empty or the menu returns, and then compares texts, attributes or whole pages.
 * Devices are added and keys queued before Run, since the menu uses both while it runs. The
 * parameterised suites repeat one body over a table of keys and expected screens.
 */
#include "databook/data_book_menu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "databook/reference_search.h"
#include "databook/tests/book_test_support.h"
#include "screen/bars.h"
#include "screen/help.h"
#include "testing/page_recorder.h"

namespace tessavar::databook {
namespace {

using testing::PageRecorder;

using test::Ext;
using test::Key;
using test::Plain;
using testing::DeviceFixture;
using testing::HeadlessScreen;
using testing::RowText;
namespace key = platform::key;

const Key kUp = Ext(key::kUp), kDown = Ext(key::kDown), kEnter = Plain(key::kEnter),
          kEsc = Plain(key::kEsc), kF1 = Ext(key::kF1), kF2 = Ext(key::kF2), kF3 = Ext(key::kF3),
          kF4 = Ext(key::kF4), kBackspace = Plain(key::kBackspace);

// Fills a text up with blanks because RowText returns the blanks of a row too. A text longer than
// the width would be cut by resize, so an expected text has to fit.
std::string Padded(std::string_view text, size_t width = 80) {
  std::string s(text);
  s.resize(width, ' ');
  return s;
}

// --- The searches ---

class Selection : public ::testing::Test {
 protected:
  // A device's number is its position in this list, counted from 1, and the expected results below
  // depend on it: TVA2042 is 1, XTVA2042 is 9. Moving or inserting a name shifts the numbers in
  // the ReferenceSearch cases.
  void SetUp() override {
    for (const char* name : {"TVA2042", "TVA204", "tva2042", "TVA2042 ", "KV-31", "OP-07A", "",
                             "TVA 2042", "XTVA2042", "qx110", "A  B", " LEAD"})
      f.AddDevice(name);
  }
  // The list counts from 1, so entry 0 is skipped and the matchCount entries after it are copied.
  // With a count of 3 that is entries 1 to 3; what stands beyond them is no part of the result.
  std::vector<int> Matches() {
    return {f.db.matchList.begin() + 1, f.db.matchList.begin() + 1 + f.db.matchCount};
  }
  DeviceFixture f;
};

TEST_F(Selection, AllDevicesInDatabaseOrder) {
  // A count left over from an earlier list. SelectAllDevices has to replace it, or Matches would
  // give two devices instead of twelve.
  f.db.matchCount = 2;
  SelectAllDevices(f.db);
  EXPECT_EQ(Matches(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

struct ReferenceCase {
  std::string text;
  ReferenceKind kind;
  std::vector<int> devices;
};

class ReferenceSearch : public Selection, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(ReferenceSearch, MatchesInDatabaseOrder) {
  const ReferenceCase& c = GetParam();
  // Starts from a list of all twelve, so a search that kept old entries or the old count would
  // show up, also in the cases that expect no match.
  SelectAllDevices(f.db);
  SelectByReference(f.db, c.text, c.kind);
  EXPECT_EQ(Matches(), c.devices);
}

// Compacting leaves one blank between words and none at the ends: "A B" finds "A  B" and "LEAD"
// finds " LEAD", while "TVA 2042" stays apart from "TVA2042". That is why the partial search for
// "TVA204" gives 1, 2, 3, 4 and 9 but not 8.
INSTANTIATE_TEST_SUITE_P(ExactAndPartial, ReferenceSearch,
                         ::testing::Values(
                             // Both sides compared the same way: the letter case ignored, the
                             // blanks compacted, so every stored name can be found.
                             ReferenceCase{"TVA2042", ReferenceKind::Exact, {1, 3, 4}},
                             ReferenceCase{"tva2042", ReferenceKind::Exact, {1, 3, 4}},
                             ReferenceCase{"TVA2042 ", ReferenceKind::Exact, {1, 3, 4}},
                             ReferenceCase{"TVA204", ReferenceKind::Exact, {2}},
                             ReferenceCase{"TVA20", ReferenceKind::Exact, {}},
                             ReferenceCase{"TVA 2042", ReferenceKind::Exact, {8}},
                             ReferenceCase{"QX110", ReferenceKind::Exact, {10}},
                             ReferenceCase{"A B", ReferenceKind::Exact, {11}},
                             ReferenceCase{"LEAD", ReferenceKind::Exact, {12}},
                             ReferenceCase{"", ReferenceKind::Exact, {7}},
                             // Partial: a substring anywhere.
                             ReferenceCase{"TVA204", ReferenceKind::Partial, {1, 2, 3, 4, 9}},
                             ReferenceCase{"2042", ReferenceKind::Partial, {1, 3, 4, 8, 9}},
                             ReferenceCase{"-", ReferenceKind::Partial, {5, 6}},
                             ReferenceCase{"tva", ReferenceKind::Partial, {1, 2, 3, 4, 8, 9}},
                             ReferenceCase{"A 2", ReferenceKind::Partial, {8}},
                             ReferenceCase{"A B", ReferenceKind::Partial, {11}},
                             ReferenceCase{"X1", ReferenceKind::Partial, {10}},
                             ReferenceCase{
                                 "", ReferenceKind::Partial, {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12}},
                             ReferenceCase{"NONE", ReferenceKind::Partial, {}},
                             ReferenceCase{"TVA2042XX", ReferenceKind::Partial, {}}));

// --- The menu ---

class DataBookMenu : public ::testing::Test {
 protected:
  void Devices(std::initializer_list<const char*> names) {
    for (const char* name : names) f.AddDevice(name);
  }
  void Devices(int count) {
    for (int i = 1; i <= count; ++i) f.AddDevice("DEV" + std::to_string(i));
  }
  void Script(std::initializer_list<Key> keys) { test::Press(h, keys); }
  // True when the menu was still asking for keys after the script ended, false when
  // RunDataBookMenu returned by itself. In the first case the assignment is not reached and
  // outcome stays empty, so the return value says whether there is an outcome to read.
  bool Run() {
    return test::RunsOutOfKeys([&] { outcome = RunDataBookMenu(h.screen, f.db); });
  }
  // The row of the highlighted menu bar, 0 when there is none.
  int BarRow() {
    // Searches rows 8 to 19, inside the frame, and accepts a highlight only as the full bar: 40
    // columns from column 21, the space between the frame's sides at 20 and 61. A highlight of
    // another width or place counts as no bar.
    std::optional<test::Highlight> bar =
        test::FindHighlight(h.page(), test::HighlightAttr(h.screen), 8, 19);
    if (!bar || bar->column != 21 || bar->width != 40) return 0;
    return bar->row;
  }

  HeadlessScreen h;
  DeviceFixture f;
  std::optional<screen::Outcome> outcome;  // none while the menu waits for a key
};

TEST_F(DataBookMenu, OpensWithHeaderStatusKeyBarFrameAndItems) {
  Devices(3);
  ASSERT_TRUE(Run());
  const auto& page = h.page();
  const auto& c = h.screen.scheme;
  EXPECT_EQ(RowText(page, 2, 16, 34), "H  A  L  V  O  R  N");
  EXPECT_EQ(RowText(page, 24), Padded("Use Arrow keys and press ENTER to select."));
  EXPECT_EQ(RowText(page, 25), Padded("F1-HELP F2-MAIN MENU  F3-EXIT <esc>Previous Screen"));
  EXPECT_EQ(RowText(page, 7, 20, 61),
            "\xC9" + std::string(12, '\xCD') + "DATA BOOK MENU" + std::string(14, '\xCD') + "\xBB");
  EXPECT_EQ(RowText(page, 10, 25, 43), "DISPLAY ALL DEVICES");
  EXPECT_EQ(RowText(page, 13, 25, 47), "DEVICE REFERENCE SEARCH");
  EXPECT_EQ(RowText(page, 16, 25, 55), "PARTIAL DEVICE REFERENCE SEARCH");
  EXPECT_EQ(BarRow(), 10);
  uint8_t item = testing::Attr(c.menuItemColour, c.menuBackground);
  EXPECT_TRUE(testing::RowHasAttr(page, 13, 25, 47, item));
  // AttrAt takes the column before the row, the other way round from RowText. The background is
  // the upper half of the attribute, hence the shift by 4. Column 21 lies left of the item's text,
  // so the fill of the box is tested here.
  EXPECT_EQ(testing::AttrAt(page, 21, 13) >> 4, platform::ColourNumber(c.menuBackground));
  // The rest of the screen is black.
  EXPECT_EQ(RowText(page, 6), std::string(80, ' '));
  // The mask 0x70 keeps the three background bits and drops the text colour, which cannot be seen
  // in a blank cell.
  EXPECT_EQ(testing::AttrAt(page, 1, 6) & 0x70, 0);
  EXPECT_EQ(testing::AttrAt(page, 10, 15) & 0x70, 0);
}

struct BarCase {
  std::string name;
  std::vector<Key> keys;
  int row;
};

class MenuBar : public DataBookMenu, public ::testing::WithParamInterface<BarCase> {};

TEST_P(MenuBar, MovesAndWraps) {
  Devices(3);
  for (Key k : GetParam().keys) test::Press(h, {k});
  ASSERT_TRUE(Run());
  EXPECT_EQ(BarRow(), GetParam().row);
}

// The bar starts on row 10 and wraps at both ends: kUp takes it from 10 to 16, and kDown from
// there back to 10. Left and PgUp also go up, so together they give 16 and then 13. In
// HelpKeepsTheRow the Esc closes the help and must not reach the menu, which would leave on it.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuBar,
    ::testing::Values(BarCase{"UpOnFirstItem", {kUp}, 16},
                      BarCase{"DownOnLastItem", {kUp, kDown}, 10}, BarCase{"Down", {kDown}, 13},
                      BarCase{"F7IsDown", {Ext(key::kF7)}, 13},
                      BarCase{"F8IsUp", {Ext(key::kF8)}, 16},
                      BarCase{"RightAndPgDn", {Ext(key::kRight), Ext(key::kPgDn)}, 16},
                      BarCase{"LeftAndPgUp", {Ext(key::kLeft), Ext(key::kPgUp)}, 13},
                      BarCase{"OtherKeysDoNothing",
                              {Plain('a'), Plain('1'), Plain(key::kTab), kBackspace, kF4,
                               Ext(key::kF5), Ext(key::kHome)},
                              10},
                      // Only the MAIN MENU leaves on q and F10.
                      BarCase{"QuitKeysDoNothing", {Plain('q'), Plain('Q'), Ext(key::kF10)}, 10},
                      BarCase{"HelpKeepsTheRow", {kDown, kF1, kEsc}, 13}),
    [](const auto& info) { return info.param.name; });

struct LeaveCase {
  std::string name;
  std::vector<Key> keys;
  screen::Outcome outcome;
};

class MenuLeaves : public DataBookMenu, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(MenuLeaves, ReturnsToTheMainLoop) {
  Devices(12);
  for (Key k : GetParam().keys) test::Press(h, {k});
  // A spare key behind the script. The menu has to return on the leaving key itself, so this one
  // must still be queued afterwards.
  h.console.Press('z');  // left unread
  EXPECT_FALSE(Run());
  EXPECT_EQ(h.console.KeysLeft(), 1u);
  EXPECT_EQ(outcome, GetParam().outcome);
  // Line 24 and 25 are the menu's again.
  EXPECT_EQ(RowText(h.page(), 24), Padded("Use Arrow keys and press ENTER to select."));
  EXPECT_EQ(RowText(h.page(), 25, 1, 20), "F1-HELP F2-MAIN MENU");
}

// The deeper cases show that an outcome passes through the screens in between: the first ENTER
// opens the browser, the second a data sheet, and F2 or F3 pressed there ends the menu too. In
// F3AfterANoDataScreen the search for Q finds none of DEV1 to DEV12, the blank dismisses the
// message, and the menu then reads F3.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuLeaves,
    ::testing::Values(
        LeaveCase{"Esc", {kEsc}, screen::Outcome::Back},
        LeaveCase{"F2", {kF2}, screen::Outcome::MainMenu},
        LeaveCase{"F3", {kF3}, screen::Outcome::Exit},
        LeaveCase{"F2InTheBrowser", {kEnter, Ext(key::kRight), kF2}, screen::Outcome::MainMenu},
        LeaveCase{"F3InTheBrowser", {kEnter, kF3}, screen::Outcome::Exit},
        LeaveCase{"F2InTheSheets", {kEnter, kEnter, kF2}, screen::Outcome::MainMenu},
        LeaveCase{"F3InTheSheets", {kEnter, kEnter, kF3}, screen::Outcome::Exit},
        LeaveCase{"F3InTheEntryBox", {kDown, kEnter, Plain('A'), kF3}, screen::Outcome::Exit},
        LeaveCase{"F3AfterANoDataScreen",
                  {kDown, kEnter, Plain('Q'), kEnter, Plain(' '), kF3},
                  screen::Outcome::Exit}),
    [](const auto& info) { return info.param.name; });

TEST_F(DataBookMenu, DisplayAllDevicesBrowsesEveryDevice) {
  Devices(25);
  Script({kEnter});
  ASSERT_TRUE(Run());
  const auto& page = h.page();
  EXPECT_EQ(RowText(page, 6, 34, 46), "DATA BOOK 1/6");
  EXPECT_EQ(RowText(page, 6, 55, 62), "PAGE 1/3");
  EXPECT_EQ(RowText(page, 9, 2, 5), "DEV1");
  EXPECT_EQ(RowText(page, 24), Padded(screen::StatusText(screen::StatusMessage::Results)));
  EXPECT_EQ(RowText(page, 25),
            Padded("F1-HELP F2-MAIN MENU  F3-EXIT F4-DATABOOK MENU <esc>Previous Screen"));
  EXPECT_EQ(RowText(page, 2, 16, 34), "H  A  L  V  O  R  N");
  EXPECT_EQ(f.db.matchCount, 25);
}

TEST_F(DataBookMenu, TheMenuComesBackUnchangedAfterTheBrowser) {
  Devices(25);
  PageRecorder r;
  // The recorder keeps one page for each wait for a key, so shots[n] is the screen after n keys
  // have been handled. It is attached before Run so that shots[0] is the untouched menu.
  r.Attach(h);
  // Esc from the pages, and F4 from a data sheet.
  Script({kEnter, Ext(key::kDown), kEsc, kEnter, kEnter, kF4});
  ASSERT_TRUE(Run());
  EXPECT_EQ(r.shots[3], r.shots[0]);
  EXPECT_EQ(h.page(), r.shots[0]);
  EXPECT_EQ(outcome, std::nullopt);
}

TEST_F(DataBookMenu, TheBarStaysOnTheChosenItemAcrossSubScreens) {
  Devices({"TVA2042", "KV-31"});
  PageRecorder r;
  r.Attach(h);
  // The partial search, Esc from the browser, then ENTER once more.
  Script({kDown, kDown, kEnter, Plain('-'), kEnter, kEsc, kEnter});
  ASSERT_TRUE(Run());
  // Seven keys give eight shots: one before each key and one for the last wait, which finds the
  // queue empty.
  ASSERT_EQ(r.shots.size(), 8u);
  EXPECT_EQ(r.shots[6], r.shots[2]);  // as it was before the first ENTER
  // The last ENTER opens the partial box without an arrow key before it, so the chosen item was
  // kept and not just its picture.
  EXPECT_EQ(RowText(h.page(), 11, 25, 54), "ENTER PARTIAL DEVICE REFERENCE");
}

TEST_F(DataBookMenu, EntryBoxLayout) {
  Devices(3);
  Script({kDown, kEnter});
  ASSERT_TRUE(Run());
  const auto& page = h.page();
  const auto& c = h.screen.scheme;
  // The menu's frame began on row 7 and the entry box begins on row 10, so the rows above the box
  // have to be wiped.
  for (int row = 6; row <= 9; ++row) EXPECT_EQ(RowText(page, row), std::string(80, ' ')) << row;
  EXPECT_EQ(RowText(page, 24), Padded("Press ENTER to search or <Esc> to stop"));
  EXPECT_EQ(RowText(page, 25), Padded("F1-HELP F3-EXIT"));
  EXPECT_EQ(RowText(page, 10, 20, 61), "\xC9" + std::string(40, '\xCD') + "\xBB");
  EXPECT_EQ(RowText(page, 16, 20, 61), "\xC8" + std::string(40, '\xCD') + "\xBC");
  EXPECT_EQ(RowText(page, 11, 30, 51), "ENTER DEVICE REFERENCE");
  uint8_t title = testing::Attr(c.menuTitleColour, c.menuTitleBackground);
  EXPECT_TRUE(testing::RowHasAttr(page, 11, 30, 51, title));
  uint8_t field = platform::AttributeOf(c.highlightColour, c.highlightBackground);
  // The field is 12 columns wide, 35 to 46, one more than the eleven characters it accepts. The
  // cells at 34 and 47 must show the menu background, which fixes both edges.
  EXPECT_TRUE(testing::RowHasAttr(page, 14, 35, 46, field));
  EXPECT_EQ(testing::AttrAt(page, 34, 14) >> 4, platform::ColourNumber(c.menuBackground));
  EXPECT_EQ(testing::AttrAt(page, 47, 14) >> 4, platform::ColourNumber(c.menuBackground));
  // The header stays.
  EXPECT_EQ(RowText(page, 2, 16, 34), "H  A  L  V  O  R  N");
}

TEST_F(DataBookMenu, PartialEntryPrompt) {
  Devices(3);
  Script({kUp, kEnter});
  ASSERT_TRUE(Run());
  EXPECT_EQ(RowText(h.page(), 11, 25, 54), "ENTER PARTIAL DEVICE REFERENCE");
}

struct TypingCase {
  std::string name;
  std::vector<Key> keys;
  std::string field;  // columns 35 to 46
};

class EntryTyping : public DataBookMenu, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(EntryTyping, FieldShowsTheAcceptedText) {
  Devices(3);
  Script({kDown, kEnter});
  for (Key k : GetParam().keys) test::Press(h, {k});
  // The script holds no ENTER, so the run ends while the box still waits and the field is seen
  // before a search starts.
  ASSERT_TRUE(Run());
  EXPECT_EQ(RowText(h.page(), 14, 35, 46), Padded(GetParam().field, 12));
  // Typed text is black on the highlight background.
  uint8_t field =
      platform::AttributeOf(platform::TextColour::Black, h.screen.scheme.highlightBackground);
  EXPECT_TRUE(testing::RowHasAttr(h.page(), 14, 35, 46, field));
}

std::vector<Key> Typed(std::string_view text) {
  std::vector<Key> keys;
  // The cast comes first because char may be signed, and \xE6 would then be a negative number.
  for (char c : text) keys.push_back(Plain(static_cast<uint8_t>(c)));
  return keys;
}

// The literal in OtherCharactersIgnored is split after \xE6, or the F would be read as one more
// hex digit. F2 is ignored in the box although it leaves from the menu and the browser.
INSTANTIATE_TEST_SUITE_P(
    Keys, EntryTyping,
    ::testing::Values(
        TypingCase{"AllowedCharacters", Typed("AZ09 -"), "AZ09 -"},
        TypingCase{"SmallLettersAsCapitals", Typed("tva2042"), "TVA2042"},
        TypingCase{"OtherCharactersIgnored",
                   Typed("A.B/C+D_E*\xE6"
                         "F"),
                   "ABCDEF"},
        TypingCase{"ElevenCharactersAtMost", Typed("ABCDEFGHIJKLMN"), "ABCDEFGHIJK"},
        TypingCase{"Backspace", {Plain('A'), Plain('B'), kBackspace, Plain('C')}, "AC"},
        TypingCase{"BackspaceOnEmpty", {kBackspace, kBackspace, Plain('Q')}, "Q"},
        TypingCase{"BackspaceAfterEleven",
                   [] {
                     // The twelfth letter, L, is refused and not stored, so the backspace removes
                     // K and Z becomes the eleventh character. Had L been counted unseen, K would
                     // still stand in the field.
                     auto k = Typed("ABCDEFGHIJKL");
                     k.push_back(kBackspace);
                     k.push_back(Plain('Z'));
                     return k;
                   }(),
                   "ABCDEFGHIJZ"},
        TypingCase{"ExtendedKeysIgnored",
                   {Plain('A'), Ext(key::kLeft), Ext(key::kDelete), kF2, kF4, Plain('B')},
                   "AB"},
        TypingCase{"HelpThenTypingGoesOn", {Plain('A'), kF1, kEsc, Plain('b')}, "AB"}),
    [](const auto& info) { return info.param.name; });

TEST_F(DataBookMenu, HelpInTheEntryBoxShowsItsPage) {
  Devices(3);
  PageRecorder r;
  r.Attach(h);
  Script({kDown, kEnter, kF1, kEsc});
  ASSERT_TRUE(Run());
  const platform::Page& inHelp = r.shots[3];
  std::string text;
  for (int row = 4; row <= 25; ++row) text += RowText(inHelp, row, 15, 65);
  std::string_view first;
  // Takes the first line that has text and strips its leading blanks, so the test depends neither
  // on empty lines at the top nor on the indent.
  for (std::string_view line : screen::HelpPageText(screen::HelpTopic::DeviceNameEntry))
    if (line.find_first_not_of(' ') != std::string_view::npos) {
      first = line.substr(line.find_first_not_of(' '));
      break;
    }
  // An empty text is found at position 0 of any string, and the check after this one would then
  // pass without testing anything.
  ASSERT_FALSE(first.empty());
  EXPECT_NE(text.find(first), std::string::npos);
  EXPECT_EQ(h.page(), r.shots[2]);
}

TEST_F(DataBookMenu, HelpInTheMenuShowsItsPage) {
  Devices(3);
  PageRecorder r;
  r.Attach(h);
  Script({kF1, kEsc});
  ASSERT_TRUE(Run());
  std::string text;
  // shots[1] is the page after F1. The topic is another one than in the entry box, so the two
  // tests together show that the help page follows the screen where F1 is pressed.
  for (int row = 4; row <= 25; ++row) text += RowText(r.shots[1], row, 15, 65);
  std::string_view first;
  for (std::string_view line : screen::HelpPageText(screen::HelpTopic::DataBookMenu))
    if (line.find_first_not_of(' ') != std::string_view::npos) {
      first = line.substr(line.find_first_not_of(' '));
      break;
    }
  ASSERT_FALSE(first.empty());
  EXPECT_NE(text.find(first), std::string::npos);
  EXPECT_EQ(h.page(), r.shots[0]);
}

struct SearchCase {
  std::string name;
  int item;  // 1 exact, 2 partial
  std::string typed;
  std::vector<std::string> shown;  // names on rows 9.., empty: the no-data screen
};

class MenuSearch : public DataBookMenu, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(MenuSearch, BrowsesTheMatches) {
  const SearchCase& c = GetParam();
  Devices({"TVA2042", "KV-31", "tva-9", "TVA2042A", "OP-07", "TVA204"});
  // Both items are one key away from the first: Down gives the exact search, Up wraps round to the
  // partial one.
  Script({c.item == 1 ? kDown : kUp, kEnter});
  for (Key k : Typed(c.typed)) test::Press(h, {k});
  Script({kEnter});
  ASSERT_TRUE(Run());
  const auto& page = h.page();
  if (c.shown.empty()) {
    EXPECT_EQ(RowText(page, 15, 24, 54), "NO DATA FOUND PRESS ANY KEY....");
    EXPECT_EQ(f.db.matchCount, 0);
    return;
  }
  EXPECT_EQ(RowText(page, 6, 34, 46), "DATA BOOK 1/6");
  // Goes through ten rows and not just the matches, so the rows after the last match are checked
  // to be blank.
  for (size_t i = 0; i < 10; ++i) {
    std::string name = i < c.shown.size() ? c.shown[i] : "";
    EXPECT_EQ(RowText(page, 9 + static_cast<int>(i), 2, 12), Padded(name, 11)) << i;
  }
  EXPECT_EQ(RowText(page, 24), Padded(screen::StatusText(screen::StatusMessage::Results)));
  EXPECT_EQ(RowText(page, 25, 31, 46), "F4-DATABOOK MENU");
}

// Matches come in database order, not by closeness: the partial search for TVA204 lists TVA2042
// and TVA2042A before TVA204 itself. Names are shown as stored, so typing TVA-9 brings up tva-9.
INSTANTIATE_TEST_SUITE_P(
    ExactAndPartial, MenuSearch,
    ::testing::Values(SearchCase{"Exact", 1, "TVA2042", {"TVA2042"}},
                      SearchCase{"ExactTypedSmall", 1, "tva2042", {"TVA2042"}},
                      SearchCase{"BlanksAroundAreDropped", 1, "  TVA2042 ", {"TVA2042"}},
                      SearchCase{"ExactFindsNothing", 1, "TVA20", {}},
                      SearchCase{"BlanksOnlyExact", 1, "   ", {}},
                      SearchCase{"Partial", 2, "TVA204", {"TVA2042", "TVA2042A", "TVA204"}},
                      SearchCase{"PartialHyphen", 2, "-", {"KV-31", "tva-9", "OP-07"}},
                      SearchCase{"SmallLettersInNamesAreFound", 2, "tva-", {"tva-9"}},
                      SearchCase{"ExactFindsASmallLetterName", 1, "TVA-9", {"tva-9"}},
                      SearchCase{"PartialEmpty",
                                 2,
                                 "",
                                 {"TVA2042", "KV-31", "tva-9", "TVA2042A", "OP-07", "TVA204"}},
                      SearchCase{"PartialFindsNothing", 2, "ZZ", {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(DataBookMenu, NoDataThenAnyKeyBringsTheMenuBack) {
  Devices({"TVA2042"});
  PageRecorder r;
  r.Attach(h);
  Script({kDown, kEnter, Plain('X'), kEnter, Plain(' ')});
  ASSERT_TRUE(Run());
  EXPECT_EQ(h.page(), r.shots[1]);
  EXPECT_EQ(BarRow(), 13);
  EXPECT_EQ(outcome, std::nullopt);
}

TEST_F(DataBookMenu, EscInTheEntryBoxCancelsTheSearch) {
  Devices({"TVA2042", "KV-31"});
  // Sets the count to 2 beforehand. Had Esc run the exact search for K, which is neither name, the
  // count would be 0.
  SelectAllDevices(f.db);
  PageRecorder r;
  r.Attach(h);
  Script({kDown, kEnter, Plain('K'), kEsc});
  ASSERT_TRUE(Run());
  EXPECT_EQ(h.page(), r.shots[1]);
  EXPECT_EQ(f.db.matchCount, 2);  // no list built
}

TEST_F(DataBookMenu, F3InTheEntryBoxPutsTheMenuBackBeforeLeaving) {
  Devices({"TVA2042"});
  PageRecorder r;
  r.Attach(h);
  Script({kDown, kEnter, Plain('T'), kF3});
  EXPECT_FALSE(Run());
  EXPECT_EQ(outcome, screen::Outcome::Exit);
  // No key is read after F3, so this is the page left behind for the caller: the menu with its
  // bar, not the entry box.
  EXPECT_EQ(h.page(), r.shots[1]);
}

TEST_F(DataBookMenu, F2InTheBrowserLeavesItsScreen) {
  Devices(3);
  Script({kEnter, kF2});
  EXPECT_FALSE(Run());
  EXPECT_EQ(RowText(h.page(), 6, 34, 46), "DATA BOOK 1/6");
  EXPECT_EQ(outcome, screen::Outcome::MainMenu);
}

TEST_F(DataBookMenu, ABrowseAfterASearchShowsTheNewList) {
  Devices({"TVA2042", "KV-31", "OP-07"});
  // Browses three devices first, then searches for 0 by way of Up from the first item. TVA2042 and
  // OP-07 contain it and KV-31 does not, so OP-07 moves up to row 10, and row 11, filled by the
  // first browse, must be blank.
  Script({kEnter, kEsc, kUp, kEnter, Plain('0'), kEnter});
  ASSERT_TRUE(Run());
  EXPECT_EQ(RowText(h.page(), 9, 2, 12), Padded("TVA2042", 11));
  EXPECT_EQ(RowText(h.page(), 10, 2, 12), Padded("OP-07", 11));
  EXPECT_EQ(RowText(h.page(), 11, 2, 12), Padded("", 11));
  EXPECT_EQ(RowText(h.page(), 6, 55, 62), "PAGE 1/1");
}

}  // namespace
}  // namespace tessavar::databook
