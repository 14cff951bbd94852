#include "selection/search.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "database/lookups.h"
#include "database/packed_fields.h"
#include "databook/result_browser.h"
#include "screen/bars.h"
#include "screen/windows.h"

namespace tessavar::selection {
namespace {

using database::ParameterId;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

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

SupplyKind SupplyKindOf(const database::Database& db, int device) {
  std::string_view type = database::DecodeProcessByte(db.Device(device).ProcessByte()).supplyType;
  if (type == "SINGLE" || type == "SINGL/DUAL") return SupplyKind::Single;
  if (type == "DUAL" || type == "DUAL/SINGL") return SupplyKind::Dual;
  return SupplyKind::Unknown;
}

// The closed interval of the choice, on the magnitude of the value. A text
// that is not a number is no figure to compare and fails.
bool WithinChoice(std::string_view text, const CriterionChoice& choice) {
  std::optional<double> value = ParseNumber(text);
  if (!value) return false;
  double magnitude = std::fabs(*value);
  return choice.low <= magnitude && magnitude <= choice.high;
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  auto skipDigits = [&] {
    size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - start;
  };
  skipBlanks();
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  size_t numberStart = i;
  size_t digits = skipDigits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    digits += skipDigits();
  }
  if (digits == 0) return std::nullopt;
  bool exponentNegative = false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
    if (skipDigits() == 0) return std::nullopt;
  }
  size_t numberEnd = i;
  skipBlanks();
  if (i != text.size()) return std::nullopt;
  // from_chars rounds correctly, so "0.001" gives the very number that the
  // bound 0.001 of a choice holds and shared end points compare equal.
  double value = 0;
  auto [end, error] = std::from_chars(text.data() + numberStart, text.data() + numberEnd, value);
  if (error == std::errc::result_out_of_range) {
    // Too large: infinite, above every bound; too small: zero.
    value = exponentNegative ? 0 : HUGE_VAL;
  } else if (error != std::errc() || end != text.data() + numberEnd) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

double ReadNumber(std::string_view text) {
  return ParseNumber(text).value_or(0);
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
      case CritSupply: {
        SupplyKind k = supplyKind();
        std::string_view kindText = k == SupplyKind::Single ? "SINGLE"
                                    : k == SupplyKind::Dual ? "DUAL"
                                                            : "";
        passes = !kindText.empty() && kindText == choice.text;
        break;
      }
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

void FindMatches(database::Database& db, const CriteriaSelection& selection) {
  int last = std::min<int>(
      {db.DeviceCount, static_cast<int>(db.DeviceTable.size()), database::kMaxDevices});
  int16_t count = 0;
  for (int d = 1; d <= last; ++d) {
    if (DevicePasses(db, d, selection)) db.MatchList[++count] = static_cast<int16_t>(d);
  }
  db.MatchCount = count;
}

void SearchDevices(screen::Screen& s, database::Database& db, const CriteriaSelection& selection) {
  auto& t = s.text();
  t.Window(1, 6, 80, 23);
  screen::ClearWindow(s, 0);
  t.TextColor(15);
  s.WriteAt(33, 10, "SEARCHING....");
  FindMatches(db, selection);
  s.FullWindow();
}

bool RunSelectionSearch(screen::Screen& s, database::Database& db,
                        const CriteriaSelection& selection, std::string_view name,
                        bool& exitRequested) {
  screen::ScreenImage image{};
  screen::SaveBox(s, 1, 1, 80, 25, image);
  s.FullWindow();
  screen::ClearWindow(s, 0);
  screen::DrawHeader(s);
  screen::ShowStatusText(s, 3);
  screen::ShowMenuKeyBar(s, name);
  SearchDevices(s, db, selection);
  bool leaveToMainMenu = false;
  databook::BrowseResults(s, db, exitRequested, leaveToMainMenu);
  if (!leaveToMainMenu) {
    s.FullWindow();
    screen::RestoreBox(s, 1, 1, 80, 25, image);
  }
  return leaveToMainMenu;
}

}  // namespace tessavar::selection
