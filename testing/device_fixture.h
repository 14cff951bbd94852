#pragma once
// A small in-memory database for the tests: devices are added one by one and
// their values set as display texts; the dictionaries are filled as the
// loader would fill them, through the parameter catalogue.
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "database/database.h"
#include "database/packed_fields.h"
#include "database/parameters.h"

namespace tessavar::testing {

class DeviceFixture {
 public:
  database::Database db;

  // A new device with that name and supply type text ("SINGLE", "SINGL/DUAL",
  // "DUAL" or "DUAL/SINGL"); its index bytes are all 0 (empty values).
  // Returns its device number.
  int AddDevice(std::string_view name, std::string_view supplyType = "SINGLE") {
    database::DeviceRecord record{};
    if (name.size() > database::kNameLength) throw std::length_error("name too long");
    record.name = name;
    db.deviceTable.push_back(record);
    db.matchList.resize(db.deviceTable.size() + 1);
    SetSupplyType(db.DeviceCount(), supplyType);
    return db.DeviceCount();
  }

  void SetSupplyType(int device, std::string_view supplyType) {
    // The two supply bits are the top ones of the process byte; find the
    // combination that decodes to the text.
    for (int value : {0x00, 0x40, 0x80, 0xC0}) {
      if (database::DecodeProcessByte(static_cast<uint8_t>(value)).supplyType == supplyType) {
        database::RecordField& byte = Record(device).fields[database::kProcessByteOffset];
        byte = static_cast<uint8_t>((byte & 0x3F) | value);
        return;
      }
    }
    throw std::invalid_argument("no such supply type: " + std::string(supplyType));
  }

  // Adds count devices named prefix + number and lists them all.
  void AddDevices(int count, std::string_view prefix = "DEV") {
    for (int i = 1; i <= count; ++i) AddDevice(std::string(prefix) + std::to_string(i));
    SelectAll();
  }

  void SelectAll() {
    for (int i = 1; i <= db.DeviceCount(); ++i) db.matchList[i] = i;
    db.matchCount = db.DeviceCount();
  }

  // A record to change: the search's columns, made from the records, are
  // dropped until BuildColumns makes them again.
  database::DeviceRecord& Record(int device) {
    db.fieldColumns.Clear();
    return db.deviceTable.at(device - 1);
  }
  // The search's columns, as a loader makes them once the records are in.
  void BuildColumns() { db.fieldColumns.Build(db); }

  // The value of a dictionary parameter.
  void Set(int device, database::ParameterId id, std::string_view text) {
    const database::ParameterInfo& p = database::Parameter(id);
    if (p.source != database::ValueSource::Dictionary)
      throw std::logic_error("Set is for dictionary parameters");
    Record(device).fields[p.recordOffset] = Intern(p.section, text);
  }

  // TemperatureRange, VccSingle (pair sections) and VccDual (sections 1 and 3).
  void SetPair(int device, database::ParameterId id, std::string_view minimum,
               std::string_view maximum) {
    const database::ParameterInfo& p = database::Parameter(id);
    if (p.source == database::ValueSource::DualSupply) {
      Record(device).fields[database::kDualMinimumOffset] =
          Intern(database::kDualMinimumSection, minimum);
      Record(device).fields[database::kDualMaximumOffset] =
          Intern(database::kDualMaximumSection, maximum);
    } else if (p.source == database::ValueSource::Pair) {
      Record(device).fields[p.recordOffset] = InternPair(p.section, minimum, maximum);
    } else {
      throw std::logic_error("SetPair is for pair parameters");
    }
  }

  void SetProcessByte(int device, uint8_t value) {
    Record(device).fields[database::kProcessByteOffset] = value;
  }
  void SetPackageByte(int device, uint8_t value) {
    Record(device).fields[database::kPackageByteOffset] = value;
  }

  // The condition string serving id, as phrases.
  void SetConditions(int device, database::ParameterId id,
                     std::initializer_list<std::string_view> phrases) {
    const database::ParameterInfo& p = database::Parameter(id);
    std::vector<database::RecordField> indexes;
    for (std::string_view phrase : phrases)
      indexes.push_back(Intern(database::kConditionSection, phrase));
    WriteShortText(Record(device), p.conditionOffset, p.conditionMaximum, indexes);
  }

  // The entry of a section holding text, added when it is new.
  uint8_t Intern(int section, std::string_view text) {
    auto& dictionary = db.dictionaries[section];
    int& count = db.sectionCounts[section];
    for (int i = 1; i <= count; ++i)
      if (dictionary[i] == text) return static_cast<uint8_t>(i);
    if (count == database::kDictionaryEntries) throw std::length_error("section full");
    dictionary[++count] = std::string(text);
    // Its number beside it, as loading reads it.
    db.numbers[section][count] = database::ValueNumber::Of(text);
    return static_cast<uint8_t>(count);
  }

 private:
  uint8_t InternPair(int section, std::string_view minimum, std::string_view maximum) {
    auto& minima = db.dictionaries[section];
    auto& maxima = db.MaximaOf(section);
    int& count = db.sectionCounts[section];
    for (int i = 1; i <= count; ++i)
      if (minima[i] == minimum && maxima[i] == maximum) return static_cast<uint8_t>(i);
    ++count;
    minima[count] = std::string(minimum);
    maxima[count] = std::string(maximum);
    db.numbers[section][count] = database::ValueNumber::Of(minimum);
    db.MaximumNumbersOf(section)[count] = database::ValueNumber::Of(maximum);
    return static_cast<uint8_t>(count);
  }

  static void WriteShortText(database::DeviceRecord& record, int offset, int maxLength,
                             const std::vector<database::RecordField>& fields) {
    if (static_cast<int>(fields.size()) > maxLength) throw std::length_error("text too long");
    record.fields[offset] = static_cast<database::RecordField>(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) record.fields[offset + 1 + i] = fields[i];
  }
};

}  // namespace tessavar::testing
