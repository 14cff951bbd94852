#include "selection/search.h"

#include <algorithm>
#include <cmath>

#include "database/lookups.h"
#include "database/number_text.h"
#include "database/packed_fields.h"
#include "databook/result_browser.h"
#include "screen/bars.h"
#include "screen/windows.h"

namespace tessavar::selection {
namespace {

using database::ParameterId;

// The parameter each criterion tests. The three supply criteria read the
// supply type and the single or dual supply range instead (see DevicePasses).
constexpr std::array<ParameterId, kCriterionCount> kTested = {
    ParameterId::SupplyType,    ParameterId::VccSingle,   ParameterId::VccSingle,
    ParameterId::VioMax25,      ParameterId::IibTyp25,    ParameterId::AvdMin25,
    ParameterId::SlewRatePos25, ParameterId::Bandwidth25, ParameterId::AlphaVio,
    ParameterId::IioTyp25,      ParameterId::VicrPos25,   ParameterId::CmrrMin25,
    ParameterId::Ios25,         ParameterId::IccMax25,    ParameterId::Noise10Hz,
    ParameterId::Noise10kHz,
};

// "SINGL/DUAL" devices were measured with a single supply and count as
// single-supply; "DUAL/SINGL" devices count as dual-supply.
enum class SupplyKind { Single, Dual, Unknown };

SupplyKind SupplyKindOfByte(uint8_t processByte) {
  std::string_view type = database::DecodeProcessByte(processByte).supplyType;
  if (type == "SINGLE" || type == "SINGL/DUAL") return SupplyKind::Single;
  if (type == "DUAL" || type == "DUAL/SINGL") return SupplyKind::Dual;
  return SupplyKind::Unknown;
}

SupplyKind SupplyKindOf(const database::Database& db, int device) {
  return SupplyKindOfByte(db.Device(device).ProcessByte());
}

bool SupplyPasses(SupplyKind k, const CriterionChoice& choice) {
  std::string_view kindText = k == SupplyKind::Single ? "SINGLE"
                              : k == SupplyKind::Dual ? "DUAL"
                                                      : "";
  return !kindText.empty() && kindText == choice.text;
}

// The closed interval of the choice, on the magnitude of the value. A text
// that is not a number is no figure to compare and fails.
bool WithinChoice(std::string_view text, const CriterionChoice& choice) {
  std::optional<double> value = database::ParseNumber(text);
  if (!value) return false;
  double magnitude = std::fabs(*value);
  return choice.low <= magnitude && magnitude <= choice.high;
}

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
// found the first time a device has that entry. So each distinct value text
// is converted at most once per search, exactly as DevicePasses judges it.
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
        const auto& p = database::Parameter(kTested[criterion]);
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
    if (criterion_ == CritSupply) return SupplyPasses(SupplyKindOfByte(entry), *choice_);
    std::string_view text = (*sources_[side].dictionary)[entry];
    // A "999" supply voltage is the number 999.
    if (!bySupplyKind_ && text == database::NotAvailable) return false;
    return WithinChoice(text, *choice_);
  }

  CriterionId criterion_ = CritSupply;
  const CriterionChoice* choice_ = nullptr;
  bool bySupplyKind_ = false;
  std::array<Source, 2> sources_{};
  std::array<std::array<uint8_t, 256>, 2> verdicts_;
};

}  // namespace

database::ParameterId TestedParameter(CriterionId criterion) {
  return kTested[criterion];
}

bool DevicePasses(const database::Database& db, int device, const CriteriaSelection& selection) {
  SupplyKind kind = SupplyKind::Unknown;
  bool kindKnown = false;
  auto supplyKind = [&] {
    if (!kindKnown) {
      kind = SupplyKindOf(db, device);
      kindKnown = true;
    }
    return kind;
  };
  for (int c = 0; c < kCriterionCount; ++c) {
    auto criterion = static_cast<CriterionId>(c);
    uint8_t slot = selection[c];
    if (slot == 0) continue;
    const CriterionChoice& choice = Choice(criterion, slot);
    bool passes = false;
    switch (criterion) {
      case CritSupply:
        passes = SupplyPasses(supplyKind(), choice);
        break;
      case CritVccMin:
      case CritVccMax: {
        // A "999" here is the number 999: a maximum of 999 accepts every
        // "Up to" choice.
        SupplyKind k = supplyKind();
        if (k == SupplyKind::Unknown) break;
        database::ValuePair range = database::PairValue(
            db, device, k == SupplyKind::Single ? ParameterId::VccSingle : ParameterId::VccDual);
        passes = WithinChoice(criterion == CritVccMin ? range.minimum : range.maximum, choice);
        break;
      }
      default: {
        std::string_view text = database::Value(db, device, kTested[c]);
        passes = text != database::NotAvailable && WithinChoice(text, choice);
        break;
      }
    }
    if (!passes) return false;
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

bool RunSelectionSearch(screen::Screen& s, database::Database& db,
                        const CriteriaSelection& selection, std::string_view name,
                        bool& exitRequested) {
  screen::ScreenImage image{};
  screen::SaveScreen(s, image);
  s.FullWindow();
  screen::ClearWindow(s, platform::TextColour::Black);
  screen::DrawHeader(s);
  screen::ShowStatusText(s, screen::StatusMessage::Results);
  screen::ShowMenuKeyBar(s, name);
  SearchDevices(s, db, selection);
  bool leaveToMainMenu = false;
  databook::BrowseResults(s, db, exitRequested, leaveToMainMenu);
  if (!leaveToMainMenu) {
    s.FullWindow();
    screen::RestoreScreen(s, image);
  }
  return leaveToMainMenu;
}

}  // namespace tessavar::selection
