// show against the data sheet screens and the information window, drawn
// here on the headless console; compare's rows and its best figures.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "database/lookups.h"
#include "databook/data_sheets.h"
#include "finder/tests/finder_run.h"
#include "finder/unit_spelling.h"
#include "info/parameter_info.h"
#include "platform/text/cp437.h"
#include "testing/headless_program.h"
#include "testing/page_probe.h"

namespace tessavar::finder {
namespace {

using database::ParameterId;
using testing::DemoDatabase;
using testing::DemoFolder;
using testing::RunOn;

// Runs the finder's show and compare commands on the demo folder and checks what they print
// against the same database read directly. ExpectSheetsOf draws both data sheets on a headless
// screen and walks the show text beside them with one cursor, so lines must come in the sheets'
// order: left side before right, top to bottom. The text form then serves as reference for the CSV
// and JSON forms, and compare's best figures are worked out again from its own JSON values.
// kNotAvailable is what show prints where a sheet has only dots.
constexpr std::string_view kNotAvailable = "\xE2\x80\x94";

// A line break at the end of the text adds no empty line, but a blank line between others stays as
// "", which ExpectSheetsOf needs before each sheet's title.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Takes off blanks only, so that the leader dots of a row without a value stay and can be tested
// with ends_with.
std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The show text of one device, checked line by line against its two sheets
// as the screens draw them and the sentences of the information window.
void ExpectSheetsOf(int device) {
  const database::Database& db = DemoDatabase();
  std::string name = platform::Cp437ToUtf8(database::DeviceName(db, device));
  testing::FinderResult r = RunOn(DemoFolder(), {"show", name});
  // A fatal assertion leaves this function only; the calling test goes on to its next device.
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = Lines(r.out);
  // The next line not yet checked. Each check moves it on, and lines.at throws when the text ends
  // too early, which gtest reports as a failure.
  size_t at = 0;
  ASSERT_FALSE(lines.empty());
  // Several devices may share the name: the first is this one, or one
  // before it with the same name.
  EXPECT_EQ(lines[at++], name);
  for (int sheet : {1, 2}) {
    ::tessavar::testing::HeadlessScreen screen;
    // A fresh screen for each sheet, so nothing of sheet 1 can show through on sheet 2. The
    // returned columns give the first and last row of each side.
    databook::SheetColumns columns = databook::DrawDataSheet(screen.screen, db, sheet, device);
    ASSERT_EQ(lines.at(at++), "");
    ASSERT_EQ(lines.at(at++), "DATA SHEET " + std::to_string(sheet) + "/2");
    for (database::SheetSide side : {database::SheetSide::Left, database::SheetSide::Right}) {
      const databook::SheetColumn& column = columns.Of(side);
      bool left = side == database::SheetSide::Left;
      for (int row = column.top; row <= column.bottom; ++row) {
        // Cells count from 1: the row at column.top is cell 1. A cell without a parameter uses up
        // no line of the text.
        auto id = database::ParameterAtSheetCell(sheet, side, row - column.top + 1);
        if (!id) continue;
        // The half of the screen row: label, dots, value (the data book
        // reference runs on to the frame).
        std::string half = TrimRight(platform::Cp437ToUtf8(
            ::tessavar::testing::RowText(screen.page(), row, left ? 3 : 43,
                                         left && *id != ParameterId::DataBookPage ? 41 : 79)));
        std::string line = lines.at(at++);
        ASSERT_TRUE(line.starts_with("  ")) << line;
        // "  label   value[ unit]": the label is the row's start before its dots.
        std::string shown = line.substr(2);
        // Two blanks end the label, so a label may hold single blanks between its words.
        size_t gap = shown.find("  ");
        ASSERT_NE(gap, std::string::npos) << line;
        std::string label = shown.substr(0, gap);
        std::string value = shown.substr(shown.find_first_not_of(' ', gap));
        EXPECT_TRUE(half.starts_with(label)) << half << " | " << line;
        // The screen row ends in the bare value, so the unit must go before the two are compared:
        // "7 MHz" has 5 characters, less 3 for the unit and 1 for the blank, which leaves "7". A
        // value without the unit stays whole.
        std::string unit = UnitSpelling(*id);
        if (!unit.empty() && value.ends_with(" " + unit))
          value.resize(value.size() - unit.size() - 1);
        if (value == kNotAvailable) {
          EXPECT_TRUE(half.ends_with(".")) << "the sheet shows a value: " << half;
        } else {
          // The blank or dot before the value is part of the check: without it a printed "5" would
          // pass against a row that ends in "15".
          EXPECT_TRUE(half.ends_with(" " + value) || half.ends_with("." + value))
              << half << " | " << line;
        }
        // A sentence has up to two lines. An empty one is not printed at all, so the cursor must
        // not move for it.
        info::InfoLines sentence = info::ParameterSentence(db, device, *id);
        for (const std::string* text : {&sentence.first, &sentence.second}) {
          if (!text->empty()) {
            EXPECT_EQ(lines.at(at++), "      " + platform::Cp437ToUtf8(*text));
          }
        }
      }
    }
  }
  // Catches surplus text: every line must have been used up by a row or a sentence.
  EXPECT_EQ(at, lines.size());
}

TEST(Show, WritesTheSheetsAsTheScreensDrawThemWithTheSentences) {
  const database::Database& db = DemoDatabase();
  // Devices across the catalogue, with and without supply ranges, values and
  // test conditions; each the first of its name.
  int checked = 0;
  // Every 37th device: 1, 38, 75 and so on, since each one checked costs a finder run and two
  // drawn sheets.
  for (int device = 1; device <= db.DeviceCount(); device += 37) {
    bool first = true;
    // show is asked by name, so a later device of the same name could not be singled out. Once a
    // match is found the lookups stop.
    for (int d = 1; d < device; ++d)
      first = first && database::DeviceName(db, d) != database::DeviceName(db, device);
    if (!first) continue;
    SCOPED_TRACE("device " + std::to_string(device));
    ExpectSheetsOf(device);
    ++checked;
  }
  // Keeps the test from passing on nothing, should the sample hold too few first names.
  EXPECT_GT(checked, 5);
}

TEST(Show, MatchesNamesAsTheEntryBoxTypesThemAndNamesTheUnknown) {
  std::string name = platform::Cp437ToUtf8(database::DeviceName(DemoDatabase(), 1));
  testing::FinderResult exact = RunOn(DemoFolder(), {"show", name});
  ASSERT_EQ(exact.status, 0);
  std::string lower;
  // The cast to unsigned char is needed: std::tolower is undefined for negative values, which
  // bytes above 0x7F are where char is signed.
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(RunOn(DemoFolder(), {"show", lower}).out, exact.out);
  EXPECT_EQ(RunOn(DemoFolder(), {"show", "  " + name + " "}).out, exact.out);
  // Unknown names do not stop the known one: its sheets still go to the output, the others are
  // reported in the order typed, and the status is 1.
  testing::FinderResult missing = RunOn(DemoFolder(), {"show", name, "NOSUCH-1", "X"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, exact.out);
  EXPECT_EQ(missing.err, "tessavar: no device named 'NOSUCH-1'\ntessavar: no device named 'X'\n");
  // A part of a name is not the name.
  EXPECT_EQ(RunOn(DemoFolder(), {"show", name.substr(0, 5)}).status, 1);
}

TEST(Compare, PutsTheDevicesSideBySideAndMarksTheBest) {
  const database::Database& db = DemoDatabase();
  std::vector<std::string> names;
  for (int d : {1, 200, 400}) names.push_back(platform::Cp437ToUtf8(database::DeviceName(db, d)));
  std::vector<std::string> args = {"compare", names[0], names[1], names[2], "--format", "json"};
  testing::FinderResult r = RunOn(DemoFolder(), args);
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json document = nlohmann::json::parse(r.out);
  EXPECT_EQ(document["schema"], 1);
  EXPECT_EQ(document["command"], "compare");
  EXPECT_EQ(document["devices"], nlohmann::json(names));
  const nlohmann::json& rows = document["parameters"];
  ASSERT_EQ(rows.size(), 41u);  // every parameter of the two sheets
  size_t checked = 0;
  for (const auto& row : rows) {
    ASSERT_EQ(row["values"].size(), names.size());
    std::string key = row["key"];
    // One row where the smallest figure wins and one where the largest does; the other rows are
    // checked only for their number of values.
    if (key != "VioMax25" && key != "Bandwidth25") continue;
    bool lower = key == "VioMax25";
    EXPECT_EQ(row["unit"], lower ? "\xC2\xB5V" : "MHz");
    // Starting points that the first real figure beats: 1e300 when lower is better, -1 when higher
    // is, as absolute values are never below 0.
    double best = lower ? 1e300 : -1;
    std::string bestName;
    for (size_t n = 0; n < names.size(); ++n) {
      if (!row["values"][n].is_number()) continue;
      // The sign does not count: of -2 and 3, the -2 is the better offset.
      double v = std::fabs(row["values"][n].get<double>());
      if (lower ? v < best : v > best) {
        best = v;
        bestName = names[n];
      }
    }
    ASSERT_FALSE(bestName.empty()) << key;
    // Exactly one name is expected, so the three devices chosen must not tie for the best figure
    // of either row.
    EXPECT_EQ(row["best"], nlohmann::json::array({bestName})) << row.dump();
    ++checked;
  }
  // Both keys must have turned up, or the checks above were skipped.
  EXPECT_EQ(checked, 2u);
  testing::FinderResult table = RunOn(DemoFolder(), {"compare", names[0], names[1], names[2]});
  EXPECT_NE(table.out.find(" *"), std::string::npos);
  EXPECT_EQ(RunOn(DemoFolder(), {"compare", names[0], "NOSUCH"}).status, 1);
}

TEST(Units, AreWrittenAsTheBookSpellsThem) {
  // The last literal is split before "C" because a hex escape takes in every hex digit that
  // follows, and C is one.
  const std::pair<ParameterId, std::string_view> cases[] = {
      {ParameterId::SlewRatePos25, "V/\xC2\xB5s"},  // V/µs, never siemens
      {ParameterId::SlewRateNegTemp, "V/\xC2\xB5s"},
      {ParameterId::VioMax25, "\xC2\xB5V"},
      {ParameterId::Bandwidth25, "MHz"},
      {ParameterId::AlphaVio,
       "\xC2\xB5V/\xC2\xB0"
       "C"},
  };
  for (auto [id, unit] : cases) EXPECT_EQ(UnitSpelling(id), unit) << static_cast<int>(id);
  std::string shown = RunOn(DemoFolder(), {"show", "HVN7231CD"}).out;
  // The line break in the search ties the unit to the end of a line, where show writes it after
  // the value.
  EXPECT_NE(shown.find(" V/\xC2\xB5s\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("V/\xC2\xB5S\n"), std::string::npos) << shown;
}

// show as data: the same sheets, parameters and sentences as the text.
TEST(Show, WritesTheSheetsAsCsvAndJsonToo) {
  testing::FinderResult text = RunOn(DemoFolder(), {"show", "HVN7231CD"});
  testing::FinderResult json = RunOn(DemoFolder(), {"show", "HVN7231CD", "--format", "json"});
  testing::FinderResult csv = RunOn(DemoFolder(), {"show", "HVN7231CD", "--format", "csv"});
  ASSERT_EQ(json.status, 0) << json.err;
  ASSERT_EQ(csv.status, 0) << csv.err;
  nlohmann::json document = nlohmann::json::parse(json.out);
  EXPECT_EQ(document["schema"], 1);
  EXPECT_EQ(document["command"], "show");
  ASSERT_EQ(document["devices"].size(), 1u);
  const nlohmann::json& device = document["devices"][0];
  EXPECT_EQ(device["name"], "HVN7231CD");
  ASSERT_EQ(device["sheets"].size(), 2u);
  size_t parameters = 0;
  bool sawVio = false;
  for (const auto& sheet : device["sheets"]) {
    EXPECT_NE(text.out.find(sheet["title"].get<std::string>()), std::string::npos);
    for (const auto& p : sheet["parameters"]) {
      ++parameters;
      EXPECT_NE(text.out.find(p["label"].get<std::string>()), std::string::npos) << p.dump();
      if (p["key"] == "VioMax25") {
        sawVio = true;
        EXPECT_EQ(p["value"], 1);
        EXPECT_EQ(p["unit"], "\xC2\xB5V");
      }
      // The information may be something other than a string. Only its first 30 characters are
      // sought, since the text form may put a sentence on two lines.
      if (p["information"].is_string()) {
        EXPECT_NE(text.out.find(p["information"].get<std::string>().substr(0, 30)),
                  std::string::npos)
            << p.dump();
      }
    }
  }
  EXPECT_TRUE(sawVio);
  EXPECT_EQ(parameters, 41u);
  // CSV: the header and one record per parameter.
  EXPECT_TRUE(csv.out.starts_with("device,sheet,key,label,value,unit,information\r\n"));
  size_t records = 0;
  // The search includes the line break before the name, so it counts starts of records and not the
  // name elsewhere; ++at steps past the match just found.
  for (size_t at = 0; (at = csv.out.find("\r\nHVN7231CD,", at)) != std::string::npos; ++at)
    ++records;
  EXPECT_EQ(records, parameters);
  EXPECT_NE(csv.out.find("\r\nHVN7231CD,DATA SHEET 1/2,VioMax25,"), std::string::npos) << csv.out;
  EXPECT_EQ(RunOn(DemoFolder(), {"show", "NOSUCH", "--format", "json"}).status, 1);
}

}  // namespace
}  // namespace tessavar::finder
