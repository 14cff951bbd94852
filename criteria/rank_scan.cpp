#include "criteria/rank_scan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "criteria/narrow_matches.h"
#include "database/field_columns.h"
#include "database/parameters.h"

namespace tessavar::criteria {
namespace {

using database::kColumnBlock;
using database::PairEnd;
using database::RankColumn;

// The mask of a block's verdicts (bit i: device start + i): made as bytes
// of 0 or 1 in a loop the compiler vectorises, then eight bytes at a time
// packed into eight bits by one multiplication.
template <class Verdict>
inline uint64_t BlockMask(Verdict verdict) {
  alignas(8) uint8_t verdicts[kColumnBlock];
  for (int i = 0; i < kColumnBlock; ++i) verdicts[i] = verdict(i) ? 1 : 0;
  uint64_t passing = 0;
  for (int k = 0; k < kColumnBlock / 8; ++k) {
    uint64_t eight;
    std::memcpy(&eight, verdicts + 8 * k, sizeof eight);
    passing |= ((eight * 0x0102040810204080ULL) >> 56) << (8 * k);
  }
  return passing;
}

// One chosen criterion on the columns: its column's passing ranks as at
// most two runs low..low+span, or the supply facts a device must have one
// of.
class RankTest {
 public:
  // False where the column it reads is not made.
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
        column = columns.Ranks(db, database::Parameter(TestedParameter(criterion)).recordOffset);
        break;
    }
    if (!column) return false;
    ranks_ = column->ranks.data();
    SetRuns(*column,
            MagnitudeInterval(choice.low, choice.high, NotAvailableRuleOf(criterion)).KeyRuns());
    return true;
  }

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

  // Bit i: whether device start + i + 1 passes (the columns are padded to
  // whole blocks).
  uint64_t Block(size_t start) const {
    switch (form_) {
      case Form::None:
        break;
      case Form::OneRun: {
        const uint16_t* r = ranks_ + start;
        const uint16_t low = low_[0], span = span_[0];
        return BlockMask([&](int i) { return static_cast<uint16_t>(r[i] - low) <= span; });
      }
      case Form::TwoRuns: {
        const uint16_t* r = ranks_ + start;
        const uint16_t low0 = low_[0], span0 = span_[0], low1 = low_[1], span1 = span_[1];
        return BlockMask([&](int i) {
          return (static_cast<uint16_t>(r[i] - low0) <= span0) |
                 (static_cast<uint16_t>(r[i] - low1) <= span1);
        });
      }
      case Form::Facts: {
        const uint8_t* f = facts_ + start;
        const uint8_t mask = factMask_;
        return BlockMask([&](int i) { return (f[i] & mask) != 0; });
      }
    }
    return 0;
  }

 private:
  enum class Form : uint8_t { None, OneRun, TwoRuns, Facts };

  // The ranks of the column's keys in each run of keys; two runs that meet
  // are one.
  void SetRuns(const RankColumn& column, const std::array<MagnitudeInterval::KeyRun, 2>& keyRuns) {
    int runs = 0;
    for (const MagnitudeInterval::KeyRun& run : keyRuns) {
      if (run.first > run.last) continue;
      const auto first = std::lower_bound(column.keys.begin(), column.keys.end(), run.first);
      const auto end = std::upper_bound(first, column.keys.end(), run.last);
      if (first == end) continue;
      const auto low = static_cast<uint16_t>(first - column.keys.begin());
      const auto last = static_cast<uint16_t>(end - column.keys.begin() - 1);
      if (runs == 1 && low == low_[0] + span_[0] + 1) {
        span_[0] = static_cast<uint16_t>(last - low_[0]);
        continue;
      }
      low_[runs] = low;
      span_[runs] = static_cast<uint16_t>(last - low);
      ++runs;
    }
    form_ = runs == 0 ? Form::None : runs == 1 ? Form::OneRun : Form::TwoRuns;
  }

  Form form_ = Form::None;
  const uint16_t* ranks_ = nullptr;
  std::array<uint16_t, 2> low_{};
  std::array<uint16_t, 2> span_{};
  const uint8_t* facts_ = nullptr;
  uint8_t factMask_ = 0;
};

// On how many devices of the list the criteria are tried, to put them in
// order.
constexpr int kSampleDevices = 64;

// The tests of up to kCriterionCount criteria, the one the fewest of a
// sample of the list pass first (stable: equal counts keep the criteria's
// own order). False where a column is missing.
bool OrderedTests(const database::Database& db, std::span<const ChosenCriterion> chosen,
                  const int32_t* list, int count, SupplyRange range,
                  std::array<RankTest, kCriterionCount>& tests) {
  std::array<int, kCriterionCount> sampled{};
  // The sample spread evenly over the list: a database's neighbours are
  // often one family, alike in every figure.
  const int sample = std::min(count, kSampleDevices);
  for (size_t t = 0; t < chosen.size(); ++t) {
    if (!tests[t].Prepare(db, chosen[t].criterion, chosen[t].choice, range)) return false;
    for (int i = 0; i < sample; ++i)
      sampled[t] += tests[t].Passes(list[static_cast<int64_t>(i) * count / sample]) ? 1 : 0;
  }
  for (size_t t = 1; t < chosen.size(); ++t)
    for (size_t u = t; u > 0 && sampled[u - 1] > sampled[u]; --u) {
      std::swap(sampled[u - 1], sampled[u]);
      std::swap(tests[u - 1], tests[u]);
    }
  return true;
}

// Every device, a block at a time: the survivors written to list.
int ScanAll(std::span<const RankTest> tests, int devices, int32_t* list) {
  int count = 0;
  for (int start = 0; start < devices; start += kColumnBlock) {
    const int inBlock = std::min(kColumnBlock, devices - start);
    uint64_t alive = inBlock == kColumnBlock ? ~uint64_t{0} : (uint64_t{1} << inBlock) - 1;
    for (const RankTest& t : tests) {
      alive &= t.Block(static_cast<size_t>(start));
      if (alive == 0) break;
    }
    for (; alive != 0; alive &= alive - 1) list[count++] = start + std::countr_zero(alive) + 1;
  }
  return count;
}

// The list's devices that pass every test, in order; no branch depends on a
// device's verdict.
int NarrowList(std::span<const RankTest> tests, int32_t* list, int count) {
  for (const RankTest& t : tests) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
      const int32_t d = list[i];
      list[kept] = d;
      kept += t.Passes(d) ? 1 : 0;
    }
    count = kept;
  }
  return count;
}

}  // namespace

std::optional<int> NarrowByRanks(const database::Database& db,
                                 std::span<const ChosenCriterion> chosen, int32_t* list, int count,
                                 SupplyRange range) {
  if (!db.fieldColumns.Matches(db)) return std::nullopt;
  // Past the first kCriterionCount, every column is checked before the list
  // is touched.
  for (const ChosenCriterion& c : chosen.subspan(std::min<size_t>(chosen.size(), kCriterionCount)))
    if (RankTest t; !t.Prepare(db, c.criterion, c.choice, range)) return std::nullopt;
  // A list of ascending device numbers as long as the table is every device.
  bool every = count == db.DeviceCount() && count > 0 && list[0] == 1 && list[count - 1] == count;
  while (!chosen.empty() && count > 0) {
    std::array<RankTest, kCriterionCount> tests;
    const size_t n = std::min<size_t>(chosen.size(), kCriterionCount);
    if (!OrderedTests(db, chosen.first(n), list, count, range, tests)) return std::nullopt;
    const std::span<const RankTest> ordered(tests.data(), n);
    count = every ? ScanAll(ordered, count, list) : NarrowList(ordered, list, count);
    every = false;
    chosen = chosen.subspan(n);
  }
  return count;
}

}  // namespace tessavar::criteria
