#include "criteria/narrow_matches.h"

#include <algorithm>
#include <array>

#include "criteria/criterion_judge.h"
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
  int Filter(const database::DeviceRecord* records, int32_t* list, int count,
             SupplyKinds& kinds) const {
    const MagnitudeInterval interval = interval_;
    int kept = 0;
    auto keepIf = [&](int32_t d, bool passes) {
      list[kept] = d;
      kept += passes ? 1 : 0;
    };
    switch (reads_) {
      case Reads::Value: {
        const uint8_t offset = sources_[0].offset;
        const database::ValueNumber* numbers = sources_[0].numbers;
        for (int i = 0; i < count; ++i) {
          int32_t d = list[i];
          keepIf(d, interval.Contains(numbers[records[d - 1].fields[offset]]));
        }
        break;
      }
      case Reads::SupplyType:
        for (int i = 0; i < count; ++i) {
          int32_t d = list[i];
          SupplyKind k = kinds.Of(records[d - 1].ProcessByte());
          keepIf(d, kindPasses_[static_cast<int>(k)]);
        }
        break;
      case Reads::HasRange: {
        const auto [a, b] = rangeOffsets_;
        const uint16_t mask = rangeMask_;
        for (int i = 0; i < count; ++i) {
          int32_t d = list[i];
          const auto& bytes = records[d - 1].fields;
          keepIf(d, ((bytes[a] | bytes[b]) & mask) != 0);
        }
        break;
      }
      case Reads::ValueOfSupplyKind: {
        const std::array<Source, kSupplyKinds> sources = sources_;
        for (int i = 0; i < count; ++i) {
          int32_t d = list[i];
          const auto& bytes = records[d - 1].fields;
          const Source& source = sources[static_cast<int>(
              kinds.Of(static_cast<uint8_t>(bytes[database::kProcessByteOffset])))];
          keepIf(d, interval.Contains(source.numbers[bytes[source.offset]]));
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

}  // namespace

// How many devices the first ones of the list test the criteria on, to put
// the criteria in order.
constexpr int kSampleDevices = 64;

// The criteria are applied one after the other, each to the devices that
// passed the ones before it: a device passes when it passes all, as
// MeetsCriterion judges each, and the list keeps device order. The order of the
// criteria changes no result, only how many devices meet each: the one the
// fewest of the first devices pass goes first.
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
  const database::DeviceRecord* records = db.deviceTable.data();
  SupplyKinds kinds;
  struct Ordered {
    int sampled = 0;  // of the sample's devices, how many pass
    ChosenTest test;
  };
  // At most kCriterionCount at a time, so that nothing is allocated.
  while (!chosen.empty() && count > 0) {
    std::array<Ordered, kCriterionCount> tests;
    const int n = static_cast<int>(std::min<size_t>(chosen.size(), kCriterionCount));
    const int sample = std::min(count, kSampleDevices);
    for (int t = 0; t < n; ++t) {
      tests[t].test = ChosenTest(db, chosen[t].criterion, chosen[t].choice, range);
      std::array<int32_t, kSampleDevices> devices;
      std::copy_n(list, sample, devices.begin());
      tests[t].sampled = tests[t].test.Filter(records, devices.data(), sample, kinds);
    }
    // Stable: equal counts keep the criteria's own order.
    for (int t = 1; t < n; ++t)
      for (int u = t; u > 0 && tests[u - 1].sampled > tests[u].sampled; --u)
        std::swap(tests[u - 1], tests[u]);
    for (int t = 0; t < n; ++t) count = tests[t].test.Filter(records, list, count, kinds);
    chosen = chosen.subspan(static_cast<size_t>(n));
  }
  return count;
}

}  // namespace tessavar::criteria
