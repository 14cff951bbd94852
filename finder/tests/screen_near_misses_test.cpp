// The near misses on the full screen: the list is the one tessavar find
// --near 2 ranks for the same selection, ENTER opens the device's data
// sheets, M on the results lists them too, and with the additions off a
// search that finds nothing says "NO DATA FOUND" as it classically does.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "finder/find_command.h"
#include "finder/screen_near_misses.h"
#include "finder/tests/additions_run.h"
#include "finder/tests/finder_run.h"
#include "platform/pc/keys.h"
#include "platform/text/cp437.h"
#include "screen/help.h"
#include "selection/near_miss_list.h"
#include "testing/device_fixture.h"
#include "testing/page_probe.h"

namespace tessavar::finder {
namespace {

namespace key = platform::key;
using criteria::CriteriaSelection;
using platform::KeyPress;
using selection::kFirstNearMissRow;
using selection::kNearMissesPerPage;
using tessavar::testing::RowText;

const KeyPress kEnter = KeyPress::Plain(key::kEnter);
const KeyPress kEsc = KeyPress::Plain(key::kEsc);
const KeyPress kF5 = KeyPress::Extended(key::kF5);
const KeyPress kPgDn = KeyPress::Extended(key::kPgDn);
const KeyPress kDown = KeyPress::Extended(key::kDown);

std::string Trimmed(std::string text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

CriteriaSelection SelectionOf(std::initializer_list<uint8_t> slots) {
  CriteriaSelection s{};
  std::copy(slots.begin(), slots.end(), s.begin());
  return s;
}

// One near miss as a row shows it: the name and what it fails.
struct ListedMiss {
  std::string name, fails;
  bool operator==(const ListedMiss&) const = default;
  friend void PrintTo(const ListedMiss& m, std::ostream* os) { *os << m.name << ": " << m.fails; }
};

// What tessavar find --selection SLOTS WORDS... --near 2 lists, its failures
// as the screen writes them (code page 437, "x" for the multiplication sign,
// cut at the frame).
std::vector<ListedMiss> FinderNearMisses(const std::string& slots,
                                         const std::vector<std::string>& words = {}) {
  Options options;
  options.selection = slots;
  options.words = words;
  options.near = 2;
  options.columns = "name";
  std::ostringstream out, err;
  RunFind(options, testing::DemoDatabase(), Format::Csv, out, err);
  std::vector<ListedMiss> misses;
  std::istringstream lines(out.str());
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    if (line.ends_with('\r')) line.pop_back();
    size_t comma = line.find(',');
    std::string fails = line.substr(comma + 1);
    if (fails.front() == '"') fails = fails.substr(1, fails.size() - 2);
    if (fails.empty()) continue;  // a device that passes
    for (size_t at; (at = fails.find("\xC3\x97")) != std::string::npos;) fails.replace(at, 2, "x");
    misses.push_back({line.substr(0, comma), platform::Utf8ToCp437(fails).value().substr(0, 63)});
  }
  return misses;
}

// A criteria screen with every addition, on the demo database.
struct NearRun : testing::AdditionsRun {
  NearRun() : AdditionsRun(testing::DemoDatabase()) { add.findNearMisses = ScreenNearMisses; }
  const std::vector<platform::Page>& shots() const { return recorder.shots; }
};

bool IsNearMissList(const platform::Page& p) {
  return RowText(p, 6).find("NEAR MISSES") != std::string::npos;
}

// The near misses on a page of the list.
std::vector<ListedMiss> ListedOn(const platform::Page& p) {
  std::vector<ListedMiss> listed;
  for (int row = kFirstNearMissRow; row < kFirstNearMissRow + kNearMissesPerPage; ++row) {
    std::string name = Trimmed(RowText(p, row, 3, 15));
    if (!name.empty()) listed.push_back({name, Trimmed(RowText(p, row, 17, 79))});
  }
  return listed;
}

// The selection that finds nothing, alone and with an own bound: F5 lists
// its near misses page by page in the finder's order, headed by "NO DATA
// FOUND".
TEST(ScreenNearMisses, ANoDataSearchListsTheFindersNearMissesInItsOrder) {
  struct Case {
    const char* name;
    CriteriaSelection selection;
    selection::OwnBounds own;
    std::string slots;  // the same as the finder takes them
    std::vector<std::string> words;
  };
  selection::OwnBounds gbwBound{};
  gbwBound[criteria::CritBandWidth] =
      selection::OwnBoundOf(1.5, std::numeric_limits<double>::infinity());
  const Case cases[] = {
      {"slots", SelectionOf({2, 0, 0, 1, 1, 1, 2, 2}), {}, "2,0,0,1,1,1,2,2,0,0,0,0,0,0,0,0", {}},
      {"own bound",
       SelectionOf({2, 0, 0, 1, 1, 1, 2, 0}),
       gbwBound,
       "2,0,0,1,1,1,2,0,0,0,0,0,0,0,0,0",
       {"gbw>=1.5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ListedMiss> expected = FinderNearMisses(c.slots, c.words);
    ASSERT_GT(expected.size(), static_cast<size_t>(kNearMissesPerPage));
    NearRun r;
    r.s = c.selection;
    r.add.ownBounds = c.own;
    size_t pages = (expected.size() + kNearMissesPerPage - 1) / kNearMissesPerPage;
    r.Keys({kF5});
    for (size_t page = 1; page < pages; ++page) r.Keys({kPgDn});
    r.Keys({kEsc, kEsc});
    r.Standard();
    std::vector<ListedMiss> listed;
    for (const platform::Page& p : r.shots()) {
      if (!IsNearMissList(p)) continue;
      EXPECT_NE(RowText(p, 7).find("NO DATA FOUND."), std::string::npos);
      for (ListedMiss& m : ListedOn(p)) listed.push_back(std::move(m));
    }
    EXPECT_EQ(listed, expected);
    // Esc goes back to the criteria screen, unchanged.
    const platform::Page& back = r.shots().back();
    EXPECT_NE(RowText(back, 7).find("STANDARD SELECTION"), std::string::npos);
    EXPECT_EQ(r.s, c.selection);
  }
}

// ENTER opens the sheets of the device under the bar (the third, after two
// Downs), Esc comes back to the list as it was, and F4 on the list goes back
// to the criteria screen too.
TEST(ScreenNearMisses, EnterOpensTheDevicesSheetsAndEscComesBack) {
  CriteriaSelection s = SelectionOf({2, 0, 0, 1, 1, 1, 2, 2});
  std::vector<ListedMiss> expected = FinderNearMisses("2,0,0,1,1,1,2,2,0,0,0,0,0,0,0,0");
  NearRun r;
  r.s = s;
  r.Keys({kF5, kDown, kDown, kEnter, kEsc, KeyPress::Extended(key::kF4), kEsc});
  r.Standard();
  const auto& shots = r.shots();
  ASSERT_EQ(shots.size(), 7u);
  EXPECT_NE(RowText(shots[4], 6).find("DATA SHEET 1/2"), std::string::npos);
  bool named = false;
  for (int row = 6; row <= 19; ++row)
    named = named || RowText(shots[4], row).find(expected[2].name) != std::string::npos;
  EXPECT_TRUE(named) << expected[2].name;
  EXPECT_EQ(shots[5].cells, shots[3].cells);
  EXPECT_NE(RowText(shots[6], 7).find("STANDARD SELECTION"), std::string::npos);
}

// The bar over the 48 near misses, four pages of 14, 14, 14 and 6: Up and
// Down go on to the next or previous page at its ends, PgDn and PgUp turn it
// (not past either end), Home and End go to the first and last, keeping the
// bar's row where that page has it.
TEST(ScreenNearMisses, TheBarMovesOverThePages) {
  struct Case {
    const char* name;
    std::vector<KeyPress> keys;
    int page;
    int row;
  };
  const KeyPress up = KeyPress::Extended(key::kUp), pgUp = KeyPress::Extended(key::kPgUp);
  const KeyPress home = KeyPress::Extended(key::kHome), end = KeyPress::Extended(key::kEnd);
  std::vector<KeyPress> fourteenDowns(14, kDown);
  std::vector<KeyPress> fiveDowns(5, kDown), tenDowns(10, kDown);
  auto then = [](std::vector<KeyPress> keys, std::initializer_list<KeyPress> more) {
    keys.insert(keys.end(), more);
    return keys;
  };
  const Case cases[] = {
      {"Down off the page's end", fourteenDowns, 2, 9},
      {"and Up back", then(fourteenDowns, {up}), 1, 22},
      {"Up on the first", {up}, 1, 9},
      {"End", then(fiveDowns, {end}), 4, 14},
      {"End below the last page's rows", then(tenDowns, {end}), 4, 14},
      {"PgDn past the end", {kPgDn, kPgDn, kPgDn, kPgDn, kPgDn}, 4, 9},
      {"PgUp on the first", {pgUp}, 1, 9},
      {"Home", {kDown, kPgDn, kPgDn, home}, 1, 10},
  };
  const uint8_t highlight =
      tessavar::testing::Attr(tessavar::testing::kWhite, tessavar::testing::kLightGrey);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NearRun r;
    r.s = SelectionOf({2, 0, 0, 1, 1, 1, 2, 2});
    r.Keys({kF5});
    for (KeyPress k : c.keys) r.Keys({k});
    r.Keys({kEsc, kEsc});
    r.Standard();
    const platform::Page& p = r.shots()[r.shots().size() - 2];
    EXPECT_NE(RowText(p, 6).find("PAGE " + std::to_string(c.page) + "/4"), std::string::npos)
        << RowText(p, 6);
    int row = 0;
    for (int k = kFirstNearMissRow; k < kFirstNearMissRow + kNearMissesPerPage; ++k)
      if (tessavar::testing::RowHasAttr(p, k, 2, 79, highlight)) row = k;
    EXPECT_EQ(row, c.row);
  }
}

// With results, M lists the near misses (no "NO DATA FOUND" then); Esc gives
// the results back as they were.
TEST(ScreenNearMisses, MOnTheResultsListsThemAndEscGivesTheResultsBack) {
  CriteriaSelection s = SelectionOf({0, 0, 0, 1});
  std::vector<ListedMiss> expected = FinderNearMisses("0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0");
  NearRun r;
  r.s = s;
  r.Keys({kF5, KeyPress::Plain('m'), kEsc, kEsc, kEsc});
  r.Standard();
  const auto& shots = r.shots();
  ASSERT_EQ(shots.size(), 5u);
  EXPECT_NE(RowText(shots[1], 6).find("DATA BOOK 1/6"), std::string::npos);
  ASSERT_TRUE(IsNearMissList(shots[2]));
  EXPECT_EQ(RowText(shots[2], 7).find("NO DATA FOUND"), std::string::npos);
  EXPECT_EQ(ListedOn(shots[2]),
            std::vector<ListedMiss>(expected.begin(), expected.begin() + kNearMissesPerPage));
  EXPECT_EQ(shots[3].cells, shots[1].cells);
}

// F1 on the list explains it on a page that fits the help window, and the
// help of the counts names the key M; Esc gives the list back.
TEST(ScreenNearMisses, HelpExplainsTheListAndNamesItsKey) {
  auto text = [](screen::HelpTopic topic) {
    std::string all;
    for (std::string_view line : screen::HelpPageText(topic)) {
      EXPECT_LE(line.size(), 49u) << line;
      all += std::string(line) + "\n";
    }
    return all;
  };
  std::string list = text(screen::HelpTopic::NearMisses);
  for (const char* part : {"one or two", "--near 2", "ENTER", "M\n on the results", "Esc"})
    EXPECT_NE(list.find(part), std::string::npos) << part;
  EXPECT_NE(text(screen::HelpTopic::SelectionCounts).find("M on the results"), std::string::npos);

  NearRun r;
  r.s = SelectionOf({2, 0, 0, 1, 1, 1, 2, 2});
  r.Keys({kF5, KeyPress::Extended(key::kF1), kEsc, kEsc, kEsc});
  r.Standard();
  const auto& shots = r.shots();
  ASSERT_EQ(shots.size(), 5u);
  bool shown = false;
  for (int row = 1; row <= 25; ++row)
    shown = shown || RowText(shots[2], row).find("The near misses:") != std::string::npos;
  EXPECT_TRUE(shown);
  EXPECT_EQ(shots[3].cells, shots[1].cells);
}

// Off (N, or a program without the near misses) a search that finds nothing
// shows the classic notice and M on the results does nothing; the same
// notice shows when not a device fails only one or two criteria.
TEST(ScreenNearMisses, OffOrWithoutNearMissesNoDataFoundIsClassic) {
  const std::string kNoData = "NO DATA FOUND PRESS ANY KEY....";
  auto noticeShown = [&](const platform::Page& p) {
    return RowText(p, 15, 24, 24 + static_cast<int>(kNoData.size()) - 1) == kNoData;
  };
  {
    NearRun r;
    r.s = SelectionOf({2, 0, 0, 1, 1, 1, 2, 2});
    r.Keys({KeyPress::Plain('N'), kF5, kEsc, kEsc});
    r.Standard();
    ASSERT_EQ(r.shots().size(), 4u);
    EXPECT_TRUE(noticeShown(r.shots()[2]));
  }
  {
    NearRun r;
    r.s = SelectionOf({0, 0, 0, 1});
    r.Keys({KeyPress::Plain('N'), kF5, KeyPress::Plain('M'), kEsc, kEsc});
    r.Standard();
    ASSERT_EQ(r.shots().size(), 5u);
    EXPECT_EQ(r.shots()[3].cells, r.shots()[2].cells);
  }
  {
    // Two devices, each failing three criteria of the selection.
    tessavar::testing::DeviceFixture f;
    for (const char* name : {"FAR1", "FAR2"}) {
      int d = f.AddDevice(name, "DUAL");
      f.Set(d, database::ParameterId::VioMax25, "5000");
      f.Set(d, database::ParameterId::IibTyp25, "5000");
      f.Set(d, database::ParameterId::AvdMin25, "1");
    }
    NearRun r;
    r.db = f.db;
    r.s = SelectionOf({0, 0, 0, 1, 1, 1});
    r.Keys({kF5, kEsc, kEsc});
    r.Standard();
    ASSERT_EQ(r.shots().size(), 3u);
    EXPECT_TRUE(noticeShown(r.shots()[1]));
  }
}

}  // namespace
}  // namespace tessavar::finder
