#include "selection/search.h"

#include <algorithm>

#include "criteria/criterion_judge.h"
#include "databook/result_browser.h"
#include "screen/bars.h"
#include "screen/windows.h"
#include "selection/live_counts.h"

namespace tessavar::selection {
namespace {

using database::ParameterId;

// The supply kind of each process byte value, decoded the first time a
// device has it.
class SupplyKinds {
 public:
  criteria::SupplyKind Of(uint8_t processByte) {
    uint8_t& known = kinds_[processByte];
    if (known == 0) known = static_cast<uint8_t>(criteria::SupplyKindOfByte(processByte)) + 1;
    return static_cast<criteria::SupplyKind>(known - 1);
  }

 private:
  std::array<uint8_t, 256> kinds_{};  // 0: not decoded yet
};

constexpr int kSupplyKinds = 3;  // Single, Dual, Unknown

// One chosen criterion as the pass over the devices applies it: the record
// byte it reads, the numbers (read at load) of the dictionary that byte
// indexes, and the choice's interval. The supply voltages read the byte and
// numbers of the device's supply kind; a device of neither kind fails them.
class ChosenTest {
 public:
  ChosenTest() = default;
  ChosenTest(const database::Database& db, criteria::CriterionId criterion, uint8_t slot)
      : interval_(criteria::Choice(criterion, slot).low, criteria::Choice(criterion, slot).high,
                  criteria::NotAvailableRuleOf(criterion)) {
    switch (criteria::RowOf(criterion).reads) {
      case criteria::CriterionReads::SupplyType:
        reads_ = Reads::SupplyType;
        for (criteria::SupplyKind k : {criteria::SupplyKind::Single, criteria::SupplyKind::Dual})
          kindPasses_[static_cast<int>(k)] =
              criteria::SupplyMatches(k, criteria::Choice(criterion, slot).text);
        break;
      case criteria::CriterionReads::SupplyMinimum:
      case criteria::CriterionReads::SupplyMaximum: {
        reads_ = Reads::ValueOfSupplyKind;
        const auto& single = database::Parameter(ParameterId::VccSingle);
        bool minimum = criteria::RowOf(criterion).reads == criteria::CriterionReads::SupplyMinimum;
        sources_[0] = {single.recordOffset, minimum ? &db.numbers[single.section]
                                                    : &db.MaximumNumbersOf(single.section)};
        sources_[1] =
            minimum
                ? Source{database::kDualMinimumOffset, &db.numbers[database::kDualMinimumSection]}
                : Source{database::kDualMaximumOffset, &db.numbers[database::kDualMaximumSection]};
        sources_[2] = {0, &kNoNumbers};
        break;
      }
      case criteria::CriterionReads::Value: {
        const auto& p = database::Parameter(criteria::TestedParameter(criterion));
        sources_[0] = {p.recordOffset, &db.numbers[p.section]};
        break;
      }
    }
  }

  // Keeps, in order, the devices of list[0..count) that pass; returns how
  // many they are. No branch depends on a device's verdict.
  int Filter(const database::DeviceRecord* records, int16_t* list, int count,
             SupplyKinds& kinds) const {
    const criteria::MagnitudeInterval interval = interval_;
    int kept = 0;
    auto keepIf = [&](int16_t d, bool passes) {
      list[kept] = d;
      kept += passes ? 1 : 0;
    };
    switch (reads_) {
      case Reads::Value: {
        const uint8_t offset = sources_[0].offset;
        const database::DictionaryNumbers& numbers = *sources_[0].numbers;
        for (int i = 0; i < count; ++i) {
          int16_t d = list[i];
          keepIf(d, interval.Contains(numbers[records[d - 1].bytes[offset]]));
        }
        break;
      }
      case Reads::SupplyType:
        for (int i = 0; i < count; ++i) {
          int16_t d = list[i];
          criteria::SupplyKind k = kinds.Of(records[d - 1].bytes[database::kProcessByteOffset]);
          keepIf(d, kindPasses_[static_cast<int>(k)]);
        }
        break;
      case Reads::ValueOfSupplyKind: {
        const std::array<Source, kSupplyKinds> sources = sources_;
        for (int i = 0; i < count; ++i) {
          int16_t d = list[i];
          const auto& bytes = records[d - 1].bytes;
          const Source& source =
              sources[static_cast<int>(kinds.Of(bytes[database::kProcessByteOffset]))];
          keepIf(d, interval.Contains((*source.numbers)[bytes[source.offset]]));
        }
        break;
      }
    }
    return kept;
  }

 private:
  enum class Reads : uint8_t { Value, SupplyType, ValueOfSupplyKind };
  struct Source {
    uint8_t offset = 0;
    const database::DictionaryNumbers* numbers = nullptr;
  };
  static constexpr database::DictionaryNumbers kNoNumbers{};

  criteria::MagnitudeInterval interval_{0, 0, criteria::NotAvailableRule::Fails};
  Reads reads_ = Reads::Value;
  // By criteria::SupplyKind; the Unknown kind fails.
  std::array<bool, kSupplyKinds> kindPasses_{};
  std::array<Source, kSupplyKinds> sources_{};
};

}  // namespace

bool DevicePasses(const database::Database& db, int device,
                  const criteria::CriteriaSelection& selection) {
  for (int c = 0; c < criteria::kCriterionCount; ++c) {
    auto criterion = static_cast<criteria::CriterionId>(c);
    if (selection[c] != 0 &&
        !criteria::MeetsCriterion(db, device, criterion, criteria::Choice(criterion, selection[c])))
      return false;
  }
  return true;
}

// How many devices the first ones of the list test the criteria on, to put
// the criteria in order.
constexpr int kSampleDevices = 64;

// The criteria are applied one after the other, each to the devices that
// passed the ones before it: a device passes when it passes all, as
// DevicePasses tests it, and the list keeps device order. The order of the
// criteria changes no result, only how many devices meet each: the one the
// fewest of the first devices pass goes first.
void FindMatches(database::Database& db, const criteria::CriteriaSelection& selection) {
  int last = std::min(db.DeviceCount(), database::kMaxDevices);
  const database::DeviceRecord* records = db.deviceTable.data();
  // The match list holds the devices still in the running.
  int16_t* list = db.matchList.data() + 1;
  for (int d = 1; d <= last; ++d) list[d - 1] = static_cast<int16_t>(d);
  SupplyKinds kinds;

  struct Ordered {
    int sampled = 0;  // of the sample's devices, how many pass
    ChosenTest test;
  };
  std::array<Ordered, criteria::kCriterionCount> tests;
  int chosen = 0;
  const int sample = std::min(last, kSampleDevices);
  for (int c = 0; c < criteria::kCriterionCount; ++c) {
    if (selection[c] == 0) continue;
    Ordered& o = tests[chosen++];
    o.test = ChosenTest(db, static_cast<criteria::CriterionId>(c), selection[c]);
    std::array<int16_t, kSampleDevices> devices;
    std::copy_n(list, sample, devices.begin());
    o.sampled = o.test.Filter(records, devices.data(), sample, kinds);
  }
  // Stable: equal counts keep the criteria's own order.
  for (int t = 1; t < chosen; ++t)
    for (int u = t; u > 0 && tests[u - 1].sampled > tests[u].sampled; --u)
      std::swap(tests[u - 1], tests[u]);

  int count = last;
  for (int t = 0; t < chosen; ++t) count = tests[t].test.Filter(records, list, count, kinds);
  db.matchCount = static_cast<int16_t>(count);
}

void SearchDevices(screen::Screen& s, database::Database& db,
                   const criteria::CriteriaSelection& selection, const OwnBounds* own) {
  auto& t = s.text();
  s.Window(screen::kWorkArea);
  screen::ClearWindow(s, platform::TextColour::Black);
  t.TextColor(platform::TextColour::White);
  s.WriteAt(33, 10, "SEARCHING....");
  if (own)
    FindMatchesWithin(db, selection, *own);
  else
    FindMatches(db, selection);
  s.FullWindow();
}

screen::Outcome RunSelectionSearch(screen::Screen& s, database::Database& db,
                                   const criteria::CriteriaSelection& selection,
                                   std::string_view name, const OwnBounds* own) {
  screen::ScreenImage image{};
  screen::SaveScreen(s, image);
  s.FullWindow();
  screen::ClearWindow(s, platform::TextColour::Black);
  screen::DrawHeader(s);
  screen::ShowStatusText(s, screen::StatusMessage::Results);
  screen::ShowMenuKeyBar(s, name);
  SearchDevices(s, db, selection, own);
  screen::Outcome outcome = databook::BrowseResults(s, db);
  if (!screen::EndsCaller(outcome)) {
    s.FullWindow();
    screen::RestoreScreen(s, image);
  }
  return outcome;
}

}  // namespace tessavar::selection
