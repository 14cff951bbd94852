/*
 * Turns a device number and a parameter into a text or a number. The device gives its record, the
 * parameter's catalogue entry says which field of that record holds an index and which section it
 * points into, and the index picks the entry. Texts and numbers take parallel paths with the same
 * sections and indexes, so the two describe the same value. A device outside the loaded ones gives
 * an empty result.
 */
#include "database/lookups.h"

#include <optional>

namespace tessavar::database {
namespace {

// The record of a device number, or nullptr outside the loaded devices.
const DeviceRecord* RecordOf(const Database& db, int device) {
  return db.HasDevice(device) ? &db.Device(device) : nullptr;
}

std::string_view Entry(const ValueDictionary& dictionary, RecordField index) {
  return index < dictionary.size() ? dictionary[index] : std::string_view{};  // entry 0 is empty
}

// Bounded just as Entry is, so an index past the end gives no number where the text is empty.
ValueNumber NumberEntry(const DictionaryNumbers& numbers, RecordField index) {
  return index < numbers.size() ? numbers[index] : ValueNumber{};
}

// Where the two ends of a Pair or DualSupply parameter stand: the section of
// each end (a pair section's maxima are its second list) and the record's
// index into it.
struct PairEnds {
  int minimumSection, maximumSection;
  // When false, maximumSection is a section of its own and is read like the minimum's.
  bool maximaOfPair;  // the maximum is in the pair section's maxima
  RecordField minimumIndex, maximumIndex;
};

// A Pair has one index for both ends: index 3 means entry 3 of the minima and entry 3 of the
// maxima. DualSupply has two independent indexes at fixed offsets, so p's own section and offset
// are not used for it. Other sources have no ends.
std::optional<PairEnds> PairEndsOf(const DeviceRecord& record, const ParameterInfo& p) {
  switch (p.source) {
    case ValueSource::Pair: {
      RecordField index = record.Index(p.recordOffset);
      return PairEnds{p.section, p.section, true, index, index};
    }
    case ValueSource::DualSupply:
      return PairEnds{kDualMinimumSection, kDualMaximumSection, false,
                      record.Index(kDualMinimumOffset), record.Index(kDualMaximumOffset)};
    default:
      return std::nullopt;
  }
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
  // An empty long part number means the device has none, so it is not compared.
  return NameMatches(record->DeviceName(), reference, match) ||
         (!whole.empty() && NameMatches(whole, reference, match));
}

DeviceFactsView Facts(const Database& db, int device) {
  // Device numbers count from 1 and facts may be shorter than the devices: with 3 facts, device 3
  // reads facts[2] and device 4 gets the empty view. HasDevice is asked first, before the cast and
  // the subtraction.
  return db.HasDevice(device) && static_cast<size_t>(device) <= db.facts.size()
             ? DeviceFactsView(db.facts[device - 1], db.factTexts)
             : DeviceFactsView();
}

std::string_view Value(const Database& db, int device, ParameterId id) {
  const ParameterInfo& p = Parameter(id);
  const DeviceRecord* record = RecordOf(db, device);
  // A negative section marks a parameter without a dictionary and must be caught before it is used
  // as an array index.
  if (!record || p.section < 0) return {};
  return Entry(db.dictionaries[p.section], record->Index(p.recordOffset));
}

ValuePair PairValue(const Database& db, int device, ParameterId id) {
  const DeviceRecord* record = RecordOf(db, device);
  std::optional<PairEnds> e = record ? PairEndsOf(*record, Parameter(id)) : std::nullopt;
  if (!e) return {};
  const ValueDictionary& maxima =
      e->maximaOfPair ? db.MaximaOf(e->maximumSection) : db.dictionaries[e->maximumSection];
  return {Entry(db.dictionaries[e->minimumSection], e->minimumIndex),
          Entry(maxima, e->maximumIndex)};
}

ValueNumber Number(const Database& db, int device, ParameterId id) {
  const ParameterInfo& p = Parameter(id);
  const DeviceRecord* record = RecordOf(db, device);
  if (!record || p.section < 0) return {};
  return NumberEntry(db.numbers[p.section], record->Index(p.recordOffset));
}

NumberPair PairNumber(const Database& db, int device, ParameterId id) {
  const DeviceRecord* record = RecordOf(db, device);
  std::optional<PairEnds> e = record ? PairEndsOf(*record, Parameter(id)) : std::nullopt;
  if (!e) return {};
  const DictionaryNumbers& maxima =
      e->maximaOfPair ? db.MaximumNumbersOf(e->maximumSection) : db.numbers[e->maximumSection];
  return {NumberEntry(db.numbers[e->minimumSection], e->minimumIndex),
          NumberEntry(maxima, e->maximumIndex)};
}

std::span<const RecordField> Conditions(const Database& db, int device, ParameterId id) {
  const ParameterInfo& p = Parameter(id);
  const DeviceRecord* record = RecordOf(db, device);
  // A maximum of 0 means the parameter has no condition string, so its conditionOffset is not
  // read.
  if (!record || p.conditionMaximum == 0) return {};
  return record->ShortText(p.conditionOffset, p.conditionMaximum);
}

std::string_view ConditionPhrase(const Database& db, RecordField index) {
  return Entry(db.dictionaries[kConditionSection], index);
}

}  // namespace tessavar::database
