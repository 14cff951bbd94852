// Each way of making a block's mask (the vector one where the target has it,
// the portable one everywhere) against the verdicts one device at a time.
#include "criteria/block_verdicts.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

namespace tessavar::criteria::block_verdicts {
namespace {

using Ranks = std::array<uint16_t, kBlockDevices>;
using FactBytes = std::array<uint8_t, kBlockDevices>;

// Builds the reference mask that each implementation is held to: bit i, counted from the lowest,
// is the verdict on entry i of the block. Verdicts that hold for entries 0 and 3 alone give
// 0b1001, which is 9.
template <class Verdict>
uint64_t OneByOne(Verdict verdict) {
  uint64_t mask = 0;
  // The bit is widened to 64 bits before the shift; shifting a 32-bit 1 by 32 or more would be
  // undefined, and the upper half of a block would be lost.
  for (int i = 0; i < kBlockDevices; ++i) mask |= uint64_t{verdict(i) ? 1u : 0u} << i;
  return mask;
}

// One implementation as a set of function pointers, so that the same test bodies run on each. A
// run is passed as its lowest rank and its span, not as its two ends.
struct Ways {
  const char* name;
  uint64_t (*oneRun)(const uint16_t*, uint16_t, uint16_t);
  uint64_t (*twoRuns)(const uint16_t*, uint16_t, uint16_t, uint16_t, uint16_t);
  uint64_t (*facts)(const uint8_t*, uint8_t);
};

// The unqualified names in the last entry are the ones other code calls, so whatever the header
// selects for this target is tested as well as the named variants.
const Ways kWays[] = {
    {"portable", portable::OneRun, portable::TwoRuns, portable::Facts},
#if defined(__SSE2__)
    {"sse2", sse2::OneRun, sse2::TwoRuns, sse2::Facts},
#endif
    {"this target's", OneRun, TwoRuns, Facts},
};

// Ranks at the ends of 16 bits and beside the runs' ends, where a signed or
// off-by-one comparison goes wrong, mixed with random ones.
Ranks SomeRanks(std::mt19937& random, uint16_t low, uint16_t span) {
  // The sums are made in int and cut back to 16 bits, so they wrap: a low of 0 gives 0xFFFF as the
  // rank before it, and low 0 with span 0xFFFF gives 0 as the rank after the end.
  const uint16_t edges[] = {0,
                            1,
                            0x7FFF,
                            0x8000,
                            0xFFFE,
                            0xFFFF,
                            low,
                            static_cast<uint16_t>(low - 1),
                            static_cast<uint16_t>(low + span),
                            static_cast<uint16_t>(low + span + 1)};
  Ranks ranks;
  for (uint16_t& r : ranks)
    r = random() % 2 ? edges[random() % std::size(edges)] : static_cast<uint16_t>(random());
  return ranks;
}

TEST(BlockVerdicts, RanksWithinRunsAsOneByOne) {
  std::mt19937 random(3);
  // Pairs of low and span. {0x7FFF, 1} ends at 0x8000 and {5, 0x8000} at 0x8005, so both cross the
  // point where a signed 16-bit reading turns negative; {0x8000, 0x7FFF} ends exactly at 0xFFFF.
  const std::array<std::array<uint16_t, 2>, 8> runs = {{{0, 0},
                                                        {0, 0xFFFF},
                                                        {0x7FFF, 1},
                                                        {0x8000, 0x7FFF},
                                                        {0xFFFF, 0},
                                                        {5, 0x8000},
                                                        {0x9000, 0x0100},
                                                        {1, 0xFFFE}}};
  for (const Ways& way : kWays) {
    for (int n = 0; n < 4000; ++n) {
      // The first eight rounds take the fixed runs in turn; later ones start anywhere with a span
      // below 3000.
      const auto [low0, span0] =
          n < 8 ? runs[n]
                : std::array<uint16_t, 2>{static_cast<uint16_t>(random()),
                                          static_cast<uint16_t>(random() % 3000)};
      // The second run may overlap the first or equal it, so a rank can lie in both and must still
      // set just its one bit.
      const auto [low1, span1] = runs[random() % runs.size()];
      const Ranks ranks = SomeRanks(random, low0, span0);
      EXPECT_EQ(way.oneRun(ranks.data(), low0, span0),
                OneByOne([&](int i) { return WithinRun(ranks[i], low0, span0); }))
          << way.name << " one run " << low0 << "+" << span0;
      EXPECT_EQ(way.twoRuns(ranks.data(), low0, span0, low1, span1), OneByOne([&](int i) {
                  return WithinRun(ranks[i], low0, span0) || WithinRun(ranks[i], low1, span1);
                }))
          << way.name << " two runs " << low0 << "+" << span0 << ", " << low1 << "+" << span1;
    }
  }
}

TEST(BlockVerdicts, FactsSharingABitWithTheMaskAsOneByOne) {
  std::mt19937 random(5);
  for (const Ways& way : kWays) {
    for (int n = 0; n < 2000; ++n) {
      FactBytes facts;
      // Zero bytes are made frequent because they share no bit with any mask, while a random byte
      // would be zero only once in 256.
      for (uint8_t& f : facts) f = static_cast<uint8_t>(random() % 4 == 0 ? 0 : random());
      // The first 256 rounds go through every mask once, including 0, which no byte can meet.
      const auto mask = static_cast<uint8_t>(n < 256 ? n : random());
      EXPECT_EQ(way.facts(facts.data(), mask),
                OneByOne([&](int i) { return (facts[i] & mask) != 0; }))
          << way.name << " mask " << int{mask};
    }
  }
}

// Verdicts from a column that lies at any alignment (a block starts at any
// multiple of 64 entries of a column, and the tests read unaligned too).
TEST(BlockVerdicts, ReadAtAnyAlignment) {
  // The spare entries leave room for the largest shift: 7 + 64 = 71 entries are reached, and both
  // arrays are longer than that.
  std::array<uint16_t, kBlockDevices + 8> ranks;
  std::array<uint8_t, kBlockDevices + 16> facts;
  for (size_t i = 0; i < ranks.size(); ++i) ranks[i] = static_cast<uint16_t>(i * 7 % 11);
  for (size_t i = 0; i < facts.size(); ++i) facts[i] = static_cast<uint8_t>(i % 3);
  for (const Ways& way : kWays) {
    for (size_t shift = 0; shift < 8; ++shift) {
      const uint16_t* r = ranks.data() + shift;
      const uint8_t* f = facts.data() + shift;
      EXPECT_EQ(way.oneRun(r, 3, 4), OneByOne([&](int i) { return WithinRun(r[i], 3, 4); }))
          << way.name << " shifted by " << shift;
      EXPECT_EQ(way.facts(f, 2), OneByOne([&](int i) { return (f[i] & 2) != 0; }))
          << way.name << " shifted by " << shift;
    }
  }
}

}  // namespace
}  // namespace tessavar::criteria::block_verdicts
