#include "finder/fields.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/text/ascii_case.h"

namespace tessavar::finder {
namespace {

TEST(Fields, EveryCriterionRowIsTheFieldOfItsCriterion) {
  for (const criteria::CriterionRow& row : criteria::Criteria()) {
    const Field& f = FieldOf(row.id);
    EXPECT_EQ(f.name, row.finderName);
    ASSERT_TRUE(f.criterion.has_value()) << row.finderName;
    EXPECT_EQ(*f.criterion, row.id);
    EXPECT_EQ(f.parameter, row.parameter) << row.finderName;
    EXPECT_EQ(FindField(row.finderName), &f);
    for (std::string_view alias : row.aliases) {
      if (!alias.empty()) {
        EXPECT_EQ(FindField(alias), &f) << alias;
      }
    }
  }
  EXPECT_EQ(FindField("IB"), &FieldOf(criteria::CritIib));  // letter case ignored
}

// A short name may shadow the catalogue column of its own parameter
// ("alphavio", "AlphaVio"), but an alias that is another field's name would
// never be reached.
TEST(Fields, AliasesAndShortNamesAreAllDifferent) {
  std::set<std::string> names;
  for (const Field& f : Fields()) names.insert(platform::LowercaseAscii(f.name));
  std::set<std::string> shortNames;
  for (const criteria::CriterionRow& row : criteria::Criteria()) {
    EXPECT_TRUE(shortNames.insert(platform::LowercaseAscii(row.finderName)).second)
        << row.finderName;
    for (std::string_view alias : row.aliases) {
      if (alias.empty()) continue;
      EXPECT_TRUE(names.insert(platform::LowercaseAscii(alias)).second) << alias;
    }
  }
}

// The README's table of the finder's names has a line for every criterion.
TEST(Fields, TheReadmeListsEveryCriterion) {
  std::ifstream in(std::string(TESSAVAR_SOURCE_DIR) + "/README.md");
  std::string readme{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(readme.empty());
  for (const criteria::CriterionRow& row : criteria::Criteria())
    EXPECT_NE(readme.find("| `" + std::string(row.finderName) + "` | "), std::string::npos)
        << row.finderName;
}

}  // namespace
}  // namespace tessavar::finder
