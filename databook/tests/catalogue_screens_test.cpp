// The data book on a catalogue database, written as a file and opened as
// the program opens it: the facts sheet and its sentences, the device named
// in full under the information window, a device without supply ranges,
// and the name searches by full part number, cut name and any part of it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "catalogue_file/catalogue_loading.h"
#include "catalogue_file/catalogue_schema.h"
#include "catalogue_file/catalogue_sqlite.h"
#include "databook/data_book_menu.h"
#include "databook/reference_search.h"
#include "databook/result_browser.h"
#include "databook/tests/book_test_support.h"
#include "screen/bars.h"
#include "screen/windows.h"
#include "testing/temp_folder.h"

namespace tessavar::databook {
namespace {

using catalogue_file::CatalogueValue;
using test::Ext;
using test::Key;
using test::Plain;
using testing::HeadlessScreen;
using testing::RowText;
namespace key = platform::key;

const Key kDown = Ext(key::kDown), kUp = Ext(key::kUp), kRight = Ext(key::kRight),
          kPgDn = Ext(key::kPgDn), kPgUp = Ext(key::kPgUp), kEnter = Plain(key::kEnter),
          kF1 = Ext(key::kF1);

const std::string kLink = "https://example.com/datasheets/opa277-precision-amplifier-rev-c.pdf";

// One device row, NULL but for the columns given.
struct Row {
  catalogue_file::CatalogueRecord values =
      catalogue_file::CatalogueRecord(catalogue_file::CatalogueColumns().size());
  Row& Set(std::string_view column, CatalogueValue v) {
    int place = catalogue_file::ColumnIndex(column);
    EXPECT_GE(place, 0) << column;
    values.at(static_cast<size_t>(place)) = std::move(v);
    return *this;
  }
};

// Two parts whose first ten characters are the same, one of them with every
// fact and a single supply range, the other without any supply range.
std::vector<Row> TwoClones() {
  return {Row()
              .Set("PartNumber", std::string("OPA277UA/2K5(TOKMAS)"))
              .Set("Maker", std::string("Tokmas"))
              .Set("Package", std::string("SOIC-8"))
              .Set("AmplifiersPerPackage", int64_t{2})
              .Set("Technology", std::string("CMOS"))
              .Set("RailToRailInput", int64_t{0})
              .Set("RailToRailOutput", int64_t{1})
              .Set("Noise1kHz", 8.5)
              .Set("NoiseConditions", std::string("VS = 5 V\nRS = 50 \xCE\xA9"))
              .Set("DatasheetUrl", kLink)
              .Set("SourcePartNumber", std::string("C123456"))
              .Set("VccSingleMin", 4.0)
              .Set("VccSingleMax", 36.0)
              .Set("Compensation", int64_t{1}),
          Row()
              .Set("PartNumber", std::string("OPA277UA/2K5(ORIG)"))
              .Set("Maker", std::string("Orig Instruments"))
              .Set("Package", std::string("SOIC-8"))};
}

class CatalogueScreens : public ::testing::Test {
 protected:
  // Writes the rows as a catalogue database file and opens it.
  void Open(const std::vector<Row>& rows) {
    catalogue_file::Catalogue c;
    for (const Row& r : rows) c.devices.push_back(r.values);
    std::string error;
    auto bytes = catalogue_file::CatalogueFileBytes(c, error);
    ASSERT_TRUE(bytes) << error;
    std::filesystem::path file = testing::MakeTempFolder("catalogue-screens") / "catalogue.db";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()),
               static_cast<std::streamsize>(bytes->size()));
    ASSERT_TRUE(catalogue_file::LoadCatalogueDatabase(file, db, h.platform.files, error)) << error;
    std::filesystem::remove_all(file.parent_path());
  }
  void Script(std::initializer_list<Key> keys) { test::Press(h, keys); }
  void Type(std::string_view text) {
    for (char c : text) h.console.Press(static_cast<uint8_t>(c));
  }
  // The browser over every device, until the script runs out.
  void Browse() {
    SelectAllDevices(db);
    screen::DrawHeader(h.screen);
    ASSERT_TRUE(test::RunsOutOfKeys([&] { BrowseResults(h.screen, db); }));
  }
  void Menu() {
    ASSERT_TRUE(test::RunsOutOfKeys([&] { RunDataBookMenu(h.screen, db); }));
  }
  std::string Title() { return RowText(h.page(), 6, 33, 46); }
  std::string Info(int row = 21) { return Trimmed(RowText(h.page(), row, 2, 79)); }
  // The bottom edge of the information window, without its frame lines.
  std::string Identity() {
    std::string edge = RowText(h.page(), 23, 2, 79);
    size_t first = edge.find_first_not_of('\xCD'), last = edge.find_last_not_of('\xCD');
    return first == std::string::npos ? "" : Trimmed(edge.substr(first, last - first + 1));
  }
  static std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? "" : text.substr(start);
  }

  HeadlessScreen h;
  database::Database db;
};

TEST_F(CatalogueScreens, TheFactsSheetListsEveryFactAfterTheTwoSheets) {
  Open(TwoClones());
  Script({kEnter});
  Browse();
  EXPECT_EQ(Title(), "DATA SHEET 1/3");
  // Each run of the browser starts anew, on the first page.
  Script({kEnter, kPgDn});
  Browse();
  EXPECT_EQ(Title(), "DATA SHEET 2/3");
  Script({kEnter, kPgDn, kPgDn});
  Browse();
  EXPECT_EQ(Title(), "DATA SHEET 3/3");
  const auto& page = h.page();
  EXPECT_EQ(RowText(page, 8, 3, 45), "Device Name ................ OPA277UA/2\xAF   ");
  const std::vector<std::string> lines = {
      "Part Number ................ OPA277UA/2K5(TOKMAS)",
      "Maker ...................... Tokmas",
      "Package .................... SOIC-8",
      "Amplifiers per package ..... 2",
      "Technology ................. CMOS",
      "Rail-to-Rail Input ......... NO",
      "Rail-to-Rail Output ........ YES",
      "Vn at 1KHz (nV/\xFBHz) ........ 8.5",
      // Cut at the frame with the mark; the window below gives it whole.
      "Datasheet .................. " + kLink.substr(0, 46) + "\xAF",
      "Source Part Number ......... C123456",
  };
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(Trimmed(RowText(page, 9 + static_cast<int>(i), 3, 78)), lines[i]) << i;
  // The cursor on the one wide column; Right keeps it there.
  std::optional<test::Highlight> bar =
      test::FindHighlight(page, test::HighlightAttr(h.screen), 8, 18);
  EXPECT_EQ(bar, (test::Highlight{9, 31, 48}));
  Script({kEnter, kPgDn, kPgDn, kRight});
  Browse();
  EXPECT_EQ(test::FindHighlight(h.page(), test::HighlightAttr(h.screen), 8, 18), bar);
}

TEST_F(CatalogueScreens, EachFactIsExplainedInTheInformationWindow) {
  Open(TwoClones());
  struct Case {
    int downs;
    std::string first, second;
  };
  const Case cases[] = {
      {0, "Part number: OPA277UA/2K5(TOKMAS).", "The data book pages show it as OPA277UA/2\xAF."},
      {1, "Maker: Tokmas.", ""},
      {2, "Package: SOIC-8.", ""},
      {3, "This device contains 2 operational amplifiers.", ""},
      {4, "Process technology: CMOS.", ""},
      {5, "Rail-to-Rail Input: NO.",
       "The common mode input voltage range stops short of the supply rails."},
      {6, "Rail-to-Rail Output: YES.", "The output voltage swings close to both supply rails."},
      {7, "Equivalent Input Noise Voltage at 1 KHz: 8.5 nV/\xFBHz.",
       "With Test Conditions: VS = 5 V, RS = 50 \xEA."},
      {8, "The datasheet of this device is found at:", kLink},
      {9, "Distributor's part number: C123456.", ""},
      {10, "Part number: OPA277UA/2K5(TOKMAS).", "The data book pages show it as OPA277UA/2\xAF."},
  };
  for (const Case& c : cases) {
    h.console.Press(key::kEnter);
    test::Press(h, kPgUp, 1);  // round from the first sheet to the last
    test::Press(h, kDown, c.downs);
    Browse();
    EXPECT_EQ(Title(), "DATA SHEET 3/3");
    EXPECT_EQ(Info(21), c.first) << c.downs;
    EXPECT_EQ(Info(22), c.second) << c.downs;
  }
  // The second device knows none of them.
  Script({kDown, kEnter, kPgUp});
  for (int i = 0; i < 9; ++i) Script({kDown});
  Browse();
  EXPECT_EQ(Info(21), "Distributor's part number: Not Available.");
}

TEST_F(CatalogueScreens, TheFactsSheetHasItsOwnHelp) {
  Open(TwoClones());
  Script({kEnter, kPgUp, kF1});
  Browse();
  EXPECT_EQ(Trimmed(RowText(h.page(), 5, 16, 64)), "The third datasheet: the catalogue's facts");
}

// The name entry takes 40 characters of a part number: its help says so.
TEST_F(CatalogueScreens, TheNameEntrysHelpTellsThePartNumbersLength) {
  Open(TwoClones());
  Script({kDown, kEnter, kF1});
  Menu();
  EXPECT_EQ(Trimmed(RowText(h.page(), 16, 16, 64)), "You are limited to 40 characters; the");
  EXPECT_EQ(Trimmed(RowText(h.page(), 17, 16, 64)), "field shows the last 11 of them.");
}

TEST_F(CatalogueScreens, TheInformationWindowNamesTheDeviceOfTheCursorInFull) {
  Open(TwoClones());
  Browse();
  EXPECT_EQ(Identity(), "OPA277UA/2K5(TOKMAS) \xFA Tokmas \xFA SOIC-8");
  Script({kDown});
  Browse();
  EXPECT_EQ(Identity(), "OPA277UA/2K5(ORIG) \xFA Orig Instruments \xFA SOIC-8");
  // Each run of the browser starts anew; on the sheets too.
  Script({kDown, kEnter, kPgDn});
  Browse();
  EXPECT_EQ(Identity(), "OPA277UA/2K5(ORIG) \xFA Orig Instruments \xFA SOIC-8");
}

// A catalogue that tells nothing beyond the classic record looks like the
// classic files: two sheets, and the information window's frame plain.
TEST_F(CatalogueScreens, ACatalogueWithoutFactsKeepsTheTwoSheets) {
  Open({Row()
            .Set("PartNumber", std::string("HVN1111CD"))
            .Set("Technology", std::string("BIPOLAR"))
            .Set("AmplifiersPerPackage", int64_t{2})});
  Script({kEnter, kPgDn, kPgDn});
  Browse();
  EXPECT_EQ(Title(), "DATA SHEET 1/2");
  EXPECT_EQ(RowText(h.page(), 23, 2, 79), std::string(78, '\xCD'));
}

TEST_F(CatalogueScreens, ADeviceWithoutSupplyRangesShowsNoSupplyType) {
  Open(TwoClones());
  Script({kRight, kRight});  // page 1, VCC-SUPPLY
  Browse();
  EXPECT_EQ(Trimmed(RowText(h.page(), 9, 35, 44)), "SINGLE");
  EXPECT_EQ(Info(), "This device can be used with SINGLE supply voltage.");
  Script({kRight, kRight, kDown});  // each run starts anew
  Browse();
  EXPECT_EQ(Trimmed(RowText(h.page(), 10, 35, 44)), "");
  EXPECT_EQ(Info(), "Supply voltage type: The information is Not Available.");
  Script({kDown, kEnter, kDown, kDown});  // sheet 1, "Supply"
  Browse();
  EXPECT_EQ(Trimmed(RowText(h.page(), 11, 3, 41)), "Supply .....................");
}

// Unknown compensation is not shown as "NO": the process byte's bit has no
// unknown, the catalogue's column has.
TEST_F(CatalogueScreens, ADeviceOfUnknownCompensationShowsNone) {
  Open(TwoClones());
  Script({kRight});  // page 1, COMPENSATION
  Browse();
  EXPECT_EQ(Trimmed(RowText(h.page(), 9, 30, 33)), "YES");
  EXPECT_EQ(Info(), "This device is a compensated amplifier.");
  Script({kRight, kDown});
  Browse();
  EXPECT_EQ(Trimmed(RowText(h.page(), 10, 30, 33)), "");
  EXPECT_EQ(Info(), "Compensation: The information is Not Available.");
}

// The data book's searches on the full part number, the cut name the pages
// show (the mark typed as the terminal gives it) and a part of either.
struct SearchCase {
  bool partial;
  std::string typed;
  std::vector<std::string> shown;
};

class CatalogueSearch : public CatalogueScreens,
                        public ::testing::WithParamInterface<SearchCase> {};

TEST_P(CatalogueSearch, FindsThePartsTheTextNames) {
  const SearchCase& c = GetParam();
  Open(TwoClones());
  Script({c.partial ? kUp : kDown, kEnter});
  Type(c.typed);
  Script({kEnter});
  Menu();
  if (c.shown.empty()) {
    EXPECT_EQ(RowText(h.page(), 15, 24, 54), "NO DATA FOUND PRESS ANY KEY....");
    return;
  }
  for (size_t i = 0; i < 3; ++i) {
    std::string name = i < c.shown.size() ? c.shown[i] : "";
    EXPECT_EQ(Trimmed(RowText(h.page(), 9 + static_cast<int>(i), 2, 12)), name) << c.typed;
  }
}

INSTANTIATE_TEST_SUITE_P(
    FullCutAndPart, CatalogueSearch,
    ::testing::Values(SearchCase{false, "OPA277UA/2K5(TOKMAS)", {"OPA277UA/2\xAF"}},
                      SearchCase{false, "opa277ua/2k5(orig)", {"OPA277UA~2\xAF"}},
                      SearchCase{false, "OPA277UA/2\xAF", {"OPA277UA/2\xAF"}},
                      SearchCase{false, "OPA277UA~2\xAF", {"OPA277UA~2\xAF"}},
                      // The exact search wants the whole number.
                      SearchCase{false, "OPA277UA/2K5", {}},
                      SearchCase{true, "2K5(", {"OPA277UA/2\xAF", "OPA277UA~2\xAF"}},
                      SearchCase{true, "(TOKMAS)", {"OPA277UA/2\xAF"}},
                      SearchCase{true, "UA~2", {"OPA277UA~2\xAF"}}));

// Two parts cut to the same ten characters never show the same name.
TEST_F(CatalogueScreens, PartsCutAlikeShowDifferentNames) {
  Open(TwoClones());
  Browse();
  std::string first = RowText(h.page(), 9, 2, 12), second = RowText(h.page(), 10, 2, 12);
  EXPECT_EQ(first.substr(0, 8), second.substr(0, 8));
  EXPECT_NE(first, second);
}

}  // namespace
}  // namespace tessavar::databook
