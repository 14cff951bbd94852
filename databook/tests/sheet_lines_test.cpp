#include "databook/sheet_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "databook/data_sheets.h"
#include "databook/tests/book_test_support.h"

namespace tessavar::databook {
namespace {

using database::ParameterId;
using database::SheetSide;
using testing::DeviceFixture;
using testing::HeadlessScreen;
using testing::RowText;

// The cells a placed text covers.
std::string ShownAt(HeadlessScreen& h, const PlacedText& t) {
  int size = static_cast<int>(t.text.size());
  int first = t.alignment == PlacedText::Alignment::EndsAt ? t.column - size + 1 : t.column;
  return RowText(h.page(), t.row, first, first + size - 1);
}

// Each sheet lists its parameters once, the left column top to bottom and
// then the right one: a parameter left out would be missing from the screen
// and from the finder's text alike.
TEST(SheetLines, EachSheetListsItsParametersInColumnOrder) {
  DeviceFixture f;
  int d = f.AddDevice("X");
  size_t total = 0;
  for (int sheet : {1, 2}) {
    SCOPED_TRACE(sheet);
    std::vector<const database::ParameterInfo*> expected;
    for (const database::ParameterInfo& p : database::ParameterCatalogue())
      if (p.sheet == sheet) expected.push_back(&p);
    std::stable_sort(expected.begin(), expected.end(), [](auto* a, auto* b) {
      return std::pair(a->side, a->sheetLine) < std::pair(b->side, b->sheetLine);
    });
    SheetLines lines = DataSheetLines(f.db, sheet, d);
    ASSERT_EQ(lines.lines.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
      const SheetLine& line = lines.lines[k];
      EXPECT_EQ(line.id, expected[k]->id) << expected[k]->name;
      const SheetColumn& column = lines.columns.Of(expected[k]->side);
      EXPECT_EQ(line.label.row, column.top + expected[k]->sheetLine - 1) << expected[k]->name;
      EXPECT_EQ(line.value.row, line.label.row) << expected[k]->name;
      EXPECT_FALSE(line.label.text.empty()) << expected[k]->name;
    }
    total += lines.lines.size();
  }
  EXPECT_EQ(total, static_cast<size_t>(database::kParameterCount));
}

// The screen shows each line's label and value at the line's places.
TEST(SheetLines, TheSheetScreenDrawsTheLinesAtTheirPlaces) {
  DeviceFixture f;
  int d = f.AddDevice("TVA2042");
  test::FillDevice(f, d);
  for (int sheet : {1, 2}) {
    SCOPED_TRACE(sheet);
    HeadlessScreen h;
    DrawDataSheet(h.screen, f.db, sheet, d);
    SheetLines lines = DataSheetLines(f.db, sheet, d);
    EXPECT_EQ(ShownAt(h, lines.nameLabel), lines.nameLabel.text);
    EXPECT_EQ(lines.name.text, "TVA2042");
    EXPECT_EQ(ShownAt(h, lines.name), "TVA2042");
    for (const SheetLine& line : lines.lines) {
      SCOPED_TRACE(std::string(database::Parameter(line.id).name));
      EXPECT_EQ(ShownAt(h, line.label), line.label.text);
      EXPECT_FALSE(line.value.text.empty());  // the device has every value
      EXPECT_EQ(ShownAt(h, line.value), line.value.text);
    }
  }
}

// The texts of the lines are the cells' texts: a range as "min / max",
// "from min" or "up to max", a figure not available as nothing.
TEST(SheetLines, ValuesAreTheTextsTheCellsShow) {
  DeviceFixture f;
  int d = f.AddDevice("R");
  f.SetPair(d, ParameterId::VccDual, "", "15");
  f.SetPair(d, ParameterId::VccSingle, "3", "");
  f.SetPair(d, ParameterId::TemperatureRange, "-40", "85");
  f.Set(d, ParameterId::VioMax25, "999");
  f.Set(d, ParameterId::VioMaxTemp, "750");
  auto valueOf = [&](ParameterId id) {
    const database::ParameterInfo& p = database::Parameter(id);
    for (const SheetLine& line : DataSheetLines(f.db, p.sheet, d).lines)
      if (line.id == id) return line.value.text;
    return std::string("(missing)");
  };
  EXPECT_EQ(valueOf(ParameterId::VccDual),
            "up to \xF1"
            "15");
  EXPECT_EQ(valueOf(ParameterId::VccSingle), "from 3");
  EXPECT_EQ(valueOf(ParameterId::TemperatureRange), "-40 / 85");
  EXPECT_EQ(valueOf(ParameterId::VioMax25), "");
  EXPECT_EQ(valueOf(ParameterId::VioMaxTemp), "750");
  EXPECT_EQ(valueOf(ParameterId::IibTyp25), "");  // never given
}

// For a device that does not exist the labels stand alone.
TEST(SheetLines, NoDeviceNoValues) {
  DeviceFixture f;
  for (int sheet : {1, 2}) {
    SheetLines lines = DataSheetLines(f.db, sheet, 5);
    EXPECT_EQ(lines.name.text, "");
    EXPECT_FALSE(lines.lines.empty());
    for (const SheetLine& line : lines.lines) {
      EXPECT_FALSE(line.label.text.empty());
      EXPECT_EQ(line.value.text, "");
    }
  }
}

}  // namespace
}  // namespace tessavar::databook
