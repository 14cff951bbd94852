// The counts the criteria screens show are the screens' own search's counts,
// on the demo and on a generated catalogue; a bound typed on a row finds
// what the finder finds with that bound; with the additions off the screens
// are the classic ones.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "criteria/criterion_judge.h"
#include "finder/own_bound_reader.h"
#include "finder/tests/additions_run.h"
#include "finder/tests/finder_run.h"
#include "platform/pc/keys.h"
#include "platform/text/cp437.h"
#include "screen/help.h"
#include "selection/search.h"
#include "selection/selection_screens.h"
#include "testing/device_fixture.h"
#include "testing/headless_program.h"
#include "testing/page_probe.h"
#include "testing/page_recorder.h"

namespace tessavar::finder {
namespace {

namespace key = platform::key;
using criteria::CriteriaSelection;
using criteria::CriterionId;
using criteria::kCriterionCount;
using platform::KeyPress;
using tessavar::testing::AttrAt;
using tessavar::testing::RowText;

constexpr int kFirstChoiceRow = 12;

std::string Trimmed(std::string text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The search's count for a selection, the reference of every count shown.
int SearchCount(database::Database db, const CriteriaSelection& s) {
  selection::FindMatches(db, s);
  return db.matchCount;
}

// A catalogue of 1000 devices whose figures are drawn from a few values
// around each criterion's bounds, with empty and "999" figures among them.
database::Database GeneratedCatalogue() {
  tessavar::testing::DeviceFixture f;
  std::mt19937 random(26);
  const char* kSupplies[] = {"SINGLE", "SINGL/DUAL", "DUAL", "DUAL/SINGL"};
  auto figure = [&](CriterionId c) -> std::string {
    int pick = static_cast<int>(random() % 24);
    if (pick == 0) return "999";
    if (pick == 1) return "";
    // A bound of one of the criterion's choices, a little above or below it.
    const criteria::CriterionChoice& choice =
        criteria::Choice(c, static_cast<uint8_t>(1 + random() % (criteria::OfferedChoices(c) - 1)));
    double bound = choice.high < criteria::kVccTop ? choice.high : choice.low;
    double factor[] = {0.5, 0.9, 1.0, 1.1, 2.0};
    std::ostringstream text;
    text << bound * factor[random() % 5] * (pick == 2 ? -1 : 1);
    return text.str();
  };
  for (int d = 1; d <= database::kMaxDevices; ++d) {
    f.AddDevice("GEN" + std::to_string(d), kSupplies[random() % 4]);
    // The single range's pairs share one section: a few of them.
    const char* kMinima[] = {"1.5", "2", "3", "4.5", "5", "999", ""};
    const char* kMaxima[] = {"5", "12", "15", "36", "999"};
    f.SetPair(d, database::ParameterId::VccSingle, kMinima[random() % 7], kMaxima[random() % 5]);
    f.SetPair(d, database::ParameterId::VccDual, figure(criteria::CritVccMin),
              figure(criteria::CritVccMax));
    for (int c = criteria::CritVio; c < kCriterionCount; ++c)
      f.Set(d, criteria::TestedParameter(static_cast<CriterionId>(c)),
            figure(static_cast<CriterionId>(c)));
  }
  return f.db;
}

struct Catalogue {
  const char* name;
  database::Database db;
};

const std::vector<Catalogue>& Catalogues() {
  static const std::vector<Catalogue> all = {{"demo", testing::DemoDatabase()},
                                             {"generated", GeneratedCatalogue()}};
  return all;
}

using CountsRun = testing::AdditionsRun;

// The count at the right of the frame's top edge, -1 when none shows.
int TitleCount(const platform::Page& p) {
  std::string edge = RowText(p, 7, 52, 79);
  size_t digit = edge.find_first_of("0123456789");
  if (digit == std::string::npos) return -1;
  return std::stoi(edge.substr(digit));
}

// The criterion whose list is open on the page, if one is: its menu title
// on the panel's top edge.
std::optional<CriterionId> OpenList(const platform::Page& p) {
  std::string edge = RowText(p, 10, 43, 75);
  for (int c = 0; c < kCriterionCount; ++c) {
    auto id = static_cast<CriterionId>(c);
    if (edge.find(criteria::TableOf(id).menuTitle) != std::string::npos &&
        RowText(p, kFirstChoiceRow, 50, 52) == "ANY")
      return id;
  }
  return std::nullopt;
}

// Random selections of a few criteria each, the empty one first.
std::vector<CriteriaSelection> SomeSelections(int count) {
  std::mt19937 random(7);
  std::vector<CriteriaSelection> all(1);
  while (static_cast<int>(all.size()) < count) {
    CriteriaSelection s{};
    for (int k = 0; k < 3; ++k) {
      auto c = static_cast<CriterionId>(random() % kCriterionCount);
      s[c] = static_cast<uint8_t>(random() % criteria::OfferedChoices(c));
    }
    all.push_back(s);
  }
  return all;
}

TEST(ScreenCounts, EveryCountShownIsTheSearchsCount) {
  for (const Catalogue& catalogue : Catalogues()) {
    for (const CriteriaSelection& selection : SomeSelections(6)) {
      CountsRun r(catalogue.db);
      r.s = selection;
      // Every row's list opened in turn (three on the supply row), then
      // leave.
      for (int row = 8; row <= 21; ++row) {
        r.Keys({KeyPress::Plain(key::kEnter), KeyPress::Plain(key::kEsc)});
        if (row == 8) r.Keys({KeyPress::Plain(key::kEsc), KeyPress::Plain(key::kEsc)});
        r.Keys({KeyPress::Extended(key::kDown)});
      }
      r.Keys({KeyPress::Plain(key::kEsc)});
      r.Customer();
      SCOPED_TRACE(catalogue.name);
      std::vector<bool> seen(kCriterionCount, false);
      for (const platform::Page& p : r.recorder.shots) {
        ASSERT_EQ(TitleCount(p), SearchCount(catalogue.db, selection));
        std::optional<CriterionId> open = OpenList(p);
        if (!open) continue;
        seen[*open] = true;
        for (uint8_t slot = 0; slot < criteria::OfferedChoices(*open); ++slot) {
          CriteriaSelection with = selection;
          with[*open] = slot;
          int expected = SearchCount(catalogue.db, with);
          int row = kFirstChoiceRow + slot;
          EXPECT_EQ(Trimmed(RowText(p, row, 64, 74)), std::to_string(expected))
              << "criterion " << int(*open) << " slot " << int(slot);
          // A choice that keeps none is dim, the others as the classic list
          // shows them (the bar's row aside).
          if (AttrAt(p, 43, row) ==
              tessavar::testing::Attr(tessavar::testing::kWhite, tessavar::testing::kLightGrey))
            continue;
          uint8_t dim =
              tessavar::testing::Attr(tessavar::testing::kDarkGrey, tessavar::testing::kCyan);
          uint8_t item =
              tessavar::testing::Attr(tessavar::testing::kBlue, tessavar::testing::kCyan);
          EXPECT_EQ(AttrAt(p, 50, row), expected == 0 ? dim : item);
        }
      }
      for (int c = 0; c < kCriterionCount; ++c) EXPECT_TRUE(seen[c]) << "criterion " << c;
    }
  }
}

TEST(ScreenCounts, TheScreensCountFollowsEachChoiceAndADimChoiceIsChosen) {
  // Devices whose offset is 1000 µV: "≤ 500" keeps none.
  tessavar::testing::DeviceFixture f;
  for (int d = 1; d <= 3; ++d) {
    f.AddDevice("D" + std::to_string(d), "DUAL");
    f.Set(d, database::ParameterId::VioMax25, "1000");
  }
  CountsRun r(f.db);
  r.Keys({KeyPress::Extended(key::kDown), KeyPress::Plain(key::kEnter),
          KeyPress::Extended(key::kDown), KeyPress::Plain(key::kEnter),
          KeyPress::Extended(key::kDown), KeyPress::Extended(key::kUp), KeyPress::Plain(key::kEsc),
          KeyPress::Plain(key::kEsc)});
  r.Standard();
  const auto& shots = r.recorder.shots;
  ASSERT_EQ(shots.size(), 8u);
  EXPECT_EQ(TitleCount(shots[2]), 3);
  EXPECT_EQ(Trimmed(RowText(shots[2], 13, 50, 74)), "\xF3 500                   0");
  EXPECT_EQ(AttrAt(shots[5], 50, 13),
            tessavar::testing::Attr(tessavar::testing::kDarkGrey, tessavar::testing::kCyan));
  // Enter on the dim choice chooses it: the screen's count is 0 at once.
  EXPECT_EQ(TitleCount(shots[4]), 0);
  EXPECT_EQ(Trimmed(RowText(shots[4], 11, 24, 41)), "\xF3 500");
  EXPECT_EQ(r.s[criteria::CritVio], 1);
  EXPECT_EQ(TitleCount(shots[6]), 0);
  EXPECT_EQ(RowText(shots[7], 7, 68, 78), " 0 DEVICES ");
}

// The search's devices after F5 from the screen, by name.
std::vector<std::string> MatchNames(const database::Database& db) {
  std::vector<std::string> names;
  for (int i = 1; i <= db.matchCount; ++i)
    names.emplace_back(platform::Cp437ToUtf8(db.Device(db.matchList[i]).DeviceName()));
  return names;
}

std::vector<std::string> Found(std::vector<std::string> args) {
  args.insert(args.begin(), "find");
  args.insert(args.end(), {"--columns", "name", "--format", "csv"});
  testing::FinderResult r = testing::RunOn(testing::DemoFolder(), args);
  std::vector<std::string> names;
  std::istringstream in(r.out);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) names.push_back(line.substr(0, line.find('\r')));
  return names;
}

struct TypedCase {
  int downs;                        // from the first row of the customer screen
  std::string typed;                // the whole line (code page 437)
  CriteriaSelection chosen;         // before the bound is typed
  std::vector<std::string> finder;  // the same as finder criteria (UTF-8)
};

TEST(ScreenCounts, ABoundTypedOnARowFindsWhatTheFinderFinds) {
  CriteriaSelection dual{};
  dual[criteria::CritSupply] = 2;
  const TypedCase cases[] = {
      {1, "vio<=0.5mV", {}, {"vio<=0.5mV"}},
      {1, "vio<=500u", dual, {"vio<=500u", "supply=dual"}},
      {4, "sr>=5", {}, {"sr>=5"}},
      {5, "gbw=1..3MHz", dual, {"gbw=1..3MHz", "supply=dual"}},
      {0, "vccmin<=2.7", {}, {"vccmin<=2.7"}},
      {0, "vccmax>=30", dual, {"vccmax>=30", "supply=dual"}},
      {9, "cmrr>=85", {}, {"cmrr>=85"}},
      {13, "vn10khz<=20", {}, {"vn10khz<=20"}},
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.typed);
    CountsRun r(testing::DemoDatabase());
    r.s = c.chosen;
    for (int i = 0; i < c.downs; ++i) r.Keys({KeyPress::Extended(key::kDown)});
    r.Keys({KeyPress::Plain('b')});
    for (int i = 0; i < 12; ++i) r.Keys({KeyPress::Plain(key::kBackspace)});
    r.Type(c.typed);
    r.Keys({KeyPress::Plain(key::kEnter), KeyPress::Extended(key::kF5), KeyPress::Plain(key::kEsc),
            KeyPress::Plain(key::kEsc)});
    r.Customer();
    std::vector<std::string> expected = Found(c.finder);
    EXPECT_EQ(MatchNames(r.db), expected);
    const auto& shots = r.recorder.shots;
    ASSERT_GE(shots.size(), 4u);
    // The count while typing (the last key typed shown), and on the screen
    // after ENTER.
    const platform::Page& typed = shots[shots.size() - 4];
    EXPECT_EQ(Trimmed(RowText(typed, 14, 44, 74)), c.typed);
    EXPECT_EQ(Trimmed(RowText(typed, 16, 44, 74)),
              std::to_string(expected.size()) + (expected.size() == 1 ? " DEVICE" : " DEVICES"));
    EXPECT_EQ(TitleCount(shots[shots.size() - 3]), static_cast<int>(expected.size()));
  }
}

TEST(ScreenCounts, TheTypedBoundShowsOnItsRowAndAChoiceTakesItsPlace) {
  CountsRun r(testing::DemoDatabase());
  r.Keys({KeyPress::Extended(key::kDown), KeyPress::Plain('B')});
  r.Type("00.5mV");  // after the line's "vio<="
  r.Keys({KeyPress::Plain(key::kEnter)});
  r.Keys({KeyPress::Extended(key::kDown), KeyPress::Plain('b'), KeyPress::Plain(key::kBackspace),
          KeyPress::Plain(key::kBackspace)});
  r.Type(">=1..3");  // "iib>=1..3": no such form, refused
  r.Keys({KeyPress::Plain(key::kEnter), KeyPress::Plain(key::kEsc), KeyPress::Extended(key::kUp),
          KeyPress::Plain(key::kEnter), KeyPress::Extended(key::kDown),
          KeyPress::Plain(key::kEnter), KeyPress::Plain(key::kEsc), KeyPress::Plain(key::kEsc)});
  r.Customer();
  const auto& shots = r.recorder.shots;
  ASSERT_EQ(shots.size(), 27u);
  const platform::Page& kept = shots[9];  // after ENTER on the VIO bound
  EXPECT_EQ(Trimmed(RowText(kept, 9, 24, 41)), "\xF3 500");
  EXPECT_FALSE(r.add.ownBounds[criteria::CritVio].has_value());  // replaced at the end
  // The refusal on the status row; the entry stays open with its line.
  const platform::Page& refused = shots[20];
  EXPECT_NE(RowText(refused, 24).find("iib"), std::string::npos) << RowText(refused, 24);
  EXPECT_EQ(Trimmed(RowText(refused, 14, 44, 74)), "iib>=1..3");
  EXPECT_EQ(Trimmed(RowText(refused, 10, 76, 76)), "\xBF");
  // Esc: the IIB row as it was.
  EXPECT_EQ(Trimmed(RowText(shots[21], 10, 24, 41)), "ANY");
  // The VIO list's choice "≤ 500" replaced the typed bound.
  EXPECT_EQ(r.s[criteria::CritVio], 1);
  EXPECT_EQ(Trimmed(RowText(shots[26], 9, 24, 41)), "\xF3 500");
}

// A row that is not the bound's, and figures that are no bound, are
// refused; the typed bound stays out.
TEST(ScreenCounts, AnEntryThatIsNoBoundOfTheRowIsRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {"vio<=5", "sr"},  {"sr>=5x", "unknown unit"}, {"sr>=", "no value"},
      {"tech=jfet", ""}, {"supply=dual", ""},        {"sr>=-1", "at least 0"},
  };
  for (const auto& [typed, message] : cases) {
    SCOPED_TRACE(typed);
    CountsRun r(testing::DemoDatabase());
    for (int i = 0; i < 4; ++i) r.Keys({KeyPress::Extended(key::kDown)});  // slew rate
    r.Keys({KeyPress::Plain('b')});
    for (int i = 0; i < 5; ++i) r.Keys({KeyPress::Plain(key::kBackspace)});
    r.Type(typed);
    r.Keys({KeyPress::Plain(key::kEnter), KeyPress::Plain(key::kEsc), KeyPress::Plain(key::kEsc)});
    r.Customer();
    const auto& shots = r.recorder.shots;
    const platform::Page& refused = shots[shots.size() - 2];
    EXPECT_NE(RowText(refused, 24).find(message), std::string::npos) << RowText(refused, 24);
    EXPECT_EQ(Trimmed(RowText(refused, 14, 44, 74)), typed);
    EXPECT_EQ(Trimmed(RowText(refused, 16, 44, 74)), "");
    EXPECT_EQ(Trimmed(RowText(shots.back(), 12, 24, 41)), "ANY");
    for (const auto& own : r.add.ownBounds) EXPECT_FALSE(own.has_value());
  }
}

TEST(ScreenCounts, OffTheScreensAreTheClassicOnesAndNSwitchesTheCountsOnAndOff) {
  for (bool customer : {false, true}) {
    auto run = [&](bool withAdditions, bool shown, std::initializer_list<KeyPress> keys) {
      CountsRun r(testing::DemoDatabase());
      r.add.shown = shown;
      r.s[criteria::CritVio] = 2;
      r.Keys(keys);
      if (withAdditions)
        customer ? r.Customer() : r.Standard();
      else if (customer)
        selection::CustomerSelectionScreen(r.h.screen, r.db, r.s);
      else
        selection::StandardSelectionScreen(r.h.screen, r.db, r.s);
      return r.recorder.shots;
    };
    const std::initializer_list<KeyPress> open = {
        KeyPress::Extended(key::kDown), KeyPress::Plain(key::kEnter), KeyPress::Plain(key::kEsc),
        KeyPress::Plain('B'), KeyPress::Plain(key::kEsc)};
    auto classic = run(false, false, open);
    auto off = run(true, false, open);
    EXPECT_EQ(off, classic);
    // N on, then N off: the classic screen again.
    auto toggled =
        run(true, false, {KeyPress::Plain('n'), KeyPress::Plain('N'), KeyPress::Plain(key::kEsc)});
    ASSERT_EQ(toggled.size(), 3u);
    EXPECT_EQ(TitleCount(toggled[0]), -1);
    EXPECT_EQ(TitleCount(toggled[1]), SearchCount(testing::DemoDatabase(), [] {
                CriteriaSelection s{};
                s[criteria::CritVio] = 2;
                return s;
              }()));
    EXPECT_EQ(toggled[2], classic[0]);
  }
}

}  // namespace
}  // namespace tessavar::finder

namespace tessavar::finder {
namespace {

// F1 on the screen and in the entry explains the counts and the keys B and
// N, on a page that fits the help window.
TEST(ScreenCounts, HelpExplainsTheCountsAndTheirKeys) {
  const screen::HelpPage& page = screen::HelpPageText(screen::HelpTopic::SelectionCounts);
  std::string all;
  for (std::string_view line : page) {
    EXPECT_LE(line.size(), 49u) << line;
    all += std::string(line) + "\n";
  }
  for (const char* text : {"B on a row", "N:", "--classic", "vio<=0.5mV", "dim"})
    EXPECT_NE(all.find(text), std::string::npos) << text;

  CountsRun r(testing::DemoDatabase());
  r.Keys({KeyPress::Extended(key::kF1), KeyPress::Plain(key::kEsc), KeyPress::Plain('b'),
          KeyPress::Extended(key::kF1), KeyPress::Plain(key::kEsc), KeyPress::Plain(key::kEsc),
          KeyPress::Plain(key::kEsc)});
  r.Standard();
  const auto& shots = r.recorder.shots;
  ASSERT_EQ(shots.size(), 7u);
  auto shows = [](const platform::Page& p, std::string_view text) {
    for (int row = 1; row <= 25; ++row)
      if (RowText(p, row).find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(shows(shots[1], "The counts and your own bounds"));
  EXPECT_TRUE(shows(shots[4], "The counts and your own bounds"));
  // After the help the entry is as it was.
  EXPECT_TRUE(shows(shots[5], "ENTER YOUR OWN BOUND"));
}

}  // namespace
}  // namespace tessavar::finder

namespace tessavar::finder {
namespace {

// A bound longer than the value field is cut at the field's end, so that
// nothing of it stays beside a shorter value written later.
TEST(ScreenCounts, ALongBoundStaysInItsField) {
  CountsRun r(testing::DemoDatabase());
  r.Keys({KeyPress::Extended(key::kDown), KeyPress::Plain('b'), KeyPress::Plain(key::kBackspace),
          KeyPress::Plain(key::kBackspace)});
  r.Type("=0.123456789..987.654321");
  r.Keys({KeyPress::Plain(key::kEnter), KeyPress::Plain('b')});
  r.Type("5");
  r.Keys({KeyPress::Plain(key::kEnter), KeyPress::Plain(key::kEsc)});
  r.Standard();
  const auto& shots = r.recorder.shots;
  ASSERT_GE(shots.size(), 4u);
  const platform::Page& longOne = shots[shots.size() - 4];
  EXPECT_EQ(RowText(longOne, 11, 24, 41), std::string("0.123456789 to 987.654321").substr(0, 18));
  EXPECT_EQ(Trimmed(RowText(longOne, 11, 42, 79)), "");
  const platform::Page& shortOne = shots.back();
  EXPECT_EQ(Trimmed(RowText(shortOne, 11, 24, 79)), "\xF3 5");
  ASSERT_TRUE(r.add.ownBounds[criteria::CritVio].has_value());
  EXPECT_EQ(r.add.ownBounds[criteria::CritVio]->high, 5);
}

}  // namespace
}  // namespace tessavar::finder
