#include "bench/rank_filter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "criteria/block_verdicts.h"
#include "criteria/criterion_judge.h"

namespace tessavar::bench {
namespace {

constexpr int kBlock = criteria::block_verdicts::kBlockDevices;
// A rank no value has: the column's padding beyond the last device.
constexpr uint16_t kPadding = 0xFFFF;

}  // namespace

RankFilter::RankFilter(const database::Database& db, const criteria::CriteriaSelection& selection) {
  devices_ = db.DeviceCount();
  size_t padded = static_cast<size_t>((devices_ + kBlock - 1) / kBlock * kBlock);
  for (int c = 0; c < criteria::kCriterionCount; ++c) {
    if (selection[c] == 0) continue;
    auto criterion = static_cast<criteria::CriterionId>(c);
    const criteria::CriterionChoice& choice = criteria::Choice(criterion, selection[c]);
    // Each device's verdict comes from the judge; a value's rank from its
    // key, and the passing keys of one criterion are one run of ranks (the
    // supply kinds: one kind).
    std::vector<uint64_t> keys(static_cast<size_t>(devices_));
    std::vector<bool> passes(keys.size());
    // Where "999" is the number 999 it ranks as 999 does.
    bool is999Number =
        criteria::NotAvailableRuleOf(criterion) == criteria::NotAvailableRule::IsNumber;
    uint64_t mask = is999Number ? ~database::ValueNumber::kSignBit : ~uint64_t{0};
    // The supply type chosen picks the range of the supply voltages; on a
    // catalogue a device's ranges, not one kind, meet the type, so there its
    // key is its verdict.
    const criteria::SupplyRange range =
        criteria::SupplyRangeOfChoice(criteria::ChosenText(selection, criteria::CritSupply));
    const bool catalogue = db.format == database::DatabaseFormat::Catalogue;
    for (int d = 1; d <= devices_; ++d) {
      bool supply = criteria::RowOf(criterion).reads == criteria::CriterionReads::SupplyType;
      passes[d - 1] = criteria::MeetsCriterion(db, d, criterion, choice, range);
      keys[d - 1] = !supply     ? criteria::CriterionNumber(db, d, criterion, range).Key() & mask
                    : catalogue ? uint64_t{passes[d - 1] ? 0u : 1u}
                                : static_cast<uint64_t>(criteria::SupplyKindOf(db, d));
    }
    std::vector<uint64_t> distinct = keys;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    Test t;
    t.ranks.assign(padded, kPadding);
    int first = -1, last = -1;
    for (int d = 0; d < devices_; ++d) {
      auto rank = static_cast<int>(std::lower_bound(distinct.begin(), distinct.end(), keys[d]) -
                                   distinct.begin());
      t.ranks[d] = static_cast<uint16_t>(rank);
      if (!passes[d]) continue;
      ++t.passing;
      first = first < 0 ? rank : std::min(first, rank);
      last = std::max(last, rank);
    }
    if (first >= 0) {
      t.low = static_cast<uint16_t>(first);
      t.span = static_cast<uint16_t>(last - first);
    } else {
      // No rank passes: an interval beyond every rank a device has.
      t.low = static_cast<uint16_t>(distinct.size());
    }
    tests_.push_back(std::move(t));
  }
  std::stable_sort(tests_.begin(), tests_.end(),
                   [](const Test& a, const Test& b) { return a.passing < b.passing; });
}

template <class Verdicts>
void RankFilter::Scan(database::Database& db, Verdicts verdicts) const {
  int32_t* list = db.matchList.data() + 1;
  int count = 0;
  for (int start = 0; start < devices_; start += kBlock) {
    int inBlock = std::min(kBlock, devices_ - start);
    uint64_t alive = inBlock == kBlock ? ~uint64_t{0} : (uint64_t{1} << inBlock) - 1;
    for (const Test& t : tests_) {
      alive &= verdicts(t, start);
      if (alive == 0) break;
    }
    for (; alive != 0; alive &= alive - 1) list[count++] = start + std::countr_zero(alive) + 1;
  }
  db.matchCount = count;
}

void RankFilter::Run(database::Database& db) const {
  Scan(db, [](const Test& t, int start) {
    const uint16_t* ranks = t.ranks.data() + start;
    const uint16_t low = t.low, span = t.span;
    // The verdicts as bytes (a loop the compiler vectorises), then eight
    // bytes of 0 or 1 at a time packed into eight bits by one
    // multiplication.
    alignas(8) uint8_t verdicts[kBlock];
    for (int i = 0; i < kBlock; ++i)
      verdicts[i] = static_cast<uint16_t>(ranks[i] - low) <= span ? 1 : 0;
    uint64_t passing = 0;
    for (int k = 0; k < kBlock / 8; ++k) {
      uint64_t eight;
      std::memcpy(&eight, verdicts + 8 * k, sizeof eight);
      passing |= ((eight * 0x0102040810204080ULL) >> 56) << (8 * k);
    }
    return passing;
  });
}

void RankFilter::RunWithVectors(database::Database& db) const {
  Scan(db, [](const Test& t, int start) {
    return criteria::block_verdicts::OneRun(t.ranks.data() + start, t.low, t.span);
  });
}

}  // namespace tessavar::bench
