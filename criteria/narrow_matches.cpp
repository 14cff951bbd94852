#include "criteria/narrow_matches.h"

#include <algorithm>
#include <array>
#include <optional>

#include "criteria/criterion_judge.h"
#include "criteria/rank_scan.h"
#include "database/parameters.h"

namespace tessavar::criteria {
namespace {

using database::ParameterId;

// The supply kind of each process byte value, decoded the first time a
// device has it.
class SupplyKinds {
 public:
  SupplyKind Of(uint8_t processByte) {
    uint8_t& known = kinds_[processByte];
    if (known == 0) known = static_cast<uint8_t>(SupplyKindOfByte(processByte)) + 1;
    return static_cast<SupplyKind>(known - 1);
  }

 private:
  std::array<uint8_t, 256> kinds_{};  // 0: not decoded yet
};

constexpr int kSupplyKinds = 3;  // Single, Dual, Unknown

// One chosen criterion as the pass over the devices applies it: the record
// byte it reads, the numbers (read at load) of the dictionary that byte
// indexes, and the choice's interval. The supply voltages read the byte and
// numbers of the device's supply kind (on a catalogue database, of the range
// a chosen supply type picks); a device without that range fails them.
class ChosenTest {
 public:
  ChosenTest() = default;
  ChosenTest(const database::Database& db, CriterionId criterion, const CriterionChoice& choice,
             SupplyRange range)
      : interval_(choice.low, choice.high, NotAvailableRuleOf(criterion)) {
    const bool catalogue = db.format == database::DatabaseFormat::Catalogue;
    const auto& single = database::Parameter(ParameterId::VccSingle);
    switch (RowOf(criterion).reads) {
      case CriterionReads::SupplyType:
        if (catalogue) {
          // A device of the catalogue passes when it has the range.
          reads_ = Reads::HasRange;
          SupplyRange picked = SupplyRangeOfChoice(choice.text);
          rangeOffsets_ = picked == SupplyRange::Dual
                              ? std::array<uint8_t, 2>{database::kDualMinimumOffset,
                                                       database::kDualMaximumOffset}
                              : std::array<uint8_t, 2>{single.recordOffset, single.recordOffset};
          rangeMask_ = picked == SupplyRange::OwnKind ? 0 : 0xFFFF;
          break;
        }
        reads_ = Reads::SupplyType;
        for (SupplyKind k : {SupplyKind::Single, SupplyKind::Dual})
          kindPasses_[static_cast<int>(k)] = SupplyMatches(k, choice.text);
        break;
      case CriterionReads::SupplyMinimum:
      case CriterionReads::SupplyMaximum: {
        reads_ = Reads::ValueOfSupplyKind;
        bool minimum = RowOf(criterion).reads == CriterionReads::SupplyMinimum;
        sources_[0] = {single.recordOffset, minimum ? db.numbers[single.section].data()
                                                    : db.MaximumNumbersOf(single.section).data()};
        sources_[1] = minimum ? Source{database::kDualMinimumOffset,
                                       db.numbers[database::kDualMinimumSection].data()}
                              : Source{database::kDualMaximumOffset,
                                       db.numbers[database::kDualMaximumSection].data()};
        sources_[2] = {database::kNameOffset, kNoNumbers.data()};
        // The range the chosen supply type picks, whatever the device's kind.
        if (catalogue && range != SupplyRange::OwnKind) {
          reads_ = Reads::Value;
          sources_[0] = sources_[range == SupplyRange::Single ? 0 : 1];
        }
        break;
      }
      case CriterionReads::Value: {
        const auto& p = database::Parameter(TestedParameter(criterion));
        sources_[0] = {p.recordOffset, db.numbers[p.section].data()};
        break;
      }
    }
  }

  // Keeps, in order, the devices of list[0..count) that pass; returns how
  // many they are. No branch depends on a device's verdict.
  template <class Fields>
  int Filter(const Fields& fields, int32_t* list, int count, SupplyKinds& kinds) const {
    const MagnitudeInterval interval = interval_;
    int kept = 0;
    auto keepIf = [&](int32_t d, bool passes) {
      list[kept] = d;
      kept += passes ? 1 : 0;
    };
    switch (reads_) {
      case Reads::Value: {
        const auto field = fields.At(sources_[0].offset);
        const database::ValueNumber* numbers = sources_[0].numbers;
        for (int i = 0; i < count; ++i) {
          int32_t d = list[i];
          keepIf(d, interval.Contains(numbers[field(d)]));
        }
        break;
      }
      case Reads::SupplyType: {
        const auto process = fields.At(database::kProcessByteOffset);
        for (int i = 0; i < count; ++i) {
          int32_t d = list[i];
          SupplyKind k = kinds.Of(static_cast<uint8_t>(process(d)));
          keepIf(d, kindPasses_[static_cast<int>(k)]);
        }
        break;
      }
      case Reads::HasRange: {
        const auto a = fields.At(rangeOffsets_[0]);
        const auto b = fields.At(rangeOffsets_[1]);
        const uint16_t mask = rangeMask_;
        for (int i = 0; i < count; ++i) {
          int32_t d = list[i];
          keepIf(d, ((a(d) | b(d)) & mask) != 0);
        }
        break;
      }
      case Reads::ValueOfSupplyKind: {
        const auto process = fields.At(database::kProcessByteOffset);
        using Field = decltype(process);
        const std::array<Field, kSupplyKinds> field = {fields.At(sources_[0].offset),
                                                       fields.At(sources_[1].offset),
                                                       fields.At(sources_[2].offset)};
        const std::array<const database::ValueNumber*, kSupplyKinds> numbers = {
            sources_[0].numbers, sources_[1].numbers, sources_[2].numbers};
        for (int i = 0; i < count; ++i) {
          int32_t d = list[i];
          const int k = static_cast<int>(kinds.Of(static_cast<uint8_t>(process(d))));
          keepIf(d, interval.Contains(numbers[k][field[k](d)]));
        }
        break;
      }
    }
    return kept;
  }

 private:
  enum class Reads : uint8_t { Value, SupplyType, HasRange, ValueOfSupplyKind };
  struct Source {
    uint8_t offset = 0;
    const database::ValueNumber* numbers = nullptr;  // a dictionary's, by entry
  };
  // Numbers for the Unknown kind: none, whatever the name's length field
  // (a byte, or 0 in a catalogue database) it is read at.
  static constexpr std::array<database::ValueNumber, database::kDictionaryEntries + 1> kNoNumbers{};

  MagnitudeInterval interval_{0, 0, NotAvailableRule::Fails};
  Reads reads_ = Reads::Value;
  // By SupplyKind; the Unknown kind fails.
  std::array<bool, kSupplyKinds> kindPasses_{};
  std::array<Source, kSupplyKinds> sources_{};
  // HasRange: the fields of the range's ends, and 0 for a choice of no range.
  std::array<uint8_t, 2> rangeOffsets_{};
  uint16_t rangeMask_ = 0;
};

// The fields of device d (numbered from 1) at one offset, read from the
// records.
class RecordFields {
 public:
  explicit RecordFields(const database::DeviceRecord* records) : records_(records) {}
  class Field {
   public:
    Field(const database::DeviceRecord* records, int offset) : records_(records), offset_(offset) {}
    database::RecordField operator()(int32_t d) const { return records_[d - 1].fields[offset_]; }

   private:
    const database::DeviceRecord* records_;
    int offset_;
  };
  Field At(int offset) const { return Field(records_, offset); }

 private:
  const database::DeviceRecord* records_;
};

// The criteria applied to the list, as NarrowMatches describes, reading the
// fields through Fields.
template <class Fields>
int NarrowWith(const Fields& fields, const database::Database& db,
               std::span<const ChosenCriterion> chosen, int32_t* list, int count,
               SupplyRange range);

}  // namespace

// On how many devices of the list the criteria are tried, to put them in
// order.
constexpr int kSampleDevices = 64;

// The criteria are applied one after the other, each to the devices that
// passed the ones before it: a device passes when it passes all, as
// MeetsCriterion judges each, and the list keeps device order. The order of the
// criteria changes no result, only how many devices meet each: the one the
// fewest of a sample of the list pass goes first.
SupplyRange SupplyRangeOf(std::span<const ChosenCriterion> chosen) {
  for (const ChosenCriterion& c : chosen)
    if (RowOf(c.criterion).reads == CriterionReads::SupplyType)
      return SupplyRangeOfChoice(c.choice.text);
  return SupplyRange::OwnKind;
}

int NarrowMatches(const database::Database& db, std::span<const ChosenCriterion> chosen,
                  int32_t* list, int count) {
  return NarrowMatches(db, chosen, list, count, SupplyRangeOf(chosen));
}

int NarrowMatches(const database::Database& db, std::span<const ChosenCriterion> chosen,
                  int32_t* list, int count, SupplyRange range) {
  // The rank columns where they are made for this table; else the records.
  if (std::optional<int> ranked = NarrowByRanks(db, chosen, list, count, range)) return *ranked;
  return NarrowWith(RecordFields(db.deviceTable.data()), db, chosen, list, count, range);
}

int MatchEveryDevice(const database::Database& db, std::span<const ChosenCriterion> chosen,
                     int32_t* list) {
  const SupplyRange range = SupplyRangeOf(chosen);
  if (std::optional<int> ranked = ScanEveryDevice(db, chosen, list, range)) return *ranked;
  const int devices = db.DeviceCount();
  for (int d = 1; d <= devices; ++d) list[d - 1] = d;
  return NarrowWith(RecordFields(db.deviceTable.data()), db, chosen, list, devices, range);
}

namespace {

template <class Fields>
int NarrowWith(const Fields& fields, const database::Database& db,
               std::span<const ChosenCriterion> chosen, int32_t* list, int count,
               SupplyRange range) {
  SupplyKinds kinds;
  struct Ordered {
    int sampled = 0;  // of the sample's devices, how many pass
    ChosenTest test;
  };
  // At most kCriterionCount at a time, so that nothing is allocated.
  while (!chosen.empty() && count > 0) {
    std::array<Ordered, kCriterionCount> tests;
    const int n = static_cast<int>(std::min<size_t>(chosen.size(), kCriterionCount));
    // The sample spread evenly over the list: a database's neighbours are
    // often one family, alike in every figure.
    const int sample = std::min(count, kSampleDevices);
    std::array<int32_t, kSampleDevices> spread;
    for (int i = 0; i < sample; ++i) spread[i] = list[static_cast<int64_t>(i) * count / sample];
    for (int t = 0; t < n; ++t) {
      tests[t].test = ChosenTest(db, chosen[t].criterion, chosen[t].choice, range);
      std::array<int32_t, kSampleDevices> devices = spread;
      tests[t].sampled = tests[t].test.Filter(fields, devices.data(), sample, kinds);
    }
    // Stable: equal counts keep the criteria's own order.
    for (int t = 1; t < n; ++t)
      for (int u = t; u > 0 && tests[u - 1].sampled > tests[u].sampled; --u)
        std::swap(tests[u - 1], tests[u]);
    for (int t = 0; t < n; ++t) count = tests[t].test.Filter(fields, list, count, kinds);
    chosen = chosen.subspan(static_cast<size_t>(n));
  }
  return count;
}

}  // namespace

}  // namespace tessavar::criteria
