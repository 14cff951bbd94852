// tessavar design finds what tessavar find finds with the bounds it prints,
// and ranks the devices by their worst margin.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "answers/tests/answer_run.h"
#include "finder/criterion_text.h"

namespace tessavar::answers {
namespace {

using finder::testing::DemoFolder;
using finder::testing::RunOn;
using testing::NamesOfCsv;
using testing::RunAnswerOn;

// The criteria of the printed derivation: the first word of each line that
// the finder reads as a criterion (the notes are words).
std::vector<std::string> PrintedCriteria(const std::string& derivation) {
  // Extraction skips leading blanks, so an indented line still gives its first word. Asking the
  // finder itself keeps the test free of a criterion syntax of its own, provided no note starts
  // with a word that reads as a criterion.
  std::vector<std::string> criteria;
  std::istringstream lines(derivation);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (finder::ReadCriterion(first).criterion) criteria.push_back(first);
  }
  return criteria;
}

// The design command ranks by margin, so its names are sorted before they are compared with the
// finder's. Duplicates are kept and would show.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Each row starts with an option and its value, and that value labels a failed status check below.
// The sign and the 15 are separate literals because the digits would extend the hex escape.
const std::vector<std::vector<std::string>> kApplications = {
    {"--gain", "100", "--bandwidth", "20k", "--swing", "10Vpp", "--supply",
     "\xC2\xB1"
     "15"},
    {"--gain", "10", "--bandwidth", "20k", "--swing", "3Vpp", "--supply", "5"},
    {"--noise-gain", "2", "--bandwidth", "100k", "--accuracy-in", "1m", "--source", "10k",
     "--temperature", "-40..85"},
    {"--gain", "-5", "--bandwidth", "50k", "--noise", "20", "--channels", "2", "--margin", "3"},
};

TEST(DesignSearch, FindsWhatTheFinderFindsWithThePrintedBounds) {
  for (const std::vector<std::string>& application : kApplications) {
    std::vector<std::string> args = {"design"};
    args.insert(args.end(), application.begin(), application.end());
    args.insert(args.end(), {"--format", "csv", "--columns", "name"});
    auto design = RunAnswerOn(DemoFolder(), args);
    // Status 1 is let through: an application that no device meets is a fair result, as long as
    // the finder agrees.
    ASSERT_NE(design.status, 2) << design.err;
    // With CSV on the output, the derivation is printed to the error stream.
    std::vector<std::string> criteria = PrintedCriteria(design.err);
    // Without any criteria the second run would be a search with no bounds, and the comparison
    // would say nothing about them.
    ASSERT_FALSE(criteria.empty()) << design.err;
    std::vector<std::string> find = {"find"};
    find.insert(find.end(), criteria.begin(), criteria.end());
    find.insert(find.end(), {"--format", "csv", "--columns", "name"});
    auto found = RunOn(DemoFolder(), find);
    EXPECT_EQ(design.status, found.status) << application[1];
    EXPECT_EQ(Sorted(NamesOfCsv(design.out)), Sorted(NamesOfCsv(found.out))) << design.err;
    // Two empty lists compare equal, so this makes sure that status 0 comes with at least one
    // name.
    EXPECT_FALSE(NamesOfCsv(found.out).empty() && design.status == 0);
  }
}

// The margin column of the CSV, in the order listed.
std::vector<double> Margins(const std::string& csv) {
  // Takes the second field, so the listing must have name as its only chosen column. In a row such
  // as X,5.75,gbw the commas are at 1 and 6, and the 4 characters from 2 are read. A row without a
  // number makes stod throw.
  std::vector<double> margins;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);  // name,margin,tightest
  while (std::getline(lines, line)) {
    size_t first = line.find(','), second = line.find(',', first + 1);
    margins.push_back(std::stod(line.substr(first + 1, second - first - 1)));
  }
  return margins;
}

TEST(DesignSearch, RanksByTheWorstMarginMostHeadroomFirst) {
  auto r = RunAnswerOn(DemoFolder(), {"design", "--gain", "10", "--bandwidth", "20k", "--swing",
                                      "3Vpp", "--format", "csv", "--columns", "name"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<double> margins = Margins(r.out);
  // An empty or one-row listing would count as sorted without showing any ranking.
  ASSERT_GT(margins.size(), 3u);
  // Ascending when read backwards means largest first, with equal margins allowed.
  EXPECT_TRUE(std::is_sorted(margins.rbegin(), margins.rend()));
  // A margin of 1 is a bound met exactly, so anything lower would be a device that fails.
  for (double m : margins) EXPECT_GE(m, 1);
}

TEST(DesignSearch, ExplainsOneDeviceBoundByBound) {
  // HVN7231CD: gbw 2.3 MHz, sr 4 V/us. gbw:0.4.. is met 5.75 times over;
  // sr:0.377.. 10.6 times.
  auto r = RunAnswerOn(DemoFolder(), {"design", "--gain", "10", "--bandwidth", "20k", "--swing",
                                      "3Vpp", "--explain", "HVN7231CD"});
  // The bounds are 10 x 20 kHz x 2 = 0.4 MHz, and 2 pi x 20 kHz x 1.5 V x 2 = 0.377 V/us.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("gbw:0.4..   2.3 MHz"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("meets, margin \xC3\x97"
                       "5.75"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("meets, margin \xC3\x97"
                       "10.6"),
            std::string::npos)
      << r.out;
  // The worst margin is the smallest one, 5.75 against 10.6.
  EXPECT_NE(r.out.find("worst margin \xC3\x97"
                       "5.75 on gbw"),
            std::string::npos)
      << r.out;
  // One it fails: 0.4 MHz against 22 MHz.
  r = RunAnswerOn(DemoFolder(),
                  {"design", "--gain", "-10", "--bandwidth", "1MHz", "--explain", "HVN2592CD"});
  // Gain -10 is a noise gain of 11, and 11 x 1 MHz x 2 = 22 MHz.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("fails: gbw 0.4 < 22 MHz"), std::string::npos) << r.out;
}

TEST(DesignSearch, NearMissesSayWhichBoundTheyFail) {
  // Without a swing the only bound is 100 x 100 kHz x 2 = 20 MHz, so each near miss fails on gbw.
  auto r = RunAnswerOn(DemoFolder(), {"design", "--gain", "100", "--bandwidth", "100k", "--near",
                                      "1", "--format", "table", "--limit", "3"});
  EXPECT_NE(r.out.find("Near misses, failing at most 1 bound:"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("gbw "), std::string::npos);
  EXPECT_NE(r.out.find(" < 20 MHz (\xC3\x97"), std::string::npos) << r.out;
}

TEST(DesignSearch, EveryFormatCarriesTheListingAndTheTableTheArithmetic) {
  std::vector<std::string> base = {"design", "--gain", "10", "--bandwidth", "20k", "--limit", "2"};
  // Each run adds its format to a copy, so base stays the same for the next.
  auto table = RunAnswerOn(DemoFolder(), [&] {
    auto a = base;
    a.insert(a.end(), {"--format", "table"});
    return a;
  }());
  EXPECT_NE(table.out.find("gbw:0.4..  GBW"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("margin  tightest"), std::string::npos) << table.out;
  auto json = RunAnswerOn(DemoFolder(), [&] {
    auto a = base;
    a.insert(a.end(), {"--format", "json"});
    return a;
  }());
  // One object of the same schema as tessavar find's.
  EXPECT_EQ(json.out.rfind("{\n  \"schema\": 1,\n  \"command\": \"design\",", 0), 0u) << json.out;
  EXPECT_NE(json.out.find("\"margin\": "), std::string::npos) << json.out;
  // The output has to remain a single JSON object, so the derivation goes to the error stream,
  // while the table carries it in the output.
  EXPECT_NE(json.err.find("gbw:0.4.."), std::string::npos) << json.err;
}

TEST(DesignSearch, UsageAndImpossibleApplications) {
  // Usage errors: no input at all, a swing that doesn't say peak or peak to peak, and an option of
  // the alternatives command.
  EXPECT_EQ(RunAnswerOn(DemoFolder(), {"design"}).status, 2);
  EXPECT_EQ(RunAnswerOn(DemoFolder(), {"design", "--swing", "10V"}).status, 2);
  EXPECT_EQ(RunAnswerOn(DemoFolder(), {"design", "--only", "vio"}).status, 2);
  auto r = RunAnswerOn(DemoFolder(), {"design", "--supply", "5", "--swing", "6Vpp"});
  // The inputs are well formed but 6 Vpp doesn't fit in 5 V, so this is status 1 and not 2.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no amplifier swings beyond its rails"), std::string::npos) << r.err;
  auto help = RunAnswerOn(DemoFolder(), {"design", "--help"});
  EXPECT_EQ(help.status, 0);
  for (std::string_view input : {"--bandwidth F", "--swing V", "(default 2)", "Hz", "\xCE\xA9"})
    EXPECT_NE(help.out.find(input), std::string::npos) << input;
}

}  // namespace
}  // namespace tessavar::answers
