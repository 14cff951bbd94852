/*
 * Draws the six data book pages on a headless screen and compares them row by row with texts built
 * apart from the drawing code. kBounds holds the separator columns of each page, and ExpectedRow
 * and Ending turn a table of texts and columns into the full 80-column row to expect. Where rows
 * of devices are tested, the database must hold the devices and a match list before Draw is
 * called, since the page takes its rows from matchList and matchCount. The last tests call the
 * cell writers alone, without a page around them.
 */
#include "databook/data_book_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "databook/tests/book_test_support.h"

namespace tessavar::databook {
namespace {

using test::FillDevice;
using test::FillNotAvailable;
using testing::AttrAt;
using testing::DeviceFixture;
using testing::HeadlessScreen;
using testing::RowText;

struct Placed {
  std::string text;
  int column;  // first column
};

// Columns count from 1, with one list per page; two neighbouring bounds enclose a cell. The first
// bound, 13, ends the name column. A list has one entry more than the page has cells, so page 6
// has three cells between four bounds. 80 is not a separator but the frame's right side.
const std::vector<std::vector<int>> kBounds = {
    {13, 29, 34, 45, 50, 55, 61, 68, 80}, {13, 23, 32, 41, 49, 57, 64, 72, 80},
    {13, 23, 32, 43, 55, 68, 80},         {13, 21, 30, 38, 48, 57, 66, 75, 80},
    {13, 22, 30, 39, 48, 55, 64, 72, 80}, {13, 25, 38, 59}};

// A row of the page area as it should read: the frame's sides, the
// separators of the page, then the texts at their columns.
std::string ExpectedRow(int page, const std::vector<Placed>& texts) {
  // Page and columns count from 1 while the vector and the string count from 0, hence the steps of
  // -1. The texts go in last and replace what is there, so a text too long for its cell would wipe
  // out a separator in the expected row.
  std::string row(80, ' ');
  row[0] = row[79] = '\xBA';
  // A bound at 80 is skipped, or it would overwrite the frame's side set above.
  for (int b : kBounds[page - 1])
    if (b < 80) row[b - 1] = '\xB3';
  for (const Placed& p : texts) row.replace(p.column - 1, p.text.size(), p.text);
  return row;
}

// A value text ending at column end.
Placed Ending(std::string text, int end) {
  // The end column belongs to the text: KORVALISK has 9 characters, so with end 28 it starts at 28
  // - 9 + 1 = 20. The length is taken here, before the text is moved from.
  int column = end - static_cast<int>(text.size()) + 1;
  return {std::move(text), column};
}

class DataBookPage : public ::testing::Test {
 protected:
  // page counts from 1 but rowGroup from 0, with ten matches to a group, so the default shows the
  // first ten.
  DrawnPage Draw(int page, int rowGroup = 0) {
    return DrawDataBookPage(h.screen, f.db, page, rowGroup);
  }
  std::string Row(int row) { return RowText(h.page(), row); }

  HeadlessScreen h;
  DeviceFixture f;
};

TEST_F(DataBookPage, LayoutsAndTitlesOfTheSixPages) {
  const int counts[] = {8, 8, 6, 8, 8, 3};
  for (int page = 1; page <= kPageCount; ++page) {
    const PageLayout& layout = LayoutOfPage(page);
    EXPECT_EQ(layout.cellCount, counts[page - 1]) << page;
    // Copies the bounds in use, one more than the cells, so entries past them do not enter the
    // comparison.
    std::vector<int> bounds(layout.columnBounds.begin(),
                            layout.columnBounds.begin() + layout.cellCount + 1);
    EXPECT_EQ(bounds, kBounds[page - 1]) << page;
    EXPECT_EQ(PageTitle(page), "DATA BOOK " + std::to_string(page) + "/6");
  }
}

struct HeadingCase {
  int page;
  std::vector<Placed> row7;
  std::vector<Placed> row8;
};

class PageHeadings : public DataBookPage, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(PageHeadings, ExactTextsAtTheirColumns) {
  const HeadingCase& c = GetParam();
  Draw(c.page);
  std::vector<Placed> row7 = c.row7;
  // DEVICE NAME stands in row 7 of all six pages, so it is added here and left out of the cases.
  // Its 11 characters fill columns 2 to 12, up to the separator at 13.
  row7.insert(row7.begin(), {"DEVICE NAME", 2});
  EXPECT_EQ(Row(7), ExpectedRow(c.page, row7));
  EXPECT_EQ(Row(8), ExpectedRow(c.page, c.row8));
}

// The texts are compared exactly, capitals and blanks included: "at 25C" and "At 25C" both occur
// on page 5, and a leading blank counts as the first column. \xF8 is split from the C after it
// because C is a hex digit and would be read into the escape.
INSTANTIATE_TEST_SUITE_P(
    AllPages, PageHeadings,
    ::testing::Values(HeadingCase{1,
                                  {{"TECHNOLOGY", 16},
                                   {"COMP", 30},
                                   {"VCC-SUPPLY", 35},
                                   {"QT", 47},
                                   {"SC", 52},
                                   {"LATCH", 56},
                                   {"OFFSET", 62},
                                   {"TEMPERATURE", 69}},
                                  {{"UP", 58}, {"ADJUST", 62}, {"MIN     MAX", 69}}},
                      HeadingCase{2,
                                  {{"VCC (V)", 14},
                                   {"VCC (V)", 24},
                                   {"VIO Max", 33},
                                   {"VIO Max", 42},
                                   {" \xE0VIO", 50},
                                   {"OFFSET", 58},
                                   {"IIO TYP", 65},
                                   {"IIO Max", 73}},
                                  {{" Min  Max", 14},
                                   {"Min  Max", 24},
                                   {"at 25 C", 33},
                                   {"In Temp", 42},
                                   {"In Temp", 50},
                                   {"DRIFT", 58},
                                   {"at 25 C", 65},
                                   {"In Temp", 73}}},
                      HeadingCase{3,
                                  {{" IIB TYP", 14},
                                   {" IIB Max", 24},
                                   {" VICR Min", 33},
                                   {" VICR Min", 44},
                                   {"  VICR Min", 56},
                                   {"  VICR Min", 69}},
                                  {{" at 25\xF8"
                                    "C",
                                    14},
                                   {" In Temp", 24},
                                   {"<0 at 25\xF8"
                                    "C",
                                    33},
                                   {" >0 at 25C", 44},
                                   {" <0 in Temp", 56},
                                   {" >0 in Temp", 69}}},
                      HeadingCase{4,
                                  {{"AVD Min", 14},
                                   {"AVD Min", 22},
                                   {"CHOPPER", 31},
                                   {"Ri TYP  ", 39},
                                   {"Ro TYP  ", 49},
                                   {"CMRR Min", 58},
                                   {"CMRR Min", 67},
                                   {" IOS", 76}},
                                  {{"at 25 C", 14},
                                   {"In Temp", 22},
                                   {"  (Hz) ", 31},
                                   {"  Input ", 39},
                                   {"  Output", 49},
                                   {"at 25 C", 58},
                                   {" In Temp", 67}}},
                      HeadingCase{5,
                                  {{"ICC Max", 14},
                                   {"ICC Max", 23},
                                   {"TYP. B1", 31},
                                   {"TYP. B1", 40},
                                   {"Pos SR", 49},
                                   {"Pos SR", 56},
                                   {"Neg SR", 65},
                                   {"Neg SR", 73}},
                                  {{"at 25 C", 14},
                                   {"In Temp", 23},
                                   {"at 25 C", 31},
                                   {"in Temp", 40},
                                   {"at 25C", 49},
                                   {"In Temp", 56},
                                   {"At 25C", 65},
                                   {"In Temp", 73}}},
                      HeadingCase{
                          6,
                          {{"Vn Max 10Hz", 14}, {"Vn Max 10KHz", 26}, {"Page from Data Book", 39}},
                          {{"  at 25 C", 14}, {"   at 25 C", 26}}}));

struct ValueCase {
  int page;
  std::vector<Placed> values;  // after the device name
};

class PageValues : public DataBookPage, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(PageValues, RightAlignedInTheirCells) {
  const ValueCase& c = GetParam();
  int d = f.AddDevice("TVA2042");
  FillDevice(f, d);
  f.SelectAll();
  Draw(c.page);
  std::vector<Placed> row = c.values;
  row.insert(row.begin(), {"TVA2042", 2});
  EXPECT_EQ(Row(9), ExpectedRow(c.page, row));
}

// A value ends one column left of the bound that closes its cell: bound 41 on page 2 puts 500 at
// 38 to 40. A cell with a range holds two values, so page 1 has nine values in eight cells, with
// -55 ending at 71 inside the last cell and 125 at 79. \xF1 is split from the digits, which would
// otherwise join the escape.
INSTANTIATE_TEST_SUITE_P(
    AllPages, PageValues,
    ::testing::Values(
        ValueCase{1,
                  {Ending("KORVALISK", 28), Ending("YES", 33), Ending("DUAL", 44),
                   Ending("QUAD", 49), Ending("NO", 54), Ending("YES", 60), Ending("NA", 67),
                   Ending("-55", 71), Ending("125", 79)}},
        ValueCase{2,
                  {Ending("\xF1"
                          "5",
                          17),
                   Ending("\xF1"
                          "18",
                          22),
                   Ending("3", 26), Ending("36", 31), Ending("500", 40), Ending("3000", 48),
                   Ending("6", 56), Ending("2", 63), Ending("20", 71), Ending("300", 79)}},
        ValueCase{3,
                  {Ending("80", 22), Ending("1000", 31), Ending("-12", 42), Ending("+12", 54),
                   Ending("-11", 67), Ending("11.5", 79)}},
        ValueCase{4,
                  {Ending("200", 20), Ending("100", 29), Ending("400", 37), Ending("1000000", 47),
                   Ending("75", 56), Ending("80", 65), Ending("70", 74), Ending("40", 79)}},
        ValueCase{5,
                  {Ending("2.8", 21), Ending("3.3", 29), Ending("3", 38), Ending("2.5", 47),
                   Ending("13", 54), Ending("8", 63), Ending("13.5", 71), Ending("7.5", 79)}},
        ValueCase{6, {Ending("45", 24), Ending("18", 37), Ending("1-123", 58)}}));

TEST_F(DataBookPage, NotAvailableLeavesEveryCellEmpty) {
  int d = f.AddDevice("NA1");
  FillNotAvailable(f, d);
  f.SelectAll();
  // Starts at page 2 because page 1 has cells that are not filled from value texts and is checked
  // on its own below.
  for (int page = 2; page <= kPageCount; ++page) {
    Draw(page);
    EXPECT_EQ(Row(9), ExpectedRow(page, {{"NA1", 2}})) << "page " << page;
  }
  // Page 1: the packed texts still show, the temperature cells do not.
  Draw(1);
  // The seven texts are decoded from the process and package bytes, so no 999 stands there to hide
  // them.
  EXPECT_EQ(Row(9), ExpectedRow(1, {{"NA1", 2},
                                    Ending("JFET", 28),
                                    Ending("NO", 33),
                                    Ending("SINGLE", 44),
                                    Ending("SING", 49),
                                    Ending("YES", 54),
                                    Ending("YES", 60),
                                    Ending("YES", 67)}));
}

// Each end of a supply pair is shown when it is known, as the temperature
// range's are: a known maximum beside an unknown minimum is no "±999".
TEST_F(DataBookPage, SupplyEndsAreShownOneByOne) {
  int a = f.AddDevice("A");
  f.SetPair(a, database::ParameterId::VccDual, "999", "18");
  f.SetPair(a, database::ParameterId::VccSingle, "999", "36");
  int b = f.AddDevice("B");
  f.SetPair(b, database::ParameterId::VccDual, "5", "999");
  f.SetPair(b, database::ParameterId::VccSingle, "3", "999");
  int c = f.AddDevice("C");  // blanks compacted in the supply cells only
  f.SetPair(c, database::ParameterId::VccDual, " 5 ", "18 ");
  // The blanks go before the comparison, so "999 " becomes 999 and the minimum is hidden.
  // WriteValueCell compares the text as it is and would show it.
  f.SetPair(c, database::ParameterId::VccSingle, "999 ", "36");
  // An ordinary cell keeps its trailing blank: the three characters end at column 40, so the zero
  // stands at 39.
  f.Set(c, database::ParameterId::VioMax25, "50 ");
  int d = f.AddDevice("D");  // empty ends: no lone "±"
  f.SetPair(d, database::ParameterId::VccDual, "", "");
  f.SetPair(d, database::ParameterId::VccSingle, "  ", "");
  f.SelectAll();
  Draw(2);
  EXPECT_EQ(Row(9), ExpectedRow(2, {{"A", 2},
                                    Ending("\xF1"
                                           "18",
                                           22),
                                    Ending("36", 31)}));
  EXPECT_EQ(Row(10), ExpectedRow(2, {{"B", 2},
                                     Ending("\xF1"
                                            "5",
                                            17),
                                     Ending("3", 26)}));
  EXPECT_EQ(Row(11), ExpectedRow(2, {{"C", 2},
                                     Ending("\xF1"
                                            "5",
                                            17),
                                     Ending("\xF1"
                                            "18",
                                            22),
                                     Ending("36", 31),
                                     Ending("50 ", 40)}));
  EXPECT_EQ(Row(12), ExpectedRow(2, {{"D", 2}}));
}

TEST_F(DataBookPage, TemperatureMinimumAndMaximumAreTestedOneByOne) {
  int a = f.AddDevice("A");
  f.SetPair(a, database::ParameterId::TemperatureRange, "999", "70");
  int b = f.AddDevice("B");
  f.SetPair(b, database::ParameterId::TemperatureRange, "-40", "999");
  f.SelectAll();
  Draw(1);
  // The temperature cell is columns 69 to 79. The minimum ends at 71 and the maximum at 79, and a
  // hidden end leaves its place blank, so the 70 does not move to the left.
  EXPECT_EQ(RowText(h.page(), 9, 69, 79), "         70");
  EXPECT_EQ(RowText(h.page(), 10, 69, 79), "-40        ");
}

TEST_F(DataBookPage, ATwentyCharacterReferenceFillsItsCell) {
  int d = f.AddDevice("A");
  f.Set(d, database::ParameterId::DataBookPage, "ABCDEFGHIJKLMNOPQRST");
  f.SelectAll();
  Draw(6);
  // Bounds 38 and 59 leave 20 columns, 39 to 58, so a full reference touches both separators and
  // column 60 stays blank.
  EXPECT_EQ(RowText(h.page(), 9, 38, 60),
            "\xB3"
            "ABCDEFGHIJKLMNOPQRST\xB3 ");
}

TEST_F(DataBookPage, NamesAreWrittenAsStored) {
  f.AddDevice(" tva-1  x");
  f.AddDevice("ABCDEFGHIJK");  // the full 11 characters
  f.SelectAll();
  Draw(3);
  // Names start at column 2 and are neither stripped nor put in capitals, and the two blanks
  // inside stay. Eleven characters reach column 12, right up to the separator.
  EXPECT_EQ(RowText(h.page(), 9, 2, 13), " tva-1  x  \xB3");
  EXPECT_EQ(RowText(h.page(), 10, 2, 13), "ABCDEFGHIJK\xB3");
}

TEST_F(DataBookPage, RowsShowTheMatchListPositionsOfTheGroup) {
  f.AddDevices(15);
  // The match list names devices, not positions: 15, 3, 7 ... in its order.
  f.db.matchList[11] = 15;
  // Group 1 begins at position 11 of the list, which counts from 1. With 12 matches, positions 11
  // and 12 fill rows 9 and 10, and row 11 is blank because position 13 lies past the count.
  f.db.matchList[12] = 3;
  f.db.matchCount = 12;
  Draw(1, 1);
  EXPECT_EQ(RowText(h.page(), 9, 2, 12), "DEV15      ");
  EXPECT_EQ(RowText(h.page(), 10, 2, 12), "DEV3       ");
  EXPECT_EQ(RowText(h.page(), 11, 2, 12), std::string(11, ' '));
}

TEST_F(DataBookPage, ColoursOfFrameTitleLabelAndCells) {
  // AddDevices also leaves the devices in the match list, so no SelectAll follows here as it does
  // after AddDevice.
  f.AddDevices(3);
  Draw(1);
  const auto& c = h.screen.scheme;
  const auto& page = h.page();
  uint8_t frame = testing::Attr(c.menuFrameColour, c.menuBackground);
  uint8_t title = testing::Attr(c.menuTitleColour, c.menuTitleBackground);
  uint8_t item = testing::Attr(c.menuItemColour, c.menuBackground);
  EXPECT_EQ(RowText(page, 6, 34, 46), "DATA BOOK 1/6");
  EXPECT_TRUE(testing::RowHasAttr(page, 6, 34, 46, title));
  EXPECT_EQ(RowText(page, 6, 55, 62), "PAGE 1/1");
  EXPECT_TRUE(testing::RowHasAttr(page, 6, 55, 62, title));
  EXPECT_EQ(AttrAt(page, 1, 6), frame);
  EXPECT_EQ(AttrAt(page, 80, 19), frame);
  EXPECT_EQ(RowText(page, 19), "\xC8" + std::string(78, '\xCD') + "\xBC");
  for (int row = 7; row <= 18; ++row) EXPECT_TRUE(test::TextInAttr(page, row, item)) << row;
}

TEST_F(DataBookPage, RowsBelowTheFrameAreNotTouched) {
  f.AddDevices(3);
  h.screen.Colours(platform::TextColour::Green, platform::TextColour::Red);
  // Fills the rows under the frame with a character the page does not draw, so a write there
  // shows. Row 25 stops at column 79 because writing the last cell of a text screen can scroll it.
  for (int row = 20; row <= 25; ++row)
    h.screen.WriteAt(1, row, std::string(row == 25 ? 79 : 80, '@'));
  Draw(4);
  for (int row = 20; row <= 24; ++row) EXPECT_EQ(RowText(h.page(), row), std::string(80, '@'));
  EXPECT_EQ(RowText(h.page(), 25, 1, 79), std::string(79, '@'));
}

TEST_F(DataBookPage, PageSixLeavesColumns60To79Empty) {
  int d = f.AddDevice("A");
  FillDevice(f, d);
  f.SelectAll();
  Draw(6);
  // The last bound of page 6 is 59, so the columns up to the frame's side at 80 belong to no cell.
  // The heading rows 7 and 8 are checked as well as the ten device rows.
  for (int row = 7; row <= 18; ++row)
    EXPECT_EQ(RowText(h.page(), row, 60, 79), std::string(20, ' '));
}

// rowGroup counts from 0 and the label from 1, so group 2 reads PAGE 3. listEnd is true when the
// last match is among the rows shown.
struct GroupCase {
  int matches;
  int rowGroup;
  int rowsShown;
  bool listEnd;
  std::string label;
};

class RowGroups : public DataBookPage, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(RowGroups, RowsListEndAndLabel) {
  const GroupCase& c = GetParam();
  f.AddDevices(c.matches);
  DrawnPage drawn = Draw(2, c.rowGroup);
  EXPECT_EQ(drawn.rows.rowsShown, c.rowsShown);
  EXPECT_EQ(drawn.rows.listEndShown, c.listEnd);
  EXPECT_EQ(drawn.layout.cellCount, 8);
  EXPECT_EQ(PageLabel(c.rowGroup, c.matches), c.label);
  // The label starts at column 55 and takes as many columns as it has characters: PAGE 1/3 ends at
  // 62 and PAGE 100/100 at 66.
  EXPECT_EQ(RowText(h.page(), 6, 55, 54 + static_cast<int>(c.label.size())), c.label);
  // The column after the label must be the frame's line again, so a label is not padded to a fixed
  // width.
  EXPECT_EQ(RowText(h.page(), 6, 55 + static_cast<int>(c.label.size()),
                    55 + static_cast<int>(c.label.size())),
            "\xCD");
  // The shown rows hold the group's devices; the rows below only separators.
  for (int k = 0; k < 10; ++k) {
    // In group 2 the first row, k = 0, is device 2 * 10 + 0 + 1 = 21.
    std::string name = k < c.rowsShown ? "DEV" + std::to_string(c.rowGroup * 10 + k + 1) : "";
    name.resize(11, ' ');
    EXPECT_EQ(RowText(h.page(), 9 + k, 2, 12), name) << "row " << 9 + k;
    if (k >= c.rowsShown) {
      EXPECT_EQ(RowText(h.page(), 9 + k), ExpectedRow(2, {})) << 9 + k;
    }
  }
}

// 20 matches fill group 1 exactly, so the list ends there with ten rows and no empty third group
// follows. 31 matches need a fourth group for a single row. 991 make 100 groups, and group 99
// shows 991 - 990 = 1 row.
INSTANTIATE_TEST_SUITE_P(
    Groups, RowGroups,
    ::testing::Values(GroupCase{25, 0, 10, false, "PAGE 1/3"},
                      GroupCase{25, 2, 5, true, "PAGE 3/3"}, GroupCase{20, 1, 10, true, "PAGE 2/2"},
                      GroupCase{20, 0, 10, false, "PAGE 1/2"},
                      GroupCase{23, 2, 3, true, "PAGE 3/3"}, GroupCase{30, 2, 10, true, "PAGE 3/3"},
                      GroupCase{31, 3, 1, true, "PAGE 4/4"}, GroupCase{1, 0, 1, true, "PAGE 1/1"},
                      // More than 99 groups: the numbers are shown in full.
                      GroupCase{991, 9, 10, false, "PAGE 10/100"},
                      GroupCase{1000, 99, 10, true, "PAGE 100/100"},
                      GroupCase{991, 99, 1, true, "PAGE 100/100"}));

// After the text come the limit column and the row. 12.5 with limit 20 takes columns 16 to 19;
// "999 " with limit 40 takes 36 to 39, its blank included.
TEST(WriteValueCell, EndsOneLeftOfTheLimitAndHidesNotAvailable) {
  HeadlessScreen h;
  WriteValueCell(h.screen, "12.5", 20, 3);
  WriteValueCell(h.screen, "999", 30, 3);
  WriteValueCell(h.screen, "999 ", 40, 3);  // not exactly "999": shown
  WriteValueCell(h.screen, "", 50, 3);
  EXPECT_EQ(RowText(h.page(), 3, 1, 40),
            std::string(15, ' ') + "12.5" + std::string(16, ' ') + "999  ");
}

TEST(WriteProcessAndPackageCells, WriteTheDecodedTextsInOrder) {
  HeadlessScreen h;
  DeviceFixture f;
  int d = f.AddDevice("X");
  f.SetProcessByte(d, 152);  // TERVALO, NO, SINGL/DUAL
  f.SetPackageByte(d, 255);  // four empty texts
  // Each pair is a limit column and a row, and the texts go to the pairs by position. With a row
  // and a limit of its own for each text, a swapped order would show: TERVALO must end at 19 on
  // row 2, NO at 9 on row 3.
  WriteProcessCells(h.screen, f.db, d, {{{20, 2}, {10, 3}, {30, 4}}});
  WritePackageCells(h.screen, f.db, d, {{{20, 5}, {20, 6}, {20, 7}, {20, 8}}});
  EXPECT_EQ(RowText(h.page(), 2, 1, 19), std::string(12, ' ') + "TERVALO");
  EXPECT_EQ(RowText(h.page(), 3, 1, 9), std::string(7, ' ') + "NO");
  EXPECT_EQ(RowText(h.page(), 4, 1, 29), std::string(19, ' ') + "SINGL/DUAL");
  for (int row = 5; row <= 8; ++row) EXPECT_EQ(RowText(h.page(), row), std::string(80, ' '));
}

}  // namespace
}  // namespace tessavar::databook
