// Every criterion row, every choice it offers: the screens' search, the judge
// and the finder (by the row's name and by each alias, the choice typed as
// bounds or as its text) find the same devices. A new row is tested here
// without a line of its own.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "criteria/criterion_judge.h"
#include "finder/criterion_text.h"
#include "finder/tests/finder_run.h"
#include "platform/text/ascii_case.h"
#include "platform/text/cp437.h"
#include "selection/search.h"

namespace tessavar::finder {
namespace {

using criteria::CriterionRow;

std::string Figure(double v) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
  EXPECT_EQ(error, std::errc());
  return std::string(buffer, end);
}

// The choice as one types it: NAME=LOW..HIGH, or NAME=text for a text.
std::string Typed(std::string_view name, const CriterionRow& row,
                  const criteria::CriterionChoice& choice) {
  if (row.reads == criteria::CriterionReads::SupplyType)
    return std::string(name) + "=" + platform::LowercaseAscii(platform::Cp437ToUtf8(choice.text));
  return std::string(name) + "=" + Figure(choice.low) + ".." + Figure(choice.high);
}

std::vector<int> ScreenSearch(const CriterionRow& row, uint8_t slot) {
  database::Database db = testing::DemoDatabase();
  criteria::CriteriaSelection s{};
  s[row.id] = slot;
  selection::FindMatches(db, s);
  return {db.matchList.begin() + 1, db.matchList.begin() + 1 + db.matchCount};
}

TEST(CriterionRows, TheSearchTheJudgeAndTheFinderAgreeOnEveryChoice) {
  const database::Database& db = testing::DemoDatabase();
  for (const CriterionRow& row : criteria::Criteria()) {
    std::vector<std::string_view> names = {row.finderName};
    for (std::string_view alias : row.aliases)
      if (!alias.empty()) names.push_back(alias);
    for (uint8_t slot = 1; slot < row.choices.offered; ++slot) {
      const criteria::CriterionChoice& choice = row.choices.slots[slot];
      SCOPED_TRACE(std::string(row.finderName) + " slot " + std::to_string(slot));
      std::vector<int> judged;
      for (int d = 1; d <= db.DeviceCount(); ++d)
        if (criteria::MeetsCriterion(db, d, row.id, choice)) judged.push_back(d);
      EXPECT_EQ(ScreenSearch(row, slot), judged);
      // Every choice tells some devices from the others, or this tests little.
      EXPECT_FALSE(judged.empty());
      EXPECT_LT(judged.size(), static_cast<size_t>(db.DeviceCount()));
      for (std::string_view name : names) {
        std::string typed = Typed(name, row, choice);
        CriterionReading r = ReadCriterion(typed);
        ASSERT_TRUE(r.criterion) << typed << ": " << r.error;
        std::vector<int> found;
        for (int d = 1; d <= db.DeviceCount(); ++d)
          if (Meets(db, d, *r.criterion)) found.push_back(d);
        EXPECT_EQ(found, judged) << typed;
      }
    }
  }
}

}  // namespace
}  // namespace tessavar::finder
