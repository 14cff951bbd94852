#pragma once
// A small database built in memory for the selection tests: devices with the
// parameter texts a test names, every text entered in its parameter's
// dictionary through the parameter catalogue, its number read beside it as
// loading reads it.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "database/database.h"
#include "database/number_text.h"
#include "database/packed_fields.h"
#include "database/parameters.h"

namespace tessavar::selection {

class DatabaseFixture {
 public:
  // Adds a device with the supply type text ("SINGLE", "SINGL/DUAL", "DUAL"
  // or "DUAL/SINGL"); every other parameter has index 0 (empty). Returns its
  // device number.
  int AddDevice(std::string_view name, std::string_view supplyType = "SINGLE") {
    database::DeviceRecord record;
    size_t length = std::min<size_t>(name.size(), database::kNameLength);
    record.bytes[database::kNameOffset] = static_cast<uint8_t>(length);
    for (size_t i = 0; i < length; ++i) record.bytes[database::kNameOffset + 1 + i] = name[i];
    db.DeviceTable.push_back(record);
    db.DeviceCount = static_cast<int16_t>(db.DeviceTable.size());
    int device = db.DeviceCount;
    SetSupplyType(device, supplyType);
    return device;
  }

  void SetSupplyType(int device, std::string_view supplyType) {
    // The two supply bits are the top ones of the process byte; find the
    // combination that decodes to the text.
    for (int value : {0x00, 0x40, 0x80, 0xC0}) {
      if (database::DecodeProcessByte(static_cast<uint8_t>(value)).supplyType == supplyType) {
        Record(device).bytes[database::kProcessByteOffset] = static_cast<uint8_t>(value);
        return;
      }
    }
    throw std::invalid_argument("no such supply type: " + std::string(supplyType));
  }

  // A dictionary parameter's text.
  void Set(int device, database::ParameterId id, std::string_view text) {
    const database::ParameterInfo& p = database::Parameter(id);
    if (p.source != database::ValueSource::Dictionary)
      throw std::invalid_argument("not a dictionary parameter");
    Record(device).bytes[p.recordOffset] = Enter(p.section, text);
  }

  // VccSingle (a pair section) or VccDual (two sections).
  void SetRange(int device, database::ParameterId id, std::string_view minimum,
                std::string_view maximum) {
    const database::ParameterInfo& p = database::Parameter(id);
    if (p.source == database::ValueSource::DualSupply) {
      Record(device).bytes[database::kDualMinimumOffset] =
          Enter(database::kDualMinimumSection, minimum);
      Record(device).bytes[database::kDualMaximumOffset] =
          Enter(database::kDualMaximumSection, maximum);
      return;
    }
    if (p.source != database::ValueSource::Pair) throw std::invalid_argument("not a range");
    // A pair entry is one index for both texts.
    auto& minima = db.Dictionaries[p.section];
    int pairSlot = p.section == database::kTemperatureSection ? 0 : 1;
    auto& maxima = db.PairMaxima[pairSlot];
    uint8_t& count = db.SectionCounts[p.section];
    uint8_t index = 0;
    for (int i = 1; i <= count && index == 0; ++i)
      if (minima[i] == minimum && maxima[i] == maximum) index = static_cast<uint8_t>(i);
    if (index == 0) {
      index = ++count;
      minima[index] = std::string(minimum);
      maxima[index] = std::string(maximum);
      db.Numbers[p.section][index] = database::ValueNumber::Of(minimum);
      db.PairMaximumNumbers[pairSlot][index] = database::ValueNumber::Of(maximum);
    }
    Record(device).bytes[p.recordOffset] = index;
  }

  database::Database db;

 private:
  database::DeviceRecord& Record(int device) { return db.DeviceTable.at(device - 1); }

  uint8_t Enter(int section, std::string_view text) {
    database::ValueDictionary& dictionary = db.Dictionaries[section];
    uint8_t& count = db.SectionCounts[section];
    for (int i = 1; i <= count; ++i)
      if (dictionary[i] == text) return static_cast<uint8_t>(i);
    if (count == database::kDictionaryEntries) throw std::length_error("dictionary full");
    dictionary[++count] = std::string(text);
    db.Numbers[section][count] = database::ValueNumber::Of(text);
    return count;
  }
};

}  // namespace tessavar::selection
