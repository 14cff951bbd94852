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

// 0xFFFF in each lane whose rank lies within low..low+span: the rank less
// low, less span with saturation, is 0 exactly there.
inline __m128i Within(__m128i ranks, __m128i low, __m128i span) {
  return _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(ranks, low), span), _mm_setzero_si128());
}

inline __m128i Load(const void* at) {
  return _mm_loadu_si128(static_cast<const __m128i*>(at));
}

// Sixteen lanes of 0 or 0xFFFF, two registers, to sixteen bits. The loops
// over a block's four sixteens are unrolled: a block is a few dozen
// instructions, the loop's own count and branch a quarter of them.
inline uint64_t Bits(__m128i first, __m128i second) {
  return static_cast<uint16_t>(_mm_movemask_epi8(_mm_packs_epi16(first, second)));
}

inline uint64_t OneRun(const uint16_t* ranks, uint16_t low, uint16_t span) {
  const __m128i l = _mm_set1_epi16(static_cast<short>(low));
  const __m128i s = _mm_set1_epi16(static_cast<short>(span));
  uint64_t mask = 0;
#pragma GCC unroll 4
  for (int k = 0; k < kBlockDevices / 16; ++k) {
    const uint16_t* r = ranks + 16 * k;
    mask |= Bits(Within(Load(r), l, s), Within(Load(r + 8), l, s)) << (16 * k);
  }
  return mask;
}

inline uint64_t TwoRuns(const uint16_t* ranks, uint16_t low0, uint16_t span0, uint16_t low1,
                        uint16_t span1) {
  const __m128i l0 = _mm_set1_epi16(static_cast<short>(low0));
  const __m128i s0 = _mm_set1_epi16(static_cast<short>(span0));
  const __m128i l1 = _mm_set1_epi16(static_cast<short>(low1));
  const __m128i s1 = _mm_set1_epi16(static_cast<short>(span1));
  auto within = [&](const uint16_t* r) {
    const __m128i v = Load(r);
    return _mm_or_si128(Within(v, l0, s0), Within(v, l1, s1));
  };
  uint64_t mask = 0;
#pragma GCC unroll 4
  for (int k = 0; k < kBlockDevices / 16; ++k) {
    const uint16_t* r = ranks + 16 * k;
    mask |= Bits(within(r), within(r + 8)) << (16 * k);
  }
  return mask;
}

inline uint64_t Facts(const uint8_t* facts, uint8_t mask) {
  const __m128i m = _mm_set1_epi8(static_cast<char>(mask));
  uint64_t failing = 0;
#pragma GCC unroll 4
  for (int k = 0; k < kBlockDevices / 16; ++k) {
    const __m128i none =
        _mm_cmpeq_epi8(_mm_and_si128(Load(facts + 16 * k), m), _mm_setzero_si128());
    failing |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(none))) << (16 * k);
  }
  return ~failing;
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
