// Text criteria that find families and patterns, and "did you mean" for
// misspelt names of criteria and devices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finder/suggestion.h"
#include "finder/tests/finder_run.h"
#include "finder/text_compare.h"

namespace tessavar::finder {
namespace {

using testing::DemoFolder;
using testing::RunOn;

// Tests how typed words meet the texts of the database, and what the finder answers when they
// miss. TextMatches, EditDistance, Nearest and DidYouMean are first checked alone with small
// tables. Found then runs find on the demo folder to show the same matching through the command,
// and the last test checks exit status and message together for find, show and compare.
TEST(TextMatches, FamiliesByWholeWordsAndPatternsWithStars) {
  struct Case {
    std::string_view text, pattern;
    bool matches;
  };
  const Case cases[] = {
      {"JFET", "jfet", true},
      {"JFET ENHAN", "jfet", true},
      {"JFET ENHAN", "JFET  enhan", true},
      {"JFET ENHAN", "enhan", true},
      {"ADV TERVALO", "tervalo", true},
      {"TERVALO", "terval", false},  // a part of a word is no family
      {"BIPOLAR", "jfet", false},
      {"JFETX", "jfet", false},
      {"", "jfet", false},
      {"HVN7231CD", "hvn72*", true},
      {"HVN7231CD", "HVN72??CD", true},
      {"HVN7231CD", "HVN72?CD", false},
      {"HVN7231CD", "*31*", true},
      {"HVN7231CD", "*", true},
      {"HVN7231CD", "HVN7231", false},
      {"HVN7231CD", "*CDX", false},
      {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAB", "*A*A*A*A*A*A*A*A*AC", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextMatches(c.text, c.pattern), c.matches) << c.text << " / " << c.pattern;
}

TEST(Suggestions, AreTheNearestKnownWordsWithinAFewEdits) {
  EXPECT_EQ(EditDistance("gwb", "gbw"), 1u);  // two letters swapped
  EXPECT_EQ(EditDistance("GBW", "gbw"), 0u);
  EXPECT_EQ(EditDistance("vio", "iio"), 1u);
  EXPECT_EQ(EditDistance("", "abc"), 3u);
  EXPECT_EQ(EditDistance("HVN4182", "HVN4182CD"), 2u);
  const std::vector<std::string> names = {"gbw", "vio", "iio", "iib", "cmrr", "vn10khz"};
  // Equally near names all come back, in the order of the list: "xio" is one edit from "vio" and
  // "iio", but two from "iib", which is left out.
  const std::pair<std::string_view, std::vector<std::string>> cases[] = {
      {"gwb", {"gbw"}},        {"vi", {"vio"}}, {"cmr", {"cmrr"}},
      {"vn10kHz", {}},  // equal but for the letter case: nothing to suggest
      {"xio", {"vio", "iio"}}, {"zzz", {}},     {"vn1khz", {"vn10khz"}},
  };
  for (const auto& [typed, expected] : cases) EXPECT_EQ(Nearest(typed, names), expected) << typed;
  EXPECT_EQ(DidYouMean({"gbw"}), "; did you mean 'gbw'?");
  EXPECT_EQ(DidYouMean({"a", "b", "c"}), "; did you mean 'a', 'b' or 'c'?");
  // No names give an empty text, so a message can take the result on its end without a test.
  EXPECT_EQ(DidYouMean({}), "");
}

// Gives the names find prints for the criteria. These go last in the arguments, so a caller may
// pass options among them.
std::vector<std::string> Found(std::vector<std::string> criteria) {
  std::vector<std::string> args = {"find", "--columns", "name", "--format", "csv"};
  args.insert(args.end(), criteria.begin(), criteria.end());
  testing::FinderResult r = RunOn(DemoFolder(), args);
  std::vector<std::string> names;
  // Starts behind the header line. Empty output gives npos + 1, which wraps to 0, and the loop
  // does not run.
  for (size_t start = r.out.find('\n') + 1; start < r.out.size();) {
    size_t end = r.out.find("\r\n", start);
    names.push_back(r.out.substr(start, end - start));
    start = end + 2;
  }
  return names;
}

TEST(TextCriteria, FindFamiliesAndNamePatternsOnTheDemo) {
  std::vector<std::string> jfet = Found({"tech:jfet"});
  std::vector<std::string> plain = Found({"tech:jfet", "--columns", "tech"});
  size_t enhanced = Found({"tech:jfet enhan"}).size();
  EXPECT_GT(enhanced, 0u);
  EXPECT_GT(jfet.size(), enhanced);  // JFET and JFET ENHAN
  // For a single family word, "=" and ":" select the same devices in the same order.
  EXPECT_EQ(Found({"tech=JFET"}), jfet);
  std::vector<std::string> series = Found({"name:HVN72*"});
  ASSERT_FALSE(series.empty());
  for (const std::string& name : series) EXPECT_TRUE(name.starts_with("HVN72")) << name;
  EXPECT_EQ(Found({"name:hvn7231cd"}), std::vector<std::string>{"HVN7231CD"});
}

TEST(TextCriteria, SayWhatTheyMeantWhenNothingMatches) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string_view says;
  };
  // Status 2 stands for arguments that cannot be read, 1 for readable ones that find nothing. Some
  // expected texts stop before the question mark, which leaves room for further suggestions.
  const Case cases[] = {
      {{"find", "gwb:1M.."}, 2, "unknown criterion 'gwb'; did you mean 'gbw'?"},
      {{"find", "--choice", "vioo:1"}, 2, "did you mean 'vio'?"},
      {{"find", "--columns", "name,tehc"}, 2, "unknown column 'tehc'; did you mean 'tech'?"},
      {{"find", "--sort", "icx"}, 2, "did you mean"},
      {{"find", "tech:mosfet"},
       1,
       "'tech:mosfet' matches no device; the values of tech: "
       "AD TVALO CH, ADV TERVALO, BIPOLAR, JFET, JFET ENHAN"},
      {{"find", "name:HVN7231XD"}, 1, "matches no device; did you mean 'HVN7231CD'"},
      {{"show", "HVN7231XD"}, 1, "no device named 'HVN7231XD'; did you mean 'HVN7231CD'"},
      {{"compare", "HVN7231CD", "hvn7231"}, 1, "did you mean 'HVN7231CD'"},
  };
  for (const Case& c : cases) {
    testing::FinderResult r = RunOn(DemoFolder(), c.args);
    EXPECT_EQ(r.status, c.status) << ::testing::PrintToString(c.args);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace tessavar::finder
