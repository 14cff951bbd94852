#include "importer/distinct_fit.h"

#include <gtest/gtest.h>

#include <set>

#include "database/decimal_text.h"

namespace tessavar::importer {
namespace {

std::set<DistinctKey> Distinct(const std::vector<DistinctKey>& keys) {
  std::set<DistinctKey> d;
  for (const auto& k : keys)
    if (!k.front().empty()) d.insert(k);
  return d;
}

TEST(DistinctFit, FewTextsStayAsTheyAre) {
  std::vector<DistinctKey> keys = {{"1"}, {"2"}, {""}, {"2"}};
  auto before = keys;
  DistinctFit fit = FitDistinct(keys, 2);
  EXPECT_EQ(fit.merged, 0);
  EXPECT_EQ(keys, before);
}

TEST(DistinctFit, TheClosestMergeIntoTheMoreFrequent) {
  // 1, 1.01 (twice), 5, 10, 100: the two nearest by ratio are 1 and 1.01.
  std::vector<DistinctKey> keys = {{"1"}, {"1.01"}, {"1.01"}, {"5"}, {"10"}, {"100"}, {""}};
  DistinctFit fit = FitDistinct(keys, 4);
  EXPECT_EQ(fit.merged, 1);
  EXPECT_EQ(fit.devicesChanged, 1);
  EXPECT_EQ(keys[0], DistinctKey{"1.01"});
  EXPECT_EQ(keys[6], DistinctKey{""});
  EXPECT_EQ(fit.largestFrom, "1");
  EXPECT_EQ(fit.largestTo, "1.01");
  EXPECT_NEAR(fit.largestChange, 0.01, 1e-12);
  // Ratio, not difference: 100 and 101 are closer than 1 and 1.5.
  std::vector<DistinctKey> ratio = {{"1"}, {"1.5"}, {"100"}, {"101"}, {"101"}};
  FitDistinct(ratio, 3);
  EXPECT_EQ(ratio[2], DistinctKey{"101"});
  EXPECT_EQ(ratio[0], DistinctKey{"1"});
}

TEST(DistinctFit, ThousandFiguresInto255) {
  std::vector<DistinctKey> keys;
  for (int i = 1; i <= 1000; ++i) keys.push_back({database::PlainDecimal(i * 0.37)});
  DistinctFit fit = FitDistinct(keys);
  EXPECT_EQ(Distinct(keys).size(), kDistinctTexts);
  EXPECT_EQ(fit.merged, 1000 - 255);
  // Every figure moved by at most the largest change reported, which is
  // small for figures this dense.
  EXPECT_LT(fit.largestChange, 0.5);
}

TEST(DistinctFit, PairsMergeAsOne) {
  std::vector<DistinctKey> keys;
  for (int i = 0; i < 300; ++i)
    keys.push_back({database::PlainDecimal(1 + i * 0.01), database::PlainDecimal(5 + i)});
  FitDistinct(keys);
  EXPECT_EQ(Distinct(keys).size(), kDistinctTexts);
  for (const auto& k : keys) EXPECT_EQ(k.size(), 2u);
}

TEST(DistinctFit, MergesOnlyTowardTheSafeSide) {
  // An offset (lower is better) of 1 merges into 1.01, never 1.01 into 1,
  // though 1 is the more frequent.
  std::vector<DistinctKey> offsets = {{"1"}, {"1"}, {"1.01"}, {"5"}, {"100"}};
  DistinctFit fit = FitDistinct(offsets, 3, {SafeSide::Away});
  EXPECT_EQ(fit.merged, 1);
  EXPECT_EQ(offsets[0], DistinctKey{"1.01"});
  EXPECT_EQ(offsets[2], DistinctKey{"1.01"});
  // A gain-bandwidth (higher is better): 1.01 into 1.
  std::vector<DistinctKey> bandwidths = {{"1"}, {"1.01"}, {"1.01"}, {"5"}, {"100"}};
  FitDistinct(bandwidths, 3, {SafeSide::Toward});
  EXPECT_EQ(bandwidths[1], DistinctKey{"1"});
  // Supply ranges: a range merges only into one no wider at either end;
  // 3..36 and 2.7..30 are wider at one end each and merge into neither.
  std::vector<DistinctKey> ranges = {{"3", "36"}, {"2.7", "30"}, {"3", "30"}, {"5", "5"}};
  DistinctFit r = FitDistinct(ranges, 3, {SafeSide::Up, SafeSide::Down});
  EXPECT_EQ(r.merged, 1);
  EXPECT_EQ(r.devicesCleared, 0);
  EXPECT_TRUE(ranges[0] == (DistinctKey{"3", "30"}) || ranges[1] == (DistinctKey{"3", "30"}));
  std::vector<DistinctKey> apart = {{"3", "36"}, {"2.7", "30"}};
  DistinctFit cleared = FitDistinct(apart, 1, {SafeSide::Up, SafeSide::Down});
  EXPECT_EQ(cleared.merged, 0);
  EXPECT_EQ(cleared.devicesCleared, 1);
  EXPECT_EQ(Distinct(apart).size(), 1u);
}

}  // namespace
}  // namespace tessavar::importer
