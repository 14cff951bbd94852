#pragma once
// Two models compared part by part: what the catalogue tests use to show
// that two ways of opening a file make the same model.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "database/database.h"

namespace tessavar::catalogue_file::testing {

// Every part of the model, a against b. The facts' texts are compared as
// texts: where a range's texts lie in the store is its own.
inline void ExpectSameModel(const database::Database& a, const database::Database& b) {
  ASSERT_EQ(a.DeviceCount(), b.DeviceCount());
  EXPECT_EQ(a.format, b.format);
  EXPECT_EQ(a.qWord, b.qWord);
  EXPECT_EQ(a.sectionCounts, b.sectionCounts);
  EXPECT_EQ(a.dictionaries, b.dictionaries);
  EXPECT_EQ(a.pairMaxima, b.pairMaxima);
  auto keys = [](const auto& numbers) {
    std::vector<std::vector<uint64_t>> out;
    for (const auto& section : numbers) {
      out.emplace_back();
      for (const database::ValueNumber& n : section) out.back().push_back(n.Key());
    }
    return out;
  };
  EXPECT_EQ(keys(a.numbers), keys(b.numbers));
  EXPECT_EQ(keys(a.pairMaximumNumbers), keys(b.pairMaximumNumbers));
  ASSERT_EQ(a.facts.size(), b.facts.size());
  for (int d = 1; d <= a.DeviceCount(); ++d) {
    SCOPED_TRACE("device " + std::to_string(d));
    const database::DeviceRecord &ra = a.Device(d), &rb = b.Device(d);
    EXPECT_EQ(ra.DeviceName(), rb.DeviceName());
    EXPECT_TRUE(ra.fields == rb.fields);
    const database::DeviceFacts &fa = a.facts[d - 1], &fb = b.facts[d - 1];
    database::DeviceFactsView va(fa, a.factTexts), vb(fb, b.factTexts);
    EXPECT_EQ(fa.maker, fb.maker);
    EXPECT_EQ(fa.package, fb.package);
    EXPECT_EQ(fa.technology, fb.technology);
    EXPECT_EQ(va.Maker(), vb.Maker());
    EXPECT_EQ(va.Package(), vb.Package());
    EXPECT_EQ(va.Technology(), vb.Technology());
    EXPECT_EQ(va.Datasheet(), vb.Datasheet());
    EXPECT_EQ(va.SourcePartNumber(), vb.SourcePartNumber());
    EXPECT_EQ(va.LongPartNumber(), vb.LongPartNumber());
    EXPECT_EQ(fa.amplifiers, fb.amplifiers);
    EXPECT_EQ(fa.railToRailInput, fb.railToRailInput);
    EXPECT_EQ(fa.railToRailOutput, fb.railToRailOutput);
    EXPECT_EQ(fa.compensated, fb.compensated);
    EXPECT_EQ(fa.noise1kHz.Key(), fb.noise1kHz.Key());
    if (::testing::Test::HasFailure()) return;  // one device's differences are enough
  }
}

}  // namespace tessavar::catalogue_file::testing
