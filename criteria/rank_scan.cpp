#include "criteria/rank_scan.h"

#include <algorithm>
#include <array>
#include <bit>

#include "criteria/block_verdicts.h"
#include "criteria/narrow_matches.h"
#include "database/field_columns.h"
#include "database/parameters.h"

namespace tessavar::criteria {
namespace {

using database::kColumnBlock;
using database::PairEnd;
using database::RankColumn;
using database::RankRuns;

static_assert(block_verdicts::kBlockDevices == kColumnBlock);

// Some blocks of devices and the mask of each one's survivors, and which
// blocks have any, ascending: a test reads its column over those blocks
// alone, a tight loop per test (the one the fewest devices pass first ends
// most blocks, so the others read few).
struct ScanChunk {
  static constexpr int kBlocks = 32;
  static constexpr int kDevices = kBlocks * kColumnBlock;

  size_t first = 0;                     // the first device's index
  std::array<uint64_t, kBlocks> alive;  // by block
  std::array<uint8_t, kBlocks> blocks;  // [0, live): blocks with survivors
  int live = 0;

  // Every device of first..first+devices alive (devices at most kDevices).
  void Start(size_t from, int devices) {
    first = from;
    live = (devices + kColumnBlock - 1) / kColumnBlock;
    for (int b = 0; b < live; ++b) {
      alive[b] = ~uint64_t{0};
      blocks[b] = static_cast<uint8_t>(b);
    }
    if (const int last = devices % kColumnBlock; last != 0)
      alive[live - 1] = (uint64_t{1} << last) - 1;
  }

  // The blocks with survivors and'ed with verdicts(start of block), those
  // left with none dropped; no branch depends on a verdict.
  template <class Verdicts>
  void Narrow(Verdicts verdicts) {
    int kept = 0;
    for (int i = 0; i < live; ++i) {
      const uint8_t b = blocks[i];
      const uint64_t mask = alive[b] & verdicts(first + size_t{b} * kColumnBlock);
      alive[b] = mask;
      blocks[kept] = b;
      kept += mask != 0 ? 1 : 0;
    }
    live = kept;
  }

  // The survivors' numbers written to list from count; the new count.
  int List(int32_t* list, int count) const {
    for (int i = 0; i < live; ++i) {
      const int base = static_cast<int>(first) + blocks[i] * kColumnBlock + 1;
      for (uint64_t mask = alive[blocks[i]]; mask != 0; mask &= mask - 1)
        list[count++] = base + std::countr_zero(mask);
    }
    return count;
  }
};

// The first of the keys (not empty, ascending) that is not below key, or
// their count: a binary search with no branch on the keys.
size_t LowerBound(const std::vector<uint64_t>& keys, uint64_t key) {
  const uint64_t* base = keys.data();
  size_t n = keys.size();
  while (n > 1) {
    const size_t half = n / 2;
    base = base[half - 1] < key ? base + half : base;
    n -= half;
  }
  return static_cast<size_t>(base - keys.data()) + (*base < key ? 1 : 0);
}

// The ranks of the column's keys in each run of keys (by binary search);
// two runs that meet are one.
RankRuns FoundRuns(const RankColumn& column,
                   const std::array<MagnitudeInterval::KeyRun, 2>& keyRuns) {
  RankRuns found;
  int runs = 0;
  for (const MagnitudeInterval::KeyRun& run : keyRuns) {
    if (run.first > run.last) continue;
    // Most columns have no key in the run of "999"s but no number's, the
    // last key: no search needed.
    const std::vector<uint64_t>& keys = column.keys;
    if (keys.back() < run.first ||
        (keys.back() > run.last && keys.size() >= 2 && keys[keys.size() - 2] < run.first))
      continue;
    // run.last is below the largest key there is (no number's). A run of
    // numbers open at either end needs no search there.
    const bool numbers = run.last < database::ValueNumber::kSignBit;
    const size_t first = run.first <= keys.front() ? 0 : LowerBound(keys, run.first);
    const size_t end = numbers && (column.numbers == 0 || run.last >= keys[column.numbers - 1])
                           ? column.numbers
                           : LowerBound(keys, run.last + 1);
    if (first >= end) continue;
    const auto low = static_cast<uint16_t>(first);
    const auto last = static_cast<uint16_t>(end - 1);
    if (runs == 1 && low == found.low[0] + found.span[0] + 1) {
      found.span[0] = static_cast<uint16_t>(last - found.low[0]);
      continue;
    }
    found.low[runs] = low;
    found.span[runs] = static_cast<uint16_t>(last - low);
    ++runs;
  }
  found.count = static_cast<uint8_t>(runs);
  for (int r = 0; r < runs; ++r)
    found.devices += column.below[found.low[r] + found.span[r] + 1] - column.below[found.low[r]];
  return found;
}

// The record offset of the figure each criterion of a value tests, found
// once: a search asks it for every criterion.
int ValueOffset(CriterionId criterion) {
  static const std::array<uint8_t, kCriterionCount> offsets = [] {
    std::array<uint8_t, kCriterionCount> found{};
    for (int c = 0; c < kCriterionCount; ++c)
      if (const auto id = static_cast<CriterionId>(c); RowOf(id).reads == CriterionReads::Value)
        found[c] = database::Parameter(TestedParameter(id)).recordOffset;
    return found;
  }();
  return offsets[criterion];
}

// One chosen criterion on the columns: its column's passing ranks as at
// most two runs low..low+span, or the supply facts a device must have one
// of.
class RankTest {
 public:
  // False where the column it reads is not made; the columns match db.
  bool Prepare(const database::Database& db, CriterionId criterion, const CriterionChoice& choice,
               SupplyRange range) {
    const auto& columns = db.fieldColumns;
    const bool catalogue = db.format == database::DatabaseFormat::Catalogue;
    const RankColumn* column = nullptr;
    switch (RowOf(criterion).reads) {
      case CriterionReads::SupplyType: {
        facts_ = columns.SupplyFacts(db);
        uint8_t mask = 0;
        if (catalogue) {
          // A device of the catalogue passes when it has the range.
          SupplyRange picked = SupplyRangeOfChoice(choice.text);
          mask = picked == SupplyRange::Single ? database::kHasSingleRange
                 : picked == SupplyRange::Dual ? database::kHasDualRange
                                               : 0;
        } else {
          mask = static_cast<uint8_t>(
              (SupplyMatches(SupplyKind::Single, choice.text) ? database::kSingleKind : 0) |
              (SupplyMatches(SupplyKind::Dual, choice.text) ? database::kDualKind : 0));
        }
        factMask_ = mask;
        form_ = mask == 0 ? Form::None : Form::Facts;
        passing_ = columns.DevicesWithSupplyFacts(mask);
        return facts_ != nullptr;
      }
      case CriterionReads::SupplyMinimum:
      case CriterionReads::SupplyMaximum: {
        const PairEnd end = RowOf(criterion).reads == CriterionReads::SupplyMinimum
                                ? PairEnd::Minimum
                                : PairEnd::Maximum;
        // The range the chosen supply type picks, whatever the device's kind.
        if (catalogue && range == SupplyRange::Single)
          column = columns.Ranks(
              db, database::Parameter(database::ParameterId::VccSingle).recordOffset, end);
        else if (catalogue && range == SupplyRange::Dual)
          column = columns.Ranks(db, end == PairEnd::Minimum ? database::kDualMinimumOffset
                                                             : database::kDualMaximumOffset);
        else
          column = columns.OwnKindSupply(db, end);
        break;
      }
      case CriterionReads::Value:
        column = columns.MatchingRanks(ValueOffset(criterion));
        break;
    }
    if (!column) return false;
    ranks_ = column->ranks.data();
    SetRuns(*column,
            MagnitudeInterval(choice.low, choice.high, NotAvailableRuleOf(criterion)).KeyRuns());
    return true;
  }

  // How many of the database's devices pass.
  uint32_t Passing() const { return passing_; }

  // Device d (from 1).
  bool Passes(int32_t d) const {
    switch (form_) {
      case Form::None:
        return false;
      case Form::OneRun:
        return static_cast<uint16_t>(ranks_[d - 1] - low_[0]) <= span_[0];
      case Form::TwoRuns:
        return static_cast<uint16_t>(ranks_[d - 1] - low_[0]) <= span_[0] ||
               static_cast<uint16_t>(ranks_[d - 1] - low_[1]) <= span_[1];
      case Form::Facts:
        return (facts_[d - 1] & factMask_) != 0;
    }
    return false;
  }

  // Narrows the chunk's blocks with survivors by this test.
  void Narrow(ScanChunk& chunk) const {
    switch (form_) {
      case Form::None:
        chunk.live = 0;
        break;
      case Form::OneRun:
        chunk.Narrow([r = ranks_, low = low_[0], span = span_[0]](size_t start) {
          return block_verdicts::OneRun(r + start, low, span);
        });
        break;
      case Form::TwoRuns:
        chunk.Narrow([r = ranks_, low = low_, span = span_](size_t start) {
          return block_verdicts::TwoRuns(r + start, low[0], span[0], low[1], span[1]);
        });
        break;
      case Form::Facts:
        chunk.Narrow([f = facts_, mask = factMask_](size_t start) {
          return block_verdicts::Facts(f + start, mask);
        });
        break;
    }
  }

 private:
  enum class Form : uint8_t { None, OneRun, TwoRuns, Facts };

  // The runs of ranks of the runs of keys, remembered in the column: a
  // choice asked again finds them with no search.
  void SetRuns(const RankColumn& column, const std::array<MagnitudeInterval::KeyRun, 2>& keyRuns) {
    const MagnitudeInterval::KeyRun& numbers = keyRuns[0];
    RankRuns runs;
    // An empty interval: both runs are empty (the second is the first's
    // "999"s).
    if (numbers.first <= numbers.last && column.remembered.empty()) {
      runs = FoundRuns(column, keyRuns);
    } else if (numbers.first <= numbers.last) {
      const bool both = keyRuns[1].first <= keyRuns[1].last;
      // The first key is a magnitude's, below the sign bit.
      const uint64_t first = numbers.first | (both ? database::ValueNumber::kSignBit : 0);
      constexpr uint64_t kSpread = 0x9E3779B97F4A7C15ULL;
      constexpr int kPlaceBits = std::countr_zero(RankColumn::kRemembered);
      RankColumn::Remembered& place =
          column.remembered[((first * kSpread) ^ numbers.last) * kSpread >> (64 - kPlaceBits)];
      if (place.first != first || place.last != numbers.last)
        place = {first, numbers.last, FoundRuns(column, keyRuns)};
      runs = place.runs;
    }
    low_ = runs.low;
    span_ = runs.span;
    passing_ = runs.devices;
    form_ = runs.count == 0 ? Form::None : runs.count == 1 ? Form::OneRun : Form::TwoRuns;
  }

  Form form_ = Form::None;
  const uint16_t* ranks_ = nullptr;
  std::array<uint16_t, 2> low_{};
  std::array<uint16_t, 2> span_{};
  const uint8_t* facts_ = nullptr;
  uint8_t factMask_ = 0;
  uint32_t passing_ = 0;
};

// The tests of up to kCriterionCount criteria, the one the fewest devices
// pass first (counted in the columns, over the whole database; stable:
// equal counts keep the criteria's own order). The order changes no result,
// only how soon a block runs out of devices. False where a column is
// missing.
bool OrderedTests(const database::Database& db, std::span<const ChosenCriterion> chosen,
                  SupplyRange range, std::array<RankTest, kCriterionCount>& tests,
                  std::array<const RankTest*, kCriterionCount>& ordered) {
  // Each test's count and place in one number below 2^31 (all distinct; a
  // count of more than 2^27 devices loses its low bits, which only makes
  // near counts equal); a test's place in the order is how many numbers
  // are below its own, counted for all sixteen places at once by each test
  // in turn (a loop the compiler vectorises, with no sum across lanes).
  // Stable and nothing allocated.
  const size_t n = chosen.size();
  static_assert(kCriterionCount <= 16);
  std::array<int32_t, kCriterionCount> placed;
  placed.fill(INT32_MAX);  // above every test's
  uint32_t most = 0;
  for (size_t t = 0; t < n; ++t) {
    if (!tests[t].Prepare(db, chosen[t].criterion, chosen[t].choice, range)) return false;
    most = std::max(most, tests[t].Passing());
  }
  const int drop = std::max(0, static_cast<int>(std::bit_width(most)) - 27);
  for (size_t t = 0; t < n; ++t)
    placed[t] = static_cast<int32_t>((tests[t].Passing() >> drop) << 4 | t);
  std::array<int32_t, kCriterionCount> below{};
  for (size_t u = 0; u < n; ++u)
#pragma GCC unroll 16
    for (size_t t = 0; t < kCriterionCount; ++t) below[t] += placed[u] < placed[t] ? 1 : 0;
  for (size_t t = 0; t < n; ++t) ordered[below[t]] = &tests[t];
  return true;
}

// Every device, a chunk at a time: the survivors written to list.
int ScanAll(std::span<const RankTest* const> tests, int devices, int32_t* list) {
  int count = 0;
  ScanChunk chunk;
  for (int start = 0; start < devices; start += ScanChunk::kDevices) {
    chunk.Start(static_cast<size_t>(start), std::min(ScanChunk::kDevices, devices - start));
    for (const RankTest* t : tests) {
      if (chunk.live == 0) break;
      t->Narrow(chunk);
    }
    count = chunk.List(list, count);
  }
  return count;
}

// The list's devices that pass every test, in order; no branch depends on a
// device's verdict.
int NarrowList(std::span<const RankTest* const> tests, int32_t* list, int count) {
  for (const RankTest* t : tests) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
      const int32_t d = list[i];
      list[kept] = d;
      kept += t->Passes(d) ? 1 : 0;
    }
    count = kept;
  }
  return count;
}

}  // namespace

namespace {

// As NarrowByRanks; every tells that the list is every device in order,
// which the first criteria then take a block at a time (an empty list is
// written whole where nothing is chosen).
std::optional<int> Narrow(const database::Database& db, std::span<const ChosenCriterion> chosen,
                          int32_t* list, int count, SupplyRange range, bool every) {
  if (!db.fieldColumns.Matches(db)) return std::nullopt;
  // Past the first kCriterionCount, every column is checked before the list
  // is touched.
  for (const ChosenCriterion& c : chosen.subspan(std::min<size_t>(chosen.size(), kCriterionCount)))
    if (RankTest t; !t.Prepare(db, c.criterion, c.choice, range)) return std::nullopt;
  if (every && chosen.empty()) {
    for (int d = 1; d <= count; ++d) list[d - 1] = d;
    return count;
  }
  while (!chosen.empty() && count > 0) {
    std::array<RankTest, kCriterionCount> tests;
    const size_t n = std::min<size_t>(chosen.size(), kCriterionCount);
    std::array<const RankTest*, kCriterionCount> ordered;
    if (!OrderedTests(db, chosen.first(n), range, tests, ordered)) return std::nullopt;
    const std::span<const RankTest* const> first(ordered.data(), n);
    count = every ? ScanAll(first, count, list) : NarrowList(first, list, count);
    every = false;
    chosen = chosen.subspan(n);
  }
  return count;
}

}  // namespace

std::optional<int> NarrowByRanks(const database::Database& db,
                                 std::span<const ChosenCriterion> chosen, int32_t* list, int count,
                                 SupplyRange range) {
  // A list of ascending device numbers as long as the table is every device.
  const bool every =
      count == db.DeviceCount() && count > 0 && list[0] == 1 && list[count - 1] == count;
  return Narrow(db, chosen, list, count, range, every);
}

std::optional<int> ScanEveryDevice(const database::Database& db,
                                   std::span<const ChosenCriterion> chosen, int32_t* list,
                                   SupplyRange range) {
  return Narrow(db, chosen, list, db.DeviceCount(), range, true);
}

}  // namespace tessavar::criteria
