// The store of the catalogue's texts: every text read back as it was kept.
#include "database/fact_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessavar::database {
namespace {

TEST(FactTexts, EveryTextReadsBackAcrossBlocksAndLongTexts) {
  FactTexts store;
  // Texts of many lengths, some crossing where a block of 64 KiB ends, one
  // longer than a block, and texts after it.
  std::vector<std::string> texts;
  for (int i = 0; i < 5000; ++i)
    texts.push_back(std::string(static_cast<size_t>(1 + i % 97), static_cast<char>('a' + i % 26)) +
                    std::to_string(i));
  texts.insert(texts.begin() + 2500, std::string(200000, 'L'));
  texts.push_back("\xAF\x80 code page 437");
  std::vector<TextSpan> spans;
  for (const std::string& t : texts) spans.push_back(store.Add(t));
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(store.Text(spans[i]), texts[i]) << i;
  EXPECT_FALSE(store.Full());
}

TEST(FactTexts, SharedTextsAreKeptOnceAndEmptyIsNumberZero) {
  FactTexts store;
  uint16_t maker = store.Shared("Maker");
  uint16_t other = store.Shared("Other");
  store.Add("Maker");
  EXPECT_EQ(store.Shared("Maker"), maker);
  EXPECT_NE(other, maker);
  EXPECT_EQ(store.SharedText(other), "Other");
  EXPECT_EQ(store.Shared(""), 0);
  EXPECT_EQ(store.SharedText(0), "");
  EXPECT_EQ(store.SharedText(999), "");  // no such number
  EXPECT_EQ(store.Add("").length, 0u);
  EXPECT_EQ(store.Text(TextSpan{}), "");
  // Sealed: what was kept still reads.
  store.Seal();
  EXPECT_EQ(store.SharedText(maker), "Maker");
}

TEST(FactTexts, AFullTableOfSharedTextsIsTold) {
  FactTexts store;
  for (int i = 1; i <= UINT16_MAX; ++i) ASSERT_EQ(store.Shared(std::to_string(i)), i);
  EXPECT_FALSE(store.Full());
  EXPECT_EQ(store.Shared("one more"), 0);
  EXPECT_TRUE(store.Full());
  EXPECT_EQ(store.SharedText(UINT16_MAX), std::to_string(UINT16_MAX));
}

}  // namespace
}  // namespace tessavar::database
