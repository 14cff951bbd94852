#include "selection/search.h"

#include <algorithm>

#include "databook/result_browser.h"
#include "screen/bars.h"
#include "screen/windows.h"
#include "selection/criterion_judge.h"

namespace tessavar::selection {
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

// One chosen criterion as the pass over the devices applies it: the record
// byte it reads and the dictionary that byte indexes (for the supply
// voltages one of each per supply kind), and the verdict of every entry,
// found the first time a device has that entry by the same judge as
// MeetsCriterion. So each distinct value text is converted at most once per
// search.
class ChosenTest {
 public:
  void Prepare(const database::Database& db, CriterionId criterion, uint8_t slot) {
    criterion_ = criterion;
    choice_ = &Choice(criterion, slot);
    verdicts_[0].fill(kUnknown);
    verdicts_[1].fill(kUnknown);
    switch (criterion) {
      case CritSupply:
        sources_[0] = {database::kProcessByteOffset, nullptr};
        break;
      case CritVccMin:
      case CritVccMax: {
        const auto& single = database::Parameter(ParameterId::VccSingle);
        bool minimum = criterion == CritVccMin;
        sources_[0] = {single.recordOffset,
                       minimum ? &db.Dictionaries[single.section] : &db.PairMaxima[1]};
        sources_[1] = minimum ? Source{database::kDualMinimumOffset,
                                       &db.Dictionaries[database::kDualMinimumSection]}
                              : Source{database::kDualMaximumOffset,
                                       &db.Dictionaries[database::kDualMaximumSection]};
        bySupplyKind_ = true;
        break;
      }
      default: {
        const auto& p = database::Parameter(TestedParameter(criterion));
        sources_[0] = {p.recordOffset, &db.Dictionaries[p.section]};
        break;
      }
    }
  }

  // Keeps, in order, the devices of list[0..count) that pass; returns how
  // many they are.
  int Filter(const database::DeviceRecord* records, int16_t* list, int count, SupplyKinds& kinds) {
    int kept = 0;
    if (!bySupplyKind_) {
      const uint8_t offset = sources_[0].offset;
      std::array<uint8_t, 256>& verdicts = verdicts_[0];
      for (int i = 0; i < count; ++i) {
        int16_t d = list[i];
        list[kept] = d;
        uint8_t entry = records[d - 1].bytes[offset];
        uint8_t verdict = verdicts[entry];
        if (verdict == kUnknown) verdict = Decide(0, entry);
        kept += verdict == kPass ? 1 : 0;
      }
      return kept;
    }
    for (int i = 0; i < count; ++i) {
      int16_t d = list[i];
      list[kept] = d;
      const auto& bytes = records[d - 1].bytes;
      SupplyKind k = kinds.Of(bytes[database::kProcessByteOffset]);
      if (k == SupplyKind::Unknown) continue;
      int side = k == SupplyKind::Dual ? 1 : 0;
      uint8_t entry = bytes[sources_[side].offset];
      uint8_t verdict = verdicts_[side][entry];
      if (verdict == kUnknown) verdict = Decide(side, entry);
      kept += verdict == kPass ? 1 : 0;
    }
    return kept;
  }

 private:
  struct Source {
    uint8_t offset = 0;
    const database::ValueDictionary* dictionary = nullptr;
  };
  enum : uint8_t { kUnknown, kPass, kFail };

  uint8_t Decide(int side, uint8_t entry) {
    uint8_t verdict = Judge(side, entry) ? kPass : kFail;
    verdicts_[side][entry] = verdict;
    return verdict;
  }

  bool Judge(int side, uint8_t entry) const {
    if (criterion_ == CritSupply) return SupplyMatches(SupplyKindOfByte(entry), choice_->text);
    return ValueWithin((*sources_[side].dictionary)[entry], choice_->low, choice_->high,
                       NotAvailableRuleOf(criterion_));
  }

  CriterionId criterion_ = CritSupply;
  const CriterionChoice* choice_ = nullptr;
  bool bySupplyKind_ = false;
  std::array<Source, 2> sources_{};
  std::array<std::array<uint8_t, 256>, 2> verdicts_;
};

}  // namespace

bool DevicePasses(const database::Database& db, int device, const CriteriaSelection& selection) {
  for (int c = 0; c < kCriterionCount; ++c) {
    auto criterion = static_cast<CriterionId>(c);
    if (selection[c] != 0 &&
        !MeetsCriterion(db, device, criterion, Choice(criterion, selection[c])))
      return false;
  }
  return true;
}

// The criteria are applied one after the other, each to the devices that
// passed the ones before it: every device is tested until its first failing
// criterion, as DevicePasses tests it, and the list keeps device order.
void FindMatches(database::Database& db, const CriteriaSelection& selection) {
  int last = std::max(0, std::min<int>({db.DeviceCount, static_cast<int>(db.DeviceTable.size()),
                                        database::kMaxDevices}));
  std::array<ChosenTest, kCriterionCount> tests;
  int chosen = 0;
  for (int c = 0; c < kCriterionCount; ++c)
    if (selection[c] != 0) tests[chosen++].Prepare(db, static_cast<CriterionId>(c), selection[c]);
  // The match list holds the devices still in the running.
  int16_t* list = db.MatchList.data() + 1;
  for (int d = 1; d <= last; ++d) list[d - 1] = static_cast<int16_t>(d);
  int count = last;
  SupplyKinds kinds;
  for (int t = 0; t < chosen; ++t)
    count = tests[t].Filter(db.DeviceTable.data(), list, count, kinds);
  db.MatchCount = static_cast<int16_t>(count);
}

void SearchDevices(screen::Screen& s, database::Database& db, const CriteriaSelection& selection) {
  auto& t = s.text();
  s.Window(screen::kWorkArea);
  screen::ClearWindow(s, platform::TextColour::Black);
  t.TextColor(platform::TextColour::White);
  s.WriteAt(33, 10, "SEARCHING....");
  FindMatches(db, selection);
  s.FullWindow();
}

screen::Outcome RunSelectionSearch(screen::Screen& s, database::Database& db,
                                   const CriteriaSelection& selection, std::string_view name) {
  screen::ScreenImage image{};
  screen::SaveScreen(s, image);
  s.FullWindow();
  screen::ClearWindow(s, platform::TextColour::Black);
  screen::DrawHeader(s);
  screen::ShowStatusText(s, screen::StatusMessage::Results);
  screen::ShowMenuKeyBar(s, name);
  SearchDevices(s, db, selection);
  screen::Outcome outcome = databook::BrowseResults(s, db);
  if (!screen::EndsCaller(outcome)) {
    s.FullWindow();
    screen::RestoreScreen(s, image);
  }
  return outcome;
}

}  // namespace tessavar::selection
