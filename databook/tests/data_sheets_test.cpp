/*
 * Draws data sheets 1 and 2 on a headless screen and compares the page text with rows built from
 * fixed labels and the values a test expects. The label tables stand for rows 8 to 18: WithValues
 * fills a copy of one, ExpectedLine lays a line out over 80 columns and ExpectLines compares it
 * with the page. A device gets its values before the draw, which reads them from the database. A
 * second draw in a test goes over the first page, so text left behind fails the comparison.
 */
#include "databook/data_sheets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "databook/tests/book_test_support.h"

namespace tessavar::databook {
namespace {

using test::FillDevice;
using test::FillNotAvailable;
using testing::DeviceFixture;
using testing::HeadlessScreen;
using testing::RowText;

// One line of a sheet: the labels and the values, each value ending at
// column 41 (left) or 78 (right).
struct Line {
  std::string leftLabel, leftValue, rightLabel, rightValue;
};

// String positions are one less than screen columns: a value that stops before position 41 ends at
// column 41, so "QUAD" takes positions 37 to 40. Each replace swaps equal lengths, which keeps the
// row at 80 characters.
std::string ExpectedLine(const Line& l) {
  std::string row(80, ' ');
  row[0] = row[79] = '\xBA';
  row.replace(2, l.leftLabel.size(), l.leftLabel);
  row.replace(41 - l.leftValue.size(), l.leftValue.size(), l.leftValue);
  row.replace(42, l.rightLabel.size(), l.rightLabel);
  row.replace(78 - l.rightValue.size(), l.rightValue.size(), l.rightValue);
  return row;
}

// Kept apart from the "C" that follows it in the labels, because C is a hex digit and would be
// read as part of the escape. It must stay defined before the two tables, which use it while they
// are initialised.
const std::string kDeg = "\xF8";

// The labels as the sheets show them, row 8 first.
const std::vector<Line> kSheet1 = {
    {"Device Name ................", "", "VCC (V) Min/Max (Dual) ..", ""},
    {"Technology .................", "", "VCC (V) Min/Max (Single).", ""},
    {"Compensed ..................", "", "VIO (\xE6V) Max at 25 " + kDeg + "C ...", ""},
    {"Supply .....................", "", "VIO (\xE6V) Max In Temp ....", ""},
    {"Devices per package ........", "", "\xE0 VIO (\xE6V/" + kDeg + "C)............", ""},
    {"Short Circuit Protected ....", "", "Typ IIO (nA) at 25 " + kDeg + "C ...", ""},
    {"Latch Up Protected .........", "", "Max IIO (nA) In Temp ....", ""},
    {"Adjustable Offset ..........", "", "IIB Typ (nA) at 25 " + kDeg + "C ...", ""},
    {"Temperature Range (" + kDeg + "C) .....", "", "IIB Max (nA) In Temp ....", ""},
    {"Type Offset Drift (\xE6V/mo)...", "", "Input Resistance (M\xEA) ...", ""},
    {"Chopper Frequency (Hz)......", "", "Output Resistance (\xEA)....", ""},
};
// The last line has no right label, so the right column of this sheet ends at row 17.
const std::vector<Line> kSheet2 = {
    {"Device Name ................", "", "CMRR (dB) Min at 25 " + kDeg + "C ..", ""},
    {"AVD (V/mV) Min at 25 " + kDeg + "C ....", "", "CMRR (dB) Min in Temp ...", ""},
    {"AVD (V/mV) Min in Temp .....", "", "ICC (mA) Max at 25" + kDeg + " C ...", ""},
    {"Neg VICR (V) Min at 25 " + kDeg + "C ..", "", "ICC (mA) Max In Temp ....", ""},
    {"Pos VICR (V) Min at 25 " + kDeg + "C ..", "", "Typ B1 (MHz) at 25 " + kDeg + "C ...", ""},
    {"Neg VICR (V) Min in Temp ...", "", "Typ B1 (MHz) in Temp ....", ""},
    {"Pos VICR (V) Min in Temp ...", "", "Pos SR (V/\xE6S) at 25 " + kDeg + "C ..", ""},
    {"Vn Max at 10Hz and 25 " + kDeg + "C ...", "", "Pos SR (V/\xE6S) in Temp ...", ""},
    {"Vn Max at 10KHz and 25 " + kDeg + "C ..", "", "Neg SR (V/\xE6S) at 25 " + kDeg + "C ..", ""},
    {"IOS (mA) at 25 " + kDeg + "C ..........", "", "Neg SR (V/\xE6S) in Temp ...", ""},
    {"Data Book reference ........", "", "", ""},
};

// The labels with values put in, row 8 first.
std::vector<Line> WithValues(std::vector<Line> lines, const std::vector<std::string>& left,
                             const std::vector<std::string>& right) {
  // The lines come in by value, so the shared tables keep their empty values. A list shorter than
  // the table leaves the remaining lines empty.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i < left.size()) lines[i].leftValue = left[i];
    if (i < right.size()) lines[i].rightValue = right[i];
  }
  return lines;
}

// The rows a column's cursor covers and its bar.
void ExpectColumn(const SheetColumn& actual, const SheetColumn& expected) {
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.bottom, expected.bottom);
  EXPECT_EQ(actual.valueColumn, expected.valueColumn);
  EXPECT_EQ(actual.width, expected.width);
}

class DataSheet : public ::testing::Test {
 protected:
  void ExpectLines(const std::vector<Line>& lines) {
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(RowText(h.page(), 8 + static_cast<int>(i)), ExpectedLine(lines[i]))
          << "row " << 8 + i;
  }
  HeadlessScreen h;
  DeviceFixture f;
};

TEST_F(DataSheet, LabelWidthsAreFixed) {
  for (const auto* sheet : {&kSheet1, &kSheet2})
    for (const Line& l : *sheet) {
      // This checks the tables, not the page: 28 characters from column 3 end at column 30 and 25
      // from column 43 end at column 67, which leaves columns 31 to 41 and 68 to 78 for the
      // values.
      EXPECT_EQ(l.leftLabel.size(), 28u) << l.leftLabel;
      if (!l.rightLabel.empty()) {
        EXPECT_EQ(l.rightLabel.size(), 25u) << l.rightLabel;
      }
    }
}

// The offset-voltage lines name the unit their values are in, the one the
// pages, the criteria screens and the information window use.
TEST_F(DataSheet, OffsetVoltageLabelsNameTheUnitOfTheValues) {
  DrawDataSheet(h.screen, f.db, 1, 0);
  for (database::ParameterId id :
       {database::ParameterId::VioMax25, database::ParameterId::VioMaxTemp}) {
    const database::ParameterInfo& p = database::Parameter(id);
    std::string label = RowText(h.page(), 8 + p.sheetLine - 1, 43, 67);
    // The eight characters compared are five for "VIO (", two for the unit and one for the
    // bracket, so the unit has to be two characters long.
    EXPECT_EQ(label.substr(0, 8), "VIO (" + std::string(p.unit) + ")") << label;
  }
}

TEST_F(DataSheet, SheetOneLabelsAndValues) {
  int d = f.AddDevice("TVA2042");
  FillDevice(f, d);
  SheetColumns columns = DrawDataSheet(h.screen, f.db, 1, d);
  EXPECT_EQ(RowText(h.page(), 6, 33, 46), "DATA SHEET 1/2");
  // The supply text is split after each \xF1 because the digit that follows would be taken into
  // the hex escape; joined, it reads ±5 / ±18.
  ExpectLines(WithValues(
      kSheet1,
      {"TVA2042", "KORVALISK", "YES", "DUAL", "QUAD", "NO", "YES", "NA", "-55 / 125", "2", "400"},
      {"\xF1"
       "5 / \xF1"
       "18",
       "3 / 36", "500", "3000", "6", "20", "300", "80", "1000", "1000000", "75"}));
  EXPECT_EQ(RowText(h.page(), 7), "\xBA" + std::string(78, ' ') + "\xBA");
  // Rows 9 to 18, values from column 31, 11 wide. The left cursor skips the device name on row 8,
  // while the right column starts on that row.
  ExpectColumn(columns.left, {9, 18, 31, 11});
  ExpectColumn(columns.right, {8, 18, 68, 11});
}

TEST_F(DataSheet, SheetTwoLabelsAndValues) {
  int d = f.AddDevice("TVA2042");
  FillDevice(f, d);
  SheetColumns columns = DrawDataSheet(h.screen, f.db, 2, d);
  EXPECT_EQ(RowText(h.page(), 6, 33, 46), "DATA SHEET 2/2");
  std::vector<Line> lines =
      WithValues(kSheet2, {"TVA2042", "200", "100", "-12", "+12", "-11", "11.5", "45", "18", "40"},
                 {"80", "70", "2.8", "3.3", "3", "2.5", "13", "8", "13.5", "7.5"});
  lines.pop_back();  // row 18: the reference is left-aligned from column 32
  ExpectLines(lines);
  std::string row18 = ExpectedLine(kSheet2.back());
  // Position 31 is column 32, so one blank stays at column 31, where the value cell begins.
  row18.replace(31, 5, "1-123");
  EXPECT_EQ(RowText(h.page(), 18), row18);
  ExpectColumn(columns.left, {9, 18, 31, 11});
  ExpectColumn(columns.right, {8, 17, 68, 11});
}

TEST_F(DataSheet, NotAvailableValuesLeaveTheirLinesEmpty) {
  int d = f.AddDevice("NA1");
  FillNotAvailable(f, d);
  DrawDataSheet(h.screen, f.db, 1, d);
  ExpectLines(
      WithValues(kSheet1, {"NA1", "JFET", "NO", "SINGLE", "SING", "YES", "YES", "YES"}, {}));
  // Sheet 2 goes over sheet 1 here, so values such as JFET on row 9 must be gone when the rows are
  // compared.
  DrawDataSheet(h.screen, f.db, 2, d);
  std::vector<Line> lines = WithValues(kSheet2, {"NA1"}, {});
  // The data book reference "999" is not available either: its line
  // stays empty, as its cell on page 6 does.
  ExpectLines(lines);
}

// Each end of a pair is judged by itself: both known give "min / max", one
// known end "from min" or "up to max", none an empty line; never a "999",
// an empty figure or a lone "±".
struct PairLineCase {
  std::string minimum, maximum, temperature, dual, single;
};

TEST_F(DataSheet, PairsShowTheirKnownEnds) {
  const std::string pm = "\xF1";
  // "±100 / ±125" is 11 characters and just fills the value cell.
  const PairLineCase cases[] = {
      {"-40", "85", "-40 / 85", pm + "-40 / " + pm + "85", "-40 / 85"},
      {"999", "70", "up to 70", "up to " + pm + "70", "up to 70"},
      {"", "70", "up to 70", "up to " + pm + "70", "up to 70"},
      {"0", "999", "from 0", "from " + pm + "0", "from 0"},
      {"0", "", "from 0", "from " + pm + "0", "from 0"},
      {"999", "999", "", "", ""},
      {"", "", "", "", ""},
      // Blanks are compacted in the supply lines only; the temperatures are
      // shown as stored, and " 999" is not exactly "999".
      {" 3 ", " 999", " 3  /  999", "from " + pm + "3", "from 3"},
      {"100", "125", "100 / 125", pm + "100 / " + pm + "125", "100 / 125"},
  };
  for (const PairLineCase& c : cases) {
    // The database is new for each case but the screen is shared, so the empty pairs also show
    // that the text of the case before is wiped.
    DeviceFixture fixture;
    int d = fixture.AddDevice("A");
    fixture.SetPair(d, database::ParameterId::TemperatureRange, c.minimum, c.maximum);
    fixture.SetPair(d, database::ParameterId::VccDual, c.minimum, c.maximum);
    fixture.SetPair(d, database::ParameterId::VccSingle, c.minimum, c.maximum);
    DrawDataSheet(h.screen, fixture.db, 1, d);
    // An expected text must not exceed 11 characters: the unsigned count would wrap and the string
    // constructor would throw.
    auto padded = [](const std::string& text) { return std::string(11 - text.size(), ' ') + text; };
    EXPECT_EQ(RowText(h.page(), 16, 31, 41), padded(c.temperature))
        << c.minimum << "/" << c.maximum;
    EXPECT_EQ(RowText(h.page(), 8, 68, 78), padded(c.dual)) << c.minimum << "/" << c.maximum;
    EXPECT_EQ(RowText(h.page(), 9, 68, 78), padded(c.single)) << c.minimum << "/" << c.maximum;
    // The labels beside stay whole.
    EXPECT_EQ(RowText(h.page(), 16, 3, 30), kSheet1[8].leftLabel);
    EXPECT_EQ(RowText(h.page(), 8, 43, 67), kSheet1[0].rightLabel);
  }
}

TEST_F(DataSheet, TemperaturesAreShownAsStored) {
  int d = f.AddDevice("A");
  f.SetPair(d, database::ParameterId::TemperatureRange, "0 ", "70");
  f.SetPair(d, database::ParameterId::VccDual, " 2.5", "5 ");
  DrawDataSheet(h.screen, f.db, 1, d);
  // "0 " and "70" give "0  / 70", 7 characters after four blanks. The supply line drops the stored
  // blanks instead and comes to 9 characters.
  EXPECT_EQ(RowText(h.page(), 16, 31, 41), "    0  / 70");
  EXPECT_EQ(RowText(h.page(), 8, 68, 78),
            "  \xF1"
            "2.5 / \xF1"
            "5");
}

TEST_F(DataSheet, ALongReferenceRunsPastTheCell) {
  int d = f.AddDevice("A");
  f.Set(d, database::ParameterId::DataBookPage, "ABCDEFGHIJKLMNOPQRST");
  DrawDataSheet(h.screen, f.db, 2, d);
  // Twenty letters from column 32 end at column 51, past the cell's last column 41. Row 18 of this
  // sheet has no right label for them to cover.
  EXPECT_EQ(RowText(h.page(), 18, 31, 52), " ABCDEFGHIJKLMNOPQRST ");
}

TEST_F(DataSheet, RowsBelowTheFrameAreNotTouched) {
  int d = f.AddDevice("A");
  h.screen.Colours(2, 4);
  // The rows are filled beforehand so that a write by either sheet would show.
  for (int row = 20; row <= 24; ++row) h.screen.WriteAt(1, row, std::string(80, '@'));
  DrawDataSheet(h.screen, f.db, 1, d);
  DrawDataSheet(h.screen, f.db, 2, d);
  for (int row = 20; row <= 24; ++row) EXPECT_EQ(RowText(h.page(), row), std::string(80, '@'));
}

TEST_F(DataSheet, LabelsAndValuesInMenuItemColours) {
  int d = f.AddDevice("A");
  FillDevice(f, d);
  DrawDataSheet(h.screen, f.db, 1, d);
  uint8_t item = h.screen.scheme.MenuBackground * 16 + h.screen.scheme.MenuItemColour;
  for (int row = 7; row <= 18; ++row) EXPECT_TRUE(test::TextInAttr(h.page(), row, item)) << row;
}

}  // namespace
}  // namespace tessavar::databook
