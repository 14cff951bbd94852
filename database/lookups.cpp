#include "database/lookups.h"

namespace tessavar::database {
namespace {

// The record of a device number, or nullptr outside the loaded devices.
const DeviceRecord* RecordOf(const Database& db, int device) {
  return db.HasDevice(device) ? &db.Device(device) : nullptr;
}

std::string_view Entry(const ValueDictionary& dictionary, RecordField index) {
  return index < dictionary.size() ? dictionary[index] : std::string_view{};  // entry 0 is empty
}

ValueNumber NumberEntry(const DictionaryNumbers& numbers, RecordField index) {
  return index < numbers.size() ? numbers[index] : ValueNumber{};
}

}  // namespace

std::string_view DeviceName(const Database& db, int device) {
  const DeviceRecord* record = RecordOf(db, device);
  return record ? record->DeviceName() : std::string_view{};
}

std::string_view PartNumber(const Database& db, int device) {
  std::string_view whole = Facts(db, device).LongPartNumber();
  return whole.empty() ? DeviceName(db, device) : whole;
}

bool DeviceMatches(const Database& db, int device, std::string_view reference, NameMatch match) {
  const DeviceRecord* record = RecordOf(db, device);
  if (!record) return false;
  std::string_view whole = Facts(db, device).LongPartNumber();
  return NameMatches(record->DeviceName(), reference, match) ||
         (!whole.empty() && NameMatches(whole, reference, match));
}

DeviceFactsView Facts(const Database& db, int device) {
  return db.HasDevice(device) && static_cast<size_t>(device) <= db.facts.size()
             ? DeviceFactsView(db.facts[device - 1], db.factTexts)
             : DeviceFactsView();
}

std::string_view Value(const Database& db, int device, ParameterId id) {
  const ParameterInfo& p = Parameter(id);
  const DeviceRecord* record = RecordOf(db, device);
  if (!record || p.section < 0) return {};
  return Entry(db.dictionaries[p.section], record->Index(p.recordOffset));
}

ValuePair PairValue(const Database& db, int device, ParameterId id) {
  const ParameterInfo& p = Parameter(id);
  const DeviceRecord* record = RecordOf(db, device);
  if (!record) return {};
  switch (p.source) {
    case ValueSource::Pair: {
      RecordField index = record->Index(p.recordOffset);
      const auto& maxima = db.MaximaOf(p.section);
      return {Entry(db.dictionaries[p.section], index), Entry(maxima, index)};
    }
    case ValueSource::DualSupply:
      return {Entry(db.dictionaries[kDualMinimumSection], record->Index(kDualMinimumOffset)),
              Entry(db.dictionaries[kDualMaximumSection], record->Index(kDualMaximumOffset))};
    default:
      return {};
  }
}

ValueNumber Number(const Database& db, int device, ParameterId id) {
  const ParameterInfo& p = Parameter(id);
  const DeviceRecord* record = RecordOf(db, device);
  if (!record || p.section < 0) return {};
  return NumberEntry(db.numbers[p.section], record->Index(p.recordOffset));
}

NumberPair PairNumber(const Database& db, int device, ParameterId id) {
  const ParameterInfo& p = Parameter(id);
  const DeviceRecord* record = RecordOf(db, device);
  if (!record) return {};
  switch (p.source) {
    case ValueSource::Pair: {
      RecordField index = record->Index(p.recordOffset);
      return {NumberEntry(db.numbers[p.section], index),
              NumberEntry(db.MaximumNumbersOf(p.section), index)};
    }
    case ValueSource::DualSupply:
      return {NumberEntry(db.numbers[kDualMinimumSection], record->Index(kDualMinimumOffset)),
              NumberEntry(db.numbers[kDualMaximumSection], record->Index(kDualMaximumOffset))};
    default:
      return {};
  }
}

std::span<const RecordField> Conditions(const Database& db, int device, ParameterId id) {
  const ParameterInfo& p = Parameter(id);
  const DeviceRecord* record = RecordOf(db, device);
  if (!record || p.conditionMaximum == 0) return {};
  return record->ShortText(p.conditionOffset, p.conditionMaximum);
}

std::string_view ConditionPhrase(const Database& db, RecordField index) {
  return Entry(db.dictionaries[kConditionSection], index);
}

}  // namespace tessavar::database
