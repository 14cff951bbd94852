#pragma once
// The device database held in memory: section counts, the 36 value
// dictionaries, the device table and the shared match list. Filled once at
// start-up and read by everyone; only the match list changes afterwards.
// One model for both formats: the classic five files fill it within their
// limits (1000 devices, 255 entries a section, 11-character names), the
// catalogue database without them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/device_facts.h"
#include "database/device_record.h"
#include "database/fact_texts.h"
#include "database/field_columns.h"
#include "database/number_text.h"

namespace tessavar::database {

inline constexpr int kSectionCount = 36;
// The classic files' limits: entries of a section, devices of VELDRIN.DAT.
inline constexpr int kDictionaryEntries = 255;
inline constexpr int kMaxDevices = 1000;
// The model's own limit: an index field holds 16 bits.
inline constexpr int kMaxEntries = 65535;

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

// Entries 1..count of one section; entry 0 and unfilled entries are empty.
// A classic database's dictionaries hold 256 entries whatever their counts.
using ValueDictionary = std::vector<std::string>;
// The number of every entry of one dictionary, read with its text.
using DictionaryNumbers = std::vector<ValueNumber>;

// Which files the database was read from: the classic five files, or one
// catalogue database (full part numbers, figures at full precision, and a
// device's supply ranges rather than one supply type).
enum class DatabaseFormat : uint8_t { Classic, Catalogue };

struct Database {
  // Empty, with the classic dictionaries' 256 entries a section.
  Database() : Database(kDictionaryEntries + 1) {}
  // Empty, with only the empty entry 0 in each dictionary: what is held
  // before a database is read, and where a catalogue's loader appends its
  // entries. (The classic room is 390 KB, which nothing there would use.)
  static Database Unfilled() { return Database(1); }

  DatabaseFormat format = DatabaseFormat::Classic;
  uint16_t qWord = 0;  // word at offset 0 of VELDRIN.Q, kept but not interpreted
  // The entries of each section (VELDRIN.Q's counts for a classic database).
  std::array<int, kSectionCount> sectionCounts{};
  // Section k's texts; for the pair sections 0 and 2 these are the minima.
  std::array<ValueDictionary, kSectionCount> dictionaries;
  // The maxima of the pair sections, reached through MaximaOf(section).
  std::array<ValueDictionary, 2> pairMaxima;
  // Beside every text above, its number: what the search compares.
  std::array<DictionaryNumbers, kSectionCount> numbers;
  std::array<DictionaryNumbers, 2> pairMaximumNumbers;

  // deviceTable: device number d (1..DeviceCount()) is deviceTable[d - 1].
  std::vector<DeviceRecord> deviceTable;
  // The scanned fields of deviceTable as columns (made by the loaders).
  FieldColumns fieldColumns;

  // By device number as deviceTable; empty for a classic database.
  std::vector<DeviceFacts> facts;
  // The texts the facts' spans point into.
  FactTexts factTexts;

  // The devices on show, entries 1..matchCount, in ascending device number;
  // it has room for every device (ResetMatchList).
  std::vector<int32_t> matchList = std::vector<int32_t>(1, 0);
  int matchCount = 0;

  // How many devices are loaded; the table is the one truth of it.
  int DeviceCount() const { return static_cast<int>(deviceTable.size()); }
  bool HasDevice(int number) const { return number >= 1 && number <= DeviceCount(); }
  const DeviceRecord& Device(int number) const { return deviceTable[number - 1]; }
  bool HasFacts() const { return !facts.empty(); }
  // An empty match list with room for every device.
  void ResetMatchList() {
    matchList.assign(deviceTable.size() + 1, 0);
    matchCount = 0;
  }

  // The maxima of a pair section (kTemperatureSection or kSingleSupplySection)
  // and their numbers.
  ValueDictionary& MaximaOf(int section) { return pairMaxima[PairSlot(section)]; }
  const ValueDictionary& MaximaOf(int section) const { return pairMaxima[PairSlot(section)]; }
  DictionaryNumbers& MaximumNumbersOf(int section) { return pairMaximumNumbers[PairSlot(section)]; }
  const DictionaryNumbers& MaximumNumbersOf(int section) const {
    return pairMaximumNumbers[PairSlot(section)];
  }

 private:
  explicit Database(size_t entries) {
    for (auto& d : dictionaries) d.resize(entries);
    for (auto& d : pairMaxima) d.resize(entries);
    for (auto& n : numbers) n.resize(entries);
    for (auto& n : pairMaximumNumbers) n.resize(entries);
  }
  static int PairSlot(int section) { return section == kTemperatureSection ? 0 : 1; }
};

}  // namespace tessavar::database
