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

TEST(FactTexts, SharedTextsAreKeptOnceAndEmptyIsTheEmptySpan) {
  FactTexts store;
  TextSpan maker = store.Shared("Maker");
  TextSpan other = store.Shared("Other");
  store.Add("Maker");
  EXPECT_EQ(store.Shared("Maker").offset, maker.offset);
  EXPECT_NE(other.offset, maker.offset);
  EXPECT_EQ(store.Text(store.Shared("Other")), "Other");
  for (TextSpan empty : {store.Add(""), store.Shared("")}) {
    EXPECT_EQ(empty.length, 0u);
    EXPECT_EQ(store.Text(empty), "");
  }
  EXPECT_EQ(store.Text(TextSpan{}), "");
  // Sealed: what was kept still reads; a text shared anew is kept again.
  store.Seal();
  EXPECT_EQ(store.Text(maker), "Maker");
  EXPECT_EQ(store.Text(store.Shared("Maker")), "Maker");
}

}  // namespace
}  // namespace tessavar::database
