/*
 * Searches the devices the plain way, as a baseline: each device's figures are parsed from their
 * texts again on every search and compared with the chosen ranges one criterion at a time.
 * FiguresOf settles the supply kind first, because the kind decides which voltage range is parsed.
 * StraightforwardSearch then tests those figures and writes the match list and its count into the
 * database.
 */
#include "bench/search_baselines.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "database/lookups.h"
#include "database/number_text.h"
#include "database/packed_fields.h"
#include "database/parameters.h"
#include "selection/search.h"

namespace tessavar::bench {
namespace {

using criteria::kCriterionCount;
using database::ParameterId;

// "SINGLE" or "DUAL" for the supply criterion, empty for a device of neither.
std::string_view SupplyKind(const database::Database& db, int device) {
  std::string_view type = database::DecodeProcessByte(db.Device(device).ProcessByte()).supplyType;
  // A type that names both kinds counts as the one it names first.
  if (type == "SINGLE" || type == "SINGL/DUAL") return "SINGLE";
  if (type == "DUAL" || type == "DUAL/SINGL") return "DUAL";
  return {};
}

}  // namespace

Figures FiguresOf(const database::Database& db, int device, std::string_view supplyType) {
  Figures f;
  f.kind = SupplyKind(db, device);
  if (db.format == database::DatabaseFormat::Catalogue && !supplyType.empty()) {
    // The range the type asks for, read straight from the record.
    const auto& r = db.Device(device);
    // A non-zero field means a figure is there; for the dual range either bound is enough.
    bool has = supplyType == "SINGLE"
                   ? r.fields[database::Parameter(ParameterId::VccSingle).recordOffset] != 0
                   : (r.fields[database::kDualMinimumOffset] |
                      r.fields[database::kDualMaximumOffset]) != 0;
    // The kind becomes the type asked for, whatever the process byte says: a device marked SINGLE
    // that also has a dual range is DUAL when DUAL is chosen.
    f.kind = has ? supplyType : std::string_view();
  } else if (db.format == database::DatabaseFormat::Catalogue && !f.kind.empty()) {
    // A device with no range at all is written "SINGLE" and has no voltages.
    database::ValuePair single = database::PairValue(db, device, ParameterId::VccSingle);
    database::ValuePair dual = database::PairValue(db, device, ParameterId::VccDual);
    if (single.minimum.empty() && single.maximum.empty() && dual.minimum.empty() &&
        dual.maximum.empty())
      f.kind = {};
  }
  // Without a kind both voltages stay unset, and a criterion chosen on either of them then fails
  // the device.
  if (!f.kind.empty()) {
    database::ValuePair range = database::PairValue(
        db, device, f.kind == "SINGLE" ? ParameterId::VccSingle : ParameterId::VccDual);
    f.value[criteria::CritVccMin] = database::ParseNumber(range.minimum);
    f.value[criteria::CritVccMax] = database::ParseNumber(range.maximum);
  }
  for (int c = criteria::CritVio; c < kCriterionCount; ++c) {
    std::string_view text = database::Value(
        db, device, criteria::TestedParameter(static_cast<criteria::CriterionId>(c)));
    if (text != database::NotAvailable) f.value[c] = database::ParseNumber(text);
  }
  return f;
}

void StraightforwardSearch(database::Database& db, const criteria::CriteriaSelection& selection) {
  int32_t count = 0;
  // Empty when no supply type is chosen; FiguresOf then goes by the device's own kind.
  std::string_view supplyType =
      selection[criteria::CritSupply] ? criteria::ChosenText(selection, criteria::CritSupply) : "";
  for (int d = 1; d <= db.DeviceCount(); ++d) {
    Figures f = FiguresOf(db, d, supplyType);
    bool passes = true;
    for (int c = 0; c < kCriterionCount && passes; ++c) {
      auto criterion = static_cast<criteria::CriterionId>(c);
      if (selection[c] == 0) continue;
      const criteria::CriterionChoice& choice = criteria::Choice(criterion, selection[c]);
      if (c == criteria::CritSupply) {
        passes = !f.kind.empty() && f.kind == choice.text;
      } else if (!f.value[c]) {
        passes = false;
      } else {
        // The sign is dropped and both ends belong to the range: for 2 to 5, the values -3 and 5
        // pass and -6 does not.
        double magnitude = std::fabs(*f.value[c]);
        passes = choice.low <= magnitude && magnitude <= choice.high;
      }
    }
    // The list is filled from index 1, so it needs room for one entry more than there are devices.
    if (passes) db.matchList[++count] = d;
  }
  db.matchCount = count;
}

}  // namespace tessavar::bench
