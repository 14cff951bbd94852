#include "database/field_columns.h"

#include <algorithm>
#include <initializer_list>

#include "database/database.h"
#include "database/parameters.h"
#include "database/supply_kind.h"

namespace tessavar::database {
namespace {

// The dictionary figures' offsets and the supply ranges'.
std::array<bool, kRecordSize> ScannedOffsets() {
  std::array<bool, kRecordSize> scanned{};
  for (int offset : {int{Parameter(ParameterId::VccSingle).recordOffset}, kDualMinimumOffset,
                     kDualMaximumOffset})
    scanned[offset] = true;
  for (const ParameterInfo& p : ParameterCatalogue())
    if (p.source == ValueSource::Dictionary) scanned[p.recordOffset] = true;
  return scanned;
}

size_t Padded(size_t devices) {
  return (devices + kColumnBlock - 1) / kColumnBlock * kColumnBlock;
}

// The distinct keys of some dictionaries' numbers and of no number, in
// order; false where they are more than 16 bits rank.
bool DistinctKeys(std::initializer_list<const DictionaryNumbers*> numbers, RankColumn& column) {
  std::vector<uint64_t>& keys = column.keys;
  keys.assign(1, ValueNumber().Key());
  for (const DictionaryNumbers* n : numbers)
    for (ValueNumber v : *n) keys.push_back(v.Key());
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  keys.shrink_to_fit();
  column.numbers = static_cast<size_t>(
      std::lower_bound(keys.begin(), keys.end(), ValueNumber::kSignBit) - keys.begin());
  return keys.size() <= size_t{UINT16_MAX} + 1;
}

// The rank of each entry of a dictionary's numbers among keys, and one
// more for a field beyond the dictionary: no number.
std::vector<uint16_t> EntryRanks(const DictionaryNumbers& numbers,
                                 const std::vector<uint64_t>& keys) {
  std::vector<uint16_t> ranks(numbers.size() + 1);
  auto rankOf = [&](uint64_t key) {
    return static_cast<uint16_t>(std::lower_bound(keys.begin(), keys.end(), key) - keys.begin());
  };
  for (size_t e = 0; e < numbers.size(); ++e) ranks[e] = rankOf(numbers[e].Key());
  ranks.back() = rankOf(ValueNumber().Key());
  return ranks;
}

// The rank of a field: its entry's, or no number's beyond the dictionary.
uint16_t RankOfField(const std::vector<uint16_t>& entryRanks, RecordField field) {
  return entryRanks[std::min<size_t>(field, entryRanks.size() - 1)];
}

}  // namespace

bool IsScannedOffset(int offset) {
  static const std::array<bool, kRecordSize> scanned = ScannedOffsets();
  return offset >= 0 && offset < kRecordSize && scanned[offset];
}

bool FieldColumns::Matches(const Database& db) const {
  return devices_ == db.DeviceCount();
}

const RankColumn* FieldColumns::Ranks(const Database& db, int offset, PairEnd end) const {
  // An offset not scanned has no keys.
  if (!Matches(db) || offset < 0 || offset >= kRecordSize) return nullptr;
  return MatchingRanks(offset, end);
}

const RankColumn* FieldColumns::OwnKindSupply(const Database& db, PairEnd end) const {
  return Matches(db) ? &ownKind_[static_cast<int>(end)] : nullptr;
}

const uint8_t* FieldColumns::SupplyFacts(const Database& db) const {
  return Matches(db) ? supply_.data() : nullptr;
}

void FieldColumns::Build(const Database& db) {
  Clear();
  const size_t devices = db.deviceTable.size();
  const ParameterInfo& single = Parameter(ParameterId::VccSingle);
  const int singleOffset = single.recordOffset;
  // A column to fill: the field it ranks and each entry's rank.
  struct Filling {
    int offset;
    RankColumn* column;
    std::vector<uint16_t> entryRanks;
  };
  std::vector<Filling> filling;
  bool made = true;
  auto plan = [&](int offset, PairEnd end, const DictionaryNumbers& numbers) {
    RankColumn& column = byOffset_[offset][static_cast<int>(end)];
    made = made && DistinctKeys({&numbers}, column);
    if (made) filling.push_back({offset, &column, EntryRanks(numbers, column.keys)});
  };
  for (const ParameterInfo& p : ParameterCatalogue())
    if (p.source == ValueSource::Dictionary)
      plan(p.recordOffset, PairEnd::Minimum, db.numbers[p.section]);
  // The single range's two ends share its field; the dual's have one each.
  const std::array<const DictionaryNumbers*, 2> singleNumbers = {
      &db.numbers[single.section], &db.MaximumNumbersOf(single.section)};
  const std::array<const DictionaryNumbers*, 2> dualNumbers = {&db.numbers[kDualMinimumSection],
                                                               &db.numbers[kDualMaximumSection]};
  const std::array<int, 2> dualOffsets = {kDualMinimumOffset, kDualMaximumOffset};
  for (PairEnd end : {PairEnd::Minimum, PairEnd::Maximum}) {
    plan(singleOffset, end, *singleNumbers[static_cast<int>(end)]);
    plan(dualOffsets[static_cast<int>(end)], PairEnd::Minimum, *dualNumbers[static_cast<int>(end)]);
  }
  // The own kind's supply range: the single and the dual numbers ranked
  // together, each device's from its kind's field.
  struct OwnKind {
    std::vector<uint16_t> single, dual;
    uint16_t none = 0;
  };
  std::array<OwnKind, 2> own;
  for (int end = 0; end < 2 && made; ++end) {
    made = DistinctKeys({singleNumbers[end], dualNumbers[end]}, ownKind_[end]);
    if (!made) break;
    own[end].single = EntryRanks(*singleNumbers[end], ownKind_[end].keys);
    own[end].dual = EntryRanks(*dualNumbers[end], ownKind_[end].keys);
    own[end].none = own[end].single.back();
  }
  if (!made) {
    Clear();
    return;
  }
  for (Filling& f : filling) f.column->ranks.assign(Padded(devices), 0);
  for (RankColumn& column : ownKind_) column.ranks.assign(Padded(devices), 0);
  supply_.assign(Padded(devices), 0);
  // The columns to fill as plain pointers, and each process byte's kind, so
  // that the loop over the devices reads nothing else.
  struct Fill {
    const uint16_t* entryRanks;
    uint32_t beyond;  // the entry that stands for a field beyond the dictionary
    uint16_t* ranks;
    int offset;
  };
  std::vector<Fill> fills;
  for (Filling& f : filling)
    fills.push_back({f.entryRanks.data(), static_cast<uint32_t>(f.entryRanks.size() - 1),
                     f.column->ranks.data(), f.offset});
  std::array<SupplyKind, 256> kinds;
  for (int b = 0; b < 256; ++b) kinds[b] = SupplyKindOfByte(static_cast<uint8_t>(b));
  // Each record read once, from the first device to the last.
  for (size_t d = 0; d < devices; ++d) {
    const auto& fields = db.deviceTable[d].fields;
    for (const Fill& f : fills)
      f.ranks[d] = f.entryRanks[std::min<uint32_t>(fields[f.offset], f.beyond)];
    const SupplyKind kind = kinds[static_cast<uint8_t>(fields[kProcessByteOffset])];
    for (int end = 0; end < 2; ++end)
      ownKind_[end].ranks[d] =
          kind == SupplyKind::Single ? RankOfField(own[end].single, fields[singleOffset])
          : kind == SupplyKind::Dual ? RankOfField(own[end].dual, fields[dualOffsets[end]])
                                     : own[end].none;
    supply_[d] = static_cast<uint8_t>(
        (kind == SupplyKind::Single ? kSingleKind
         : kind == SupplyKind::Dual ? kDualKind
                                    : kUnknownKind) |
        (fields[singleOffset] != 0 ? kHasSingleRange : 0) |
        ((fields[kDualMinimumOffset] | fields[kDualMaximumOffset]) != 0 ? kHasDualRange : 0));
  }
  std::array<uint32_t, 32> withFacts{};  // by the facts' byte
  for (size_t d = 0; d < devices; ++d) ++withFacts[supply_[d]];
  for (size_t mask = 0; mask < supplyCounts_.size(); ++mask)
    for (size_t facts = 0; facts < withFacts.size(); ++facts)
      supplyCounts_[mask] += (facts & mask) != 0 ? withFacts[facts] : 0;
  auto count = [devices](RankColumn& column) {
    column.below.assign(column.keys.size() + 1, 0);
    for (size_t d = 0; d < devices; ++d) ++column.below[column.ranks[d] + 1];
    for (size_t r = 1; r < column.below.size(); ++r) column.below[r] += column.below[r - 1];
    column.remembered.assign(RankColumn::kRemembered, RankColumn::Remembered());
  };
  for (Filling& f : filling) count(*f.column);
  for (RankColumn& column : ownKind_) count(column);
  devices_ = static_cast<int>(devices);
}

void FieldColumns::Clear() {
  for (auto& ends : byOffset_)
    for (RankColumn& column : ends) column = RankColumn();
  for (RankColumn& column : ownKind_) column = RankColumn();
  std::vector<uint8_t>().swap(supply_);
  supplyCounts_ = {};
  devices_ = -1;
}

}  // namespace tessavar::database
