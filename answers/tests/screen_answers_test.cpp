// The full screen's answers: the application form fills the criteria that
// tessavar design prints, A on a near miss's sheet lists its alternatives,
// and with the additions off the keys do nothing.
#include "answers/screen_answers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "answers/answer_options.h"
#include "answers/tests/answer_run.h"
#include "database/lookups.h"
#include "finder/criterion_text.h"
#include "finder/own_bound_reader.h"
#include "finder/screen_near_misses.h"
#include "finder/tests/additions_run.h"
#include "platform/pc/keys.h"
#include "selection/application_form.h"
#include "selection/search.h"
#include "selection/selection_screens.h"
#include "testing/page_probe.h"

namespace tessavar::answers {
namespace {

namespace key = platform::key;
using finder::testing::DemoDatabase;
using finder::testing::DemoFolder;
using platform::KeyPress;
using tessavar::testing::RowText;

// The criteria screens with the answers handed in, on the demo database.
struct FormRun : finder::testing::AdditionsRun {
  explicit FormRun(bool shown) : AdditionsRun(DemoDatabase()) {
    add.shown = shown;
    add.deriveApplication = DeriveForScreens;
    add.alternativesOf = AlternativesForScreens;
  }
  // The form's fields filled from design's options ("--swing", "10Vpp"),
  // each in its place.
  void Fill(const std::vector<std::string>& options) {
    std::vector<std::string_view> fields = selection::ApplicationFieldNames();
    size_t at = 0;
    for (size_t i = 0; i + 1 < options.size(); i += 2) {
      auto field = std::find(fields.begin(), fields.end(), options[i].substr(2));
      ASSERT_NE(field, fields.end()) << options[i];
      for (size_t n = static_cast<size_t>(field - fields.begin()); at < n; ++at)
        Keys({KeyPress::Extended(key::kDown)});
      Type(options[i + 1]);
    }
  }
};

// The criteria of design's printed derivation: the first word of each line
// that reads as a criterion.
std::vector<std::string> PrintedCriteria(const std::string& derivation) {
  std::vector<std::string> criteria;
  std::istringstream lines(derivation);
  std::string line;
  while (std::getline(lines, line) && !line.empty()) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (finder::ReadCriterion(first).criterion) criteria.push_back(first);
  }
  return criteria;
}

std::string PageText(const platform::Page& p) {
  std::string text;
  for (int row = 1; row <= 25; ++row) text += RowText(p, row) + "\n";
  return text;
}

TEST(ApplicationForm, FillsTheBoundsDesignPrintsAndShowsItsArithmetic) {
  const std::vector<std::vector<std::string>> kApplications = {
      {"--noise-gain", "100", "--bandwidth", "20k", "--swing", "10Vpp", "--supply", "15",
       "--source", "10k", "--accuracy-out", "10m", "--noise", "20", "--temperature", "-40..85",
       "--channels", "2"},
      {"--noise-gain", "10", "--bandwidth", "100k", "--swing", "4Vpk", "--supply", "+-5",
       "--margin", "3"},
  };
  constexpr size_t kTurns = 3;  // the arithmetic's pages turned
  for (const std::vector<std::string>& options : kApplications) {
    SCOPED_TRACE(options[1] + " " + options[3]);
    std::vector<std::string> args = {"design", "--format", "table", "--limit", "0"};
    args.insert(args.end(), options.begin(), options.end());
    std::string printed = testing::RunAnswerOn(DemoFolder(), args).out;
    std::vector<std::string> criteria = PrintedCriteria(printed);
    ASSERT_FALSE(criteria.empty()) << printed;

    FormRun run(true);
    run.Keys({KeyPress::Plain('D')});
    run.Fill(options);
    // ENTER derives; the arithmetic's pages turn, Esc closes them and Esc
    // leaves the screen.
    run.Keys({KeyPress::Plain(key::kEnter)});
    for (size_t i = 0; i < kTurns; ++i) run.Keys({KeyPress::Extended(key::kPgDn)});
    run.Keys({KeyPress::Plain(key::kEsc), KeyPress::Plain(key::kEsc)});
    run.Customer();
    EXPECT_EQ(run.outcome, screen::Outcome::Back);

    // Each printed criterion that a row takes is its own bound there (the
    // supply type its choice); every other criterion is as it was.
    criteria::CriteriaSelection expected{};
    selection::OwnBounds expectedOwn{};
    for (const std::string& c : criteria) {
      selection::BoundReading b = finder::ReadOwnBound(c);
      if (b.criterion)
        expectedOwn[*b.criterion] = selection::OwnBoundOf(b.low, b.high);
      else if (c.starts_with("supply:"))
        expected[criteria::CritSupply] = c == "supply:single" ? 1 : 2;
    }
    EXPECT_EQ(run.s, expected);
    for (int c = 0; c < criteria::kCriterionCount; ++c) {
      ASSERT_EQ(run.add.ownBounds[c].has_value(), expectedOwn[c].has_value()) << c;
      if (!expectedOwn[c]) continue;
      EXPECT_EQ(run.add.ownBounds[c]->low, expectedOwn[c]->low) << c;
      EXPECT_EQ(run.add.ownBounds[c]->high, expectedOwn[c]->high) << c;
    }
    // The page over the filled screen shows the printed arithmetic, and the
    // screen under it the bounds on their rows.
    const std::vector<platform::Page>& shots = run.recorder.shots;
    std::string shown;
    for (size_t i = shots.size() - 2 - kTurns; i < shots.size() - 1; ++i)
      shown += PageText(shots[i]);
    for (const std::string& c : criteria) EXPECT_NE(shown.find(c), std::string::npos) << c;
    const platform::Page& screen = run.recorder.shots.back();
    std::string bandWidth = RowText(screen, 13, 24, 41);
    EXPECT_EQ(bandWidth.substr(0, bandWidth.find_last_not_of(' ') + 1),
              expectedOwn[criteria::CritBandWidth]->text);
    // The form opens again with the inputs given.
    EXPECT_EQ(run.add.application.size(), options.size() / 2);
  }
}

TEST(ApplicationForm, AnInputThatDoesNotReadIsRefusedAndTheFormStays) {
  FormRun run(true);
  run.Keys({KeyPress::Plain('D')});
  run.Fill({"--bandwidth", "20k", "--swing", "10V"});
  run.Keys({KeyPress::Plain(key::kEnter), KeyPress::Plain(key::kEsc), KeyPress::Plain(key::kEsc)});
  run.Customer();
  const platform::Page& refused = run.recorder.shots[run.recorder.shots.size() - 2];
  EXPECT_NE(RowText(refused, 24).find("--swing takes a voltage ending in pp or pk"),
            std::string::npos)
      << RowText(refused, 24);
  EXPECT_NE(RowText(refused, 8).find("APPLICATION"), std::string::npos);
  EXPECT_EQ(run.s, criteria::CriteriaSelection{});
  for (const auto& own : run.add.ownBounds) EXPECT_FALSE(own.has_value());
}

TEST(ApplicationForm, AnApplicationNoAmplifierMeetsFillsNothingAndSaysWhy) {
  FormRun run(true);
  run.Keys({KeyPress::Plain('D')});
  run.Fill({"--bandwidth", "20k", "--swing", "20Vpp", "--supply", "5"});
  run.Keys({KeyPress::Plain(key::kEnter), KeyPress::Plain(key::kEsc), KeyPress::Plain(key::kEsc)});
  run.Customer();
  std::string shown = PageText(run.recorder.shots[run.recorder.shots.size() - 2]);
  EXPECT_NE(shown.find("Nothing was filled: the swing of 20 Vpp"), std::string::npos) << shown;
  EXPECT_EQ(run.s, criteria::CriteriaSelection{});
  for (const auto& own : run.add.ownBounds) EXPECT_FALSE(own.has_value());
}

TEST(ApplicationForm, TheFormsFieldsAreDesignsInputs) {
  std::span<const std::string_view> inputs = DesignInputNames();
  for (std::string_view name : selection::ApplicationFieldNames())
    EXPECT_NE(std::find(inputs.begin(), inputs.end(), name), inputs.end()) << name;
}

// With the additions off, D on the screen and A on a data sheet do nothing:
// every page is the classic screen's.
TEST(ScreenAnswers, OffTheKeysDoNothingAndTheScreensAreTheClassicOnes) {
  auto keys = [](FormRun& run) {
    run.Keys({KeyPress::Plain('D'), KeyPress::Extended(key::kF5), KeyPress::Plain(key::kEnter),
              KeyPress::Plain('A'), KeyPress::Extended(key::kF1), KeyPress::Plain(key::kEsc),
              KeyPress::Plain(key::kEsc), KeyPress::Plain(key::kEsc), KeyPress::Plain(key::kEsc)});
  };
  FormRun off(false);
  keys(off);
  off.Customer();
  FormRun classic(false);
  keys(classic);
  classic.outcome = selection::CustomerSelectionScreen(classic.h.screen, classic.db, classic.s);
  ASSERT_EQ(off.recorder.shots.size(), 9u);  // every key read, on the screens it was meant for
  ASSERT_EQ(off.recorder.shots.size(), classic.recorder.shots.size());
  for (size_t i = 0; i < off.recorder.shots.size(); ++i)
    EXPECT_EQ(off.recorder.shots[i], classic.recorder.shots[i]) << "before key " << i;
  EXPECT_EQ(off.outcome, classic.outcome);
}

// A on the sheet of a near miss lists that device's alternatives, as
// tessavar alternatives lists them, whether the list came from a search that
// finds nothing or from M on its results; Esc gives back the sheet, then the
// list, and the match list is the search's again.
TEST(ScreenAnswers, AOnANearMissesSheetListsItsAlternatives) {
  struct Case {
    const char* name;
    criteria::CriteriaSelection selection;
    std::vector<KeyPress> toList;  // from the criteria screen to the near misses
  };
  const Case cases[] = {
      {"nothing found", {2, 0, 0, 1, 1, 1, 2, 2}, {KeyPress::Extended(key::kF5)}},
      {"M on the results", {0, 0, 0, 1}, {KeyPress::Extended(key::kF5), KeyPress::Plain('m')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormRun run(true);
    run.add.findNearMisses = finder::ScreenNearMisses;
    run.s = c.selection;
    // The first near miss that has alternatives, the bar moved onto it.
    std::vector<selection::NearMiss> misses = finder::ScreenNearMisses(run.db, run.s, {});
    auto has = std::find_if(misses.begin(), misses.end(), [&](const selection::NearMiss& m) {
      return !AlternativesForScreens(run.db, m.device).empty();
    });
    ASSERT_NE(has, misses.end());
    const auto downs = static_cast<size_t>(has - misses.begin());
    ASSERT_LT(downs, 14u);  // on the list's first page
    const std::string name(database::DeviceName(run.db, has->device));
    std::vector<std::string> expected = testing::NamesOfCsv(
        testing::RunAnswerOn(DemoFolder(), {"alternatives", name, "--format", "csv"}).out);
    expected.resize(std::min<size_t>(expected.size(), 10));  // the browser's first page

    for (KeyPress k : c.toList) run.Keys({k});
    for (size_t i = 0; i < downs; ++i) run.Keys({KeyPress::Extended(key::kDown)});
    run.Keys({KeyPress::Plain(key::kEnter), KeyPress::Plain('A')});
    for (int i = 0; i < 4 + static_cast<int>(c.toList.size()) - 1; ++i)
      run.Keys({KeyPress::Plain(key::kEsc)});
    run.Standard();
    EXPECT_EQ(run.outcome, screen::Outcome::Back);

    const std::vector<platform::Page>& shots = run.recorder.shots;
    const size_t list = c.toList.size() + downs;  // the list, before ENTER
    ASSERT_GT(shots.size(), list + 4);
    EXPECT_NE(RowText(shots[list], 6).find("NEAR MISSES"), std::string::npos);
    const platform::Page& sheet = shots[list + 1];
    EXPECT_NE(RowText(sheet, 8).find(name), std::string::npos);
    std::vector<std::string> listed;
    for (int row = 9; row <= 18; ++row) {
      std::string n = RowText(shots[list + 2], row, 2, 12);
      n = n.substr(0, n.find_last_not_of(' ') + 1);
      if (!n.empty()) listed.push_back(n);
    }
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(shots[list + 3], sheet);
    EXPECT_EQ(shots[list + 4], shots[list]);

    database::Database searched = DemoDatabase();
    selection::FindMatches(searched, c.selection);
    ASSERT_EQ(run.db.matchCount, searched.matchCount);
    EXPECT_TRUE(std::equal(searched.matchList.begin(),
                           searched.matchList.begin() + 1 + searched.matchCount,
                           run.db.matchList.begin()));
  }
}

}  // namespace
}  // namespace tessavar::answers
