// Criteria from a file or standard input: what a line holds, and the same
// answer as the criteria typed.
#include "finder/criteria_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "finder/tests/finder_run.h"

namespace tessavar::finder {
namespace {

using Words = std::vector<std::string>;

// Each row pairs a text with the words it must give, in line order. In the fourth row the comment
// line and the empty line give nothing, the blanks and carriage returns around the criteria go,
// and two words remain.
TEST(CriteriaFiles, HoldOneCriterionALineWithComments) {
  const std::pair<std::string_view, Words> cases[] = {
      {"", {}},
      {"vio:..500u\n", {"vio:..500u"}},
      {"vio:..500u", {"vio:..500u"}},  // no line end at the end
      {"# our sheet\n\n  vio:..500u  \r\ngbw:1M.. # the loop\r\n", {"vio:..500u", "gbw:1M.."}},
      {"\t#\n#vio:..1\n   \n", {}},
      {"vio:..0.5 mV\n", {"vio:..0.5 mV"}},  // blanks inside stay
      {"--choice\n", {"--choice"}},          // a line is a criterion, never an option
  };
  for (const auto& [text, words] : cases)
    EXPECT_EQ(CriteriaOfText(text), words) << ::testing::PrintToString(std::string(text));
}

std::filesystem::path WriteSheet(const std::string& text) {
  // The process id keeps test programs that run at the same time apart. A second call in one
  // process gives the same path, so a test must be done with one sheet before it writes the next.
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("criteria-" + std::to_string(::getpid()) + ".txt");
  // Binary keeps the line ends as given. The unnamed stream closes at the end of this statement,
  // so the sheet is complete before its path is handed out.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(CriteriaFiles, FindWhatTheTypedCriteriaFind) {
  std::string db = testing::DemoFolder().string();
  // "amps:2" stays on the command line in all three runs, so the sheet must combine with typed
  // criteria, not replace them.
  Words direct = {"find", "--db", db, "vio:..500u", "gbw:1M..", "amps:2", "--columns", "name"};
  testing::FinderResult expected = testing::Run(direct);
  // Status 0 means that devices were found, so the equal outputs below are not equal for being
  // empty.
  ASSERT_EQ(expected.status, 0) << expected.err;
  std::string sheet = "# requirements\nvio:..500u\ngbw:1M..  # loop gain\n";
  std::filesystem::path path = WriteSheet(sheet);
  testing::FinderResult fromFile =
      testing::Run({"find", "--db", db, "@" + path.string(), "amps:2", "--columns", "name"});
  EXPECT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_EQ(fromFile.out, expected.out);
  testing::FinderResult fromInput =
      testing::RunWithInput({"find", "--db", db, "-", "amps:2", "--columns", "name"}, sheet);
  EXPECT_EQ(fromInput.status, 0) << fromInput.err;
  EXPECT_EQ(fromInput.out, expected.out);
  std::filesystem::remove(path);
}

TEST(CriteriaFiles, ThatCannotBeReadOrHoldABadCriterionAreUsageErrors) {
  std::string db = testing::DemoFolder().string();
  testing::FinderResult missing = testing::Run({"find", "--db", db, "@/no/such/sheet"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read the criteria file '/no/such/sheet'"), std::string::npos)
      << missing.err;
  EXPECT_EQ(testing::Run({"find", "--db", db, "@"}).status, 2);
  // Run hands the finder no input stream at all.
  EXPECT_EQ(testing::Run({"find", "--db", db, "-"}).status, 2);  // no input
  // The input holds a good criterion; naming it twice is the error.
  EXPECT_EQ(testing::RunWithInput({"find", "--db", db, "-", "-"}, "vio:..5\n").status, 2);
  // The first line is good, so one bad line further down must be enough to refuse the whole sheet.
  std::filesystem::path path = WriteSheet("vio:..500u\nfoo:..3\n");
  testing::FinderResult bad = testing::Run({"find", "--db", db, "@" + path.string()});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("unknown criterion 'foo'"), std::string::npos) << bad.err;
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace tessavar::finder
