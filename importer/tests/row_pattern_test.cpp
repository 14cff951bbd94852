// The patterns of --where: what they match, and that patterns and cells
// that would exhaust std::regex's recursion are refused or matched safely.
#include "importer/row_pattern.h"

#include <gtest/gtest.h>

#include <string>

#include "importer/importer.h"

namespace tessavar::importer {
namespace {

std::optional<RowPattern> Compiled(const std::string& pattern) {
  std::string error;
  std::optional<RowPattern> p = RowPattern::Compile(pattern, error);
  EXPECT_TRUE(p) << pattern << ": " << error;
  return p;
}

TEST(RowPattern, MatchesAnywhereInTheCellAsASearchDoes) {
  struct Case {
    const char* pattern;
    const char* cell;
    bool matches;
  };
  const Case cases[] = {
      {"Texas", "Texas Instruments", true},
      {"Instr", "Texas Instruments", true},
      {"^Instr", "Texas Instruments", false},
      {"^Texas$", "Texas Instruments", false},
      {"ments$", "Texas Instruments", true},
      {"^$", "", true},
      {"", "anything", true},
      {"a|^Z", "bab", true},  // the alternation stays inside the pattern
      {"^b|c$", "abc", true},
      {"^b|x$", "abc", false},
      {"\\bInst", "Texas Instruments", true},
      {"\\bnst", "Texas Instruments", false},
      {"texas", "Texas", false},  // letter case counts
      {"OPA\\d{3}", "OPA277", true},
      {"OPA\\d{3}", "OPA27", false},
      {"(?=.*JFET)Dual", "Dual JFET", true},
      {"[)(]", "a(b", true},
      {"line.two", "line\ntwo", false},  // . is no line end, as in a search
      {"one[\\s\\S]two", "one\ntwo", true},
  };
  for (const Case& c : cases) {
    std::optional<RowPattern> p = Compiled(c.pattern);
    if (p) {
      EXPECT_EQ(p->Matches(c.cell), c.matches) << c.pattern << " in " << c.cell;
    }
  }
}

TEST(RowPattern, RefusesWhatItCannotCompileSafely) {
  struct Case {
    std::string pattern;
    std::string message;
  };
  const Case cases[] = {
      // Both crashed the importer (the stack of std::regex's compiler).
      {std::string(100000, 'a'), "the pattern has 100000 characters, more than the 1000"},
      {std::string(30000, '(') + "a" + std::string(30000, ')'), "the pattern has 60001 characters"},
      {std::string(101, '(') + "a" + std::string(101, ')'),
       "the pattern nests groups 101 deep, more than the 100 levels"},
      {"[", "not a regular expression"},
      {"(unclosed", "not a regular expression"},
      {"a)(b", "not a regular expression"},  // no group of its own around it
      {"a\\", "not a regular expression"},
      {"(a)\\1", "back-references such as \\1 are not taken"},
      {"(?:(?:a{1000}){1000}){1000}", "the pattern is too large"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(RowPattern::Compile(c.pattern, error)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // At the bounds they compile.
  EXPECT_TRUE(Compiled(std::string(kMaxPatternLength, 'a')));
  EXPECT_TRUE(
      Compiled(std::string(kMaxPatternNesting, '(') + "a" + std::string(kMaxPatternNesting, ')')));
  EXPECT_TRUE(Compiled("\\(\\(\\(" + std::string(kMaxPatternNesting, '(') + "a" +
                       std::string(kMaxPatternNesting, ')')));  // escaped ones do not nest
}

TEST(RowPattern, ALongCellIsMatchedWithoutExhaustingTheStack) {
  // A backtracking search recursed once a character here and crashed.
  const std::string cell(100000, 'a');
  std::optional<RowPattern> star = Compiled("(a|b)*c");
  ASSERT_TRUE(star);
  EXPECT_FALSE(star->Matches(cell));
  EXPECT_TRUE(star->Matches(cell + "c"));
  std::optional<RowPattern> whole = Compiled("^a+$");
  ASSERT_TRUE(whole);
  EXPECT_TRUE(whole->Matches(cell));
  // The same through the rows --where keeps as a file is read.
  ImportOptions o;
  o.where = {{"Manufacturer", "(a|b)*c"}};
  RowFilter keep = KeepRows(o);
  SourceTable t;
  std::string error;
  ASSERT_TRUE(ReadCsv("Manufacturer Part Number,Manufacturer\nP1," + cell + "\nP2," + cell + "c\n",
                      "long.csv", t, error, keep))
      << error;
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(t.rows[0].cells[0], "P2");
}

}  // namespace
}  // namespace tessavar::importer
