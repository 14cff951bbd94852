#pragma once
// The verdicts of a block of 64 devices on one test of the rank scan, as a
// 64-bit mask in device order (bit i: the block's device i passes): a rank
// within a run low..low+span (one comparison of the rank less low, as
// unsigned), within either of two runs, or a byte of facts sharing a bit
// with a mask. Each reads 64 entries from where it is given. On x86-64
// (SSE2 always there) eight ranks are compared at a time and the verdicts
// packed by movemask; elsewhere (the browser's build) bytes of 0 or 1 are
// packed eight at a time by one multiplication. Both ways are kept
// callable, so that the tests hold each to the plain definition.
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessavar::criteria::block_verdicts {

inline constexpr int kBlockDevices = 64;

inline bool WithinRun(uint16_t rank, uint16_t low, uint16_t span) {
  return static_cast<uint16_t>(rank - low) <= span;
}

namespace portable {

// Eight verdicts from i: bytes of 0 or 1 in one word, their low bits
// gathered into the top byte by the multiplication (no two products meet).
template <class Verdict>
inline uint64_t Packed(Verdict verdict) {
  uint64_t mask = 0;
  for (int k = 0; k < kBlockDevices / 8; ++k) {
    alignas(8) uint8_t bytes[8];
    for (int j = 0; j < 8; ++j) bytes[j] = verdict(8 * k + j) ? 1 : 0;
    uint64_t eight;
    std::memcpy(&eight, bytes, sizeof eight);
    mask |= ((eight * 0x0102040810204080ULL) >> 56) << (8 * k);
  }
  return mask;
}

inline uint64_t OneRun(const uint16_t* ranks, uint16_t low, uint16_t span) {
  return Packed([&](int i) { return WithinRun(ranks[i], low, span); });
}

inline uint64_t TwoRuns(const uint16_t* ranks, uint16_t low0, uint16_t span0, uint16_t low1,
                        uint16_t span1) {
  return Packed(
      [&](int i) { return WithinRun(ranks[i], low0, span0) || WithinRun(ranks[i], low1, span1); });
}

inline uint64_t Facts(const uint8_t* facts, uint8_t mask) {
  return Packed([&](int i) { return (facts[i] & mask) != 0; });
}

}  // namespace portable

#if defined(__SSE2__)
namespace sse2 {

// The broadcast bounds of a run, both with the top bit flipped: the rank
// less the flipped low is the rank less low with its top bit flipped, so
// that a signed comparison with the flipped span orders it as unsigned.
struct Run {
  Run(uint16_t low, uint16_t span)
      : low(_mm_set1_epi16(static_cast<short>(low ^ 0x8000))),
        span(_mm_set1_epi16(static_cast<short>(span ^ 0x8000))) {}
  __m128i low, span;
};

// 0xFFFF in each lane whose rank lies outside the run: the rank less low
// (as unsigned) above span. Two instructions for eight ranks.
inline __m128i Outside(__m128i ranks, const Run& run) {
  return _mm_cmpgt_epi16(_mm_sub_epi16(ranks, run.low), run.span);
}

inline __m128i Load(const void* at) {
  return _mm_loadu_si128(static_cast<const __m128i*>(at));
}

// Sixteen lanes of 0 or 0xFFFF, two registers, to sixteen bits.
inline uint64_t Bits(__m128i first, __m128i second) {
  return static_cast<uint16_t>(_mm_movemask_epi8(_mm_packs_epi16(first, second)));
}

// The devices of the block that fail as failing(sixteen entries from e) says,
// sixteen at a time; the mask of those that pass. The loop over a block's
// four sixteens is unrolled: a block is a few dozen instructions, the
// loop's own count and branch a quarter of them.
template <class Entry, class Failing>
inline uint64_t Passing(const Entry* entries, Failing failing) {
  uint64_t failed = 0;
#pragma GCC unroll 4
  for (int k = 0; k < kBlockDevices / 16; ++k) failed |= failing(entries + 16 * k) << (16 * k);
  return ~failed;
}

inline uint64_t OneRun(const uint16_t* ranks, uint16_t low, uint16_t span) {
  const Run run(low, span);
  return Passing(ranks, [&](const uint16_t* r) {
    return Bits(Outside(Load(r), run), Outside(Load(r + 8), run));
  });
}

inline uint64_t TwoRuns(const uint16_t* ranks, uint16_t low0, uint16_t span0, uint16_t low1,
                        uint16_t span1) {
  const Run first(low0, span0), second(low1, span1);
  auto outside = [&](const uint16_t* r) {
    const __m128i v = Load(r);
    return _mm_and_si128(Outside(v, first), Outside(v, second));
  };
  return Passing(ranks, [&](const uint16_t* r) { return Bits(outside(r), outside(r + 8)); });
}

inline uint64_t Facts(const uint8_t* facts, uint8_t mask) {
  const __m128i m = _mm_set1_epi8(static_cast<char>(mask));
  return Passing(facts, [&](const uint8_t* f) {
    const __m128i none = _mm_cmpeq_epi8(_mm_and_si128(Load(f), m), _mm_setzero_si128());
    return uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(none))};
  });
}

}  // namespace sse2
namespace fastest = sse2;
#else
namespace fastest = portable;
#endif

// The way this target builds.
inline uint64_t OneRun(const uint16_t* ranks, uint16_t low, uint16_t span) {
  return fastest::OneRun(ranks, low, span);
}
inline uint64_t TwoRuns(const uint16_t* ranks, uint16_t low0, uint16_t span0, uint16_t low1,
                        uint16_t span1) {
  return fastest::TwoRuns(ranks, low0, span0, low1, span1);
}
inline uint64_t Facts(const uint8_t* facts, uint8_t mask) {
  return fastest::Facts(facts, mask);
}

}  // namespace tessavar::criteria::block_verdicts
