/*
 * Decides whether a device meets one chosen slot of a criterion. MeetsCriterion sends the supply
 * type to MeetsSupplyType and turns any other criterion into a figure with CriterionNumber, which
 * ValueWithin holds against the slot's low and high. The supply voltages first need a kind, single
 * or dual, to know which pair to read: a Classic database takes the device's own, other formats
 * can take the range the caller names. CriterionValue picks by the same steps as CriterionNumber
 * but gives text, so a change to one belongs in the other.
 */
#include "criteria/criterion_judge.h"

#include "database/lookups.h"
#include "database/shown_values.h"

namespace tessavar::criteria {

using database::ParameterId;

// A zero field counts as no range. The device's own kind is not asked, so one record can pass for
// both Single and Dual.
bool HasSupplyRange(const database::DeviceRecord& record, SupplyKind kind) {
  switch (kind) {
    case SupplyKind::Single:
      return record.fields[database::Parameter(ParameterId::VccSingle).recordOffset] != 0;
    case SupplyKind::Dual:
      // Either end is enough: a zero minimum beside a nonzero maximum still counts as a range.
      return (record.fields[database::kDualMinimumOffset] |
              record.fields[database::kDualMaximumOffset]) != 0;
    case SupplyKind::Unknown:
      break;
  }
  return false;
}

SupplyKind SupplyKindOf(const database::Database& db, int device) {
  // A catalogue device with no range at all has no supply type (the loader
  // writes "SINGLE" for it): the one rule the screens show it by.
  if (database::ShownSupplyType(db, device).empty()) return SupplyKind::Unknown;
  return SupplyKindOfByte(db.Device(device).ProcessByte());
}

// The match is exact; any other text, such as "ANY", leaves the device's own kind to decide.
SupplyRange SupplyRangeOfChoice(std::string_view supplyTypeText) {
  return supplyTypeText == "SINGLE" ? SupplyRange::Single
         : supplyTypeText == "DUAL" ? SupplyRange::Dual
                                    : SupplyRange::OwnKind;
}

namespace {

// The kind whose range the supply voltages read.
SupplyKind TestedKind(const database::Database& db, int device, SupplyRange range) {
  // Outside Classic a named range wins over the device's kind: with Single, a device of dual kind
  // is still read by VccSingle.
  if (db.format == database::DatabaseFormat::Classic || range == SupplyRange::OwnKind)
    return SupplyKindOf(db, device);
  return range == SupplyRange::Single ? SupplyKind::Single : SupplyKind::Dual;
}

}  // namespace

std::string_view SupplyKindText(SupplyKind kind) {
  return kind == SupplyKind::Single ? "SINGLE" : kind == SupplyKind::Dual ? "DUAL" : "";
}

bool ValueWithin(std::string_view text, double low, double high, NotAvailableRule rule) {
  return ValueWithin(database::ValueNumber::Of(text), low, high, rule);
}

// The test for empty keeps an Unknown kind, whose text is empty, from matching an empty choice.
bool SupplyMatches(SupplyKind kind, std::string_view choiceText) {
  std::string_view kindText = SupplyKindText(kind);
  return !kindText.empty() && kindText == choiceText;
}

// Classic compares the device's one kind; other formats ask which ranges the record holds, so a
// device with both meets SINGLE and DUAL alike.
bool MeetsSupplyType(const database::Database& db, int device, std::string_view choiceText) {
  if (db.format == database::DatabaseFormat::Classic)
    return SupplyMatches(SupplyKindOf(db, device), choiceText);
  switch (SupplyRangeOfChoice(choiceText)) {
    case SupplyRange::Single:
      return HasSupplyRange(db.Device(device), SupplyKind::Single);
    case SupplyRange::Dual:
      return HasSupplyRange(db.Device(device), SupplyKind::Dual);
    case SupplyRange::OwnKind:
      break;
  }
  return false;
}

std::string_view CriterionValue(const database::Database& db, int device, CriterionId criterion,
                                SupplyRange tested) {
  const CriterionRow& row = RowOf(criterion);
  switch (row.reads) {
    case CriterionReads::SupplyType:
      return SupplyKindText(SupplyKindOf(db, device));
    case CriterionReads::SupplyMinimum:
    case CriterionReads::SupplyMaximum: {
      SupplyKind kind = TestedKind(db, device, tested);
      if (kind == SupplyKind::Unknown) return {};
      database::ValuePair range = database::PairValue(
          db, device, kind == SupplyKind::Single ? ParameterId::VccSingle : ParameterId::VccDual);
      return row.reads == CriterionReads::SupplyMinimum ? range.minimum : range.maximum;
    }
    case CriterionReads::Value:
      break;
  }
  return database::Value(db, device, row.parameter);
}

database::ValueNumber CriterionNumber(const database::Database& db, int device,
                                      CriterionId criterion, SupplyRange tested) {
  const CriterionRow& row = RowOf(criterion);
  switch (row.reads) {
    case CriterionReads::SupplyType:
      return {};
    case CriterionReads::SupplyMinimum:
    case CriterionReads::SupplyMaximum: {
      SupplyKind kind = TestedKind(db, device, tested);
      // Reached only when the device's own kind decides, since a named range gives Single or Dual.
      if (kind == SupplyKind::Unknown) return {};
      database::NumberPair range = database::PairNumber(
          db, device, kind == SupplyKind::Single ? ParameterId::VccSingle : ParameterId::VccDual);
      return row.reads == CriterionReads::SupplyMinimum ? range.minimum : range.maximum;
    }
    case CriterionReads::Value:
      break;
  }
  return database::Number(db, device, row.parameter);
}

bool MeetsCriterion(const database::Database& db, int device, CriterionId criterion,
                    const CriterionChoice& choice, SupplyRange range) {
  // The supply type has no figure to hold against low and high, so it must be judged by its text
  // first.
  if (RowOf(criterion).reads == CriterionReads::SupplyType)
    return MeetsSupplyType(db, device, choice.text);
  return ValueWithin(CriterionNumber(db, device, criterion, range), choice.low, choice.high,
                     NotAvailableRuleOf(criterion));
}

}  // namespace tessavar::criteria
