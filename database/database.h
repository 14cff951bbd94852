#pragma once
// The device database held in memory: section counts, the 36 value
// dictionaries, the device table and the shared match list. Filled once at
// start-up and read by everyone; only the match list changes afterwards.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/device_record.h"
#include "database/number_text.h"

namespace tessavar::database {

inline constexpr int kSectionCount = 36;
inline constexpr int kDictionaryEntries = 255;
inline constexpr int kMaxDevices = 1000;

// Maximum length N of the texts of each section.
inline constexpr std::array<uint8_t, kSectionCount> kSectionLength = {
    3, 3, 3, 3, 5, 5, 5, 5, 6, 4, 6, 5, 5, 4, 5, 4, 4,  4,
    4, 7, 4, 3, 3, 3, 5, 5, 5, 5, 5, 5, 4, 4, 4, 3, 20, 50};
// The two sections whose entries are (minimum, maximum) pairs.
inline constexpr int kTemperatureSection = 0;
inline constexpr int kSingleSupplySection = 2;
inline constexpr bool IsPairSection(int section) {
  return section == kTemperatureSection || section == kSingleSupplySection;
}
// VccDual: its minimum in section 1, its maximum in section 3.
inline constexpr int kDualMinimumSection = 1;
inline constexpr int kDualMaximumSection = 3;
inline constexpr int kConditionSection = 35;

// Entries 1..255 of one section; entry 0 and unfilled entries are empty.
using ValueDictionary = std::array<std::string, kDictionaryEntries + 1>;
// The number of every entry of one dictionary, read with its text.
using DictionaryNumbers = std::array<ValueNumber, kDictionaryEntries + 1>;

struct Database {
  uint16_t qWord = 0;  // word at offset 0 of VELDRIN.Q, kept but not interpreted
  std::array<uint8_t, kSectionCount> sectionCounts{};
  // Section k's texts; for the pair sections 0 and 2 these are the minima.
  // (The strings start empty without an initializer; clang 14 cannot
  // compile "{}" on these nested arrays of strings.)
  std::array<ValueDictionary, kSectionCount> dictionaries;
  // The maxima of the pair sections, reached through MaximaOf(section).
  std::array<ValueDictionary, 2> pairMaxima;
  // Beside every text above, its number: what the search compares.
  std::array<DictionaryNumbers, kSectionCount> numbers{};
  std::array<DictionaryNumbers, 2> pairMaximumNumbers{};

  // deviceTable: device number d (1..DeviceCount()) is deviceTable[d - 1].
  std::vector<DeviceRecord> deviceTable;

  // The devices on show, entries 1..matchCount, in ascending device number.
  std::array<int16_t, kMaxDevices + 1> matchList{};
  int16_t matchCount = 0;

  // How many devices are loaded; the table is the one truth of it.
  int DeviceCount() const { return static_cast<int>(deviceTable.size()); }
  bool HasDevice(int number) const { return number >= 1 && number <= DeviceCount(); }
  const DeviceRecord& Device(int number) const { return deviceTable[number - 1]; }

  // The maxima of a pair section (kTemperatureSection or kSingleSupplySection)
  // and their numbers.
  ValueDictionary& MaximaOf(int section) { return pairMaxima[PairSlot(section)]; }
  const ValueDictionary& MaximaOf(int section) const { return pairMaxima[PairSlot(section)]; }
  DictionaryNumbers& MaximumNumbersOf(int section) { return pairMaximumNumbers[PairSlot(section)]; }
  const DictionaryNumbers& MaximumNumbersOf(int section) const {
    return pairMaximumNumbers[PairSlot(section)];
  }

 private:
  static int PairSlot(int section) { return section == kTemperatureSection ? 0 : 1; }
};

}  // namespace tessavar::database
