#include "database/database_files.h"

#include <algorithm>
#include <string>

namespace tessavar::database {
namespace {

// Reads VELDRIN.ARR line by line as the PC's text files read: a carriage
// return ends a line and a line feed right after it is skipped; a line feed
// alone is an ordinary character; Ctrl-Z ends the text.
class LineReader {
 public:
  explicit LineReader(std::span<const uint8_t> bytes) : bytes_(bytes) {
    auto end = std::find(bytes_.begin(), bytes_.end(), kEndOfText);
    bytes_ = bytes_.first(static_cast<size_t>(end - bytes_.begin()));
  }

  // At most maxLength characters of the current line; then on to the start
  // of the next line.
  std::string ReadValue(size_t maxLength) {
    std::string value;
    while (pos_ < bytes_.size() && bytes_[pos_] != kCarriageReturn) {
      if (value.size() < maxLength) value += static_cast<char>(bytes_[pos_]);
      ++pos_;
    }
    if (pos_ < bytes_.size()) ++pos_;  // the carriage return
    if (pos_ < bytes_.size() && bytes_[pos_] == kLineFeed) ++pos_;
    return value;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

void AppendLine(std::vector<uint8_t>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(kCarriageReturn);
  out.push_back(kLineFeed);
}

bool IsPairSection(int k) {
  return k == kTemperatureSection || k == kSingleSupplySection;
}
int PairSlot(int k) {
  return k == kTemperatureSection ? 0 : 1;
}

}  // namespace

void ClearDatabase(Database& db) {
  db.QWord = 0;
  db.SectionCounts.fill(0);
  for (auto& dictionary : db.Dictionaries) dictionary.fill({});
  for (auto& dictionary : db.PairMaxima) dictionary.fill({});
  for (auto& numbers : db.Numbers) numbers.fill({});
  for (auto& numbers : db.PairMaximumNumbers) numbers.fill({});
  db.DeviceTable.clear();
  db.DeviceCount = 0;
}

void ReadSectionCounts(std::span<const uint8_t> bytes, Database& db) {
  auto byte = [&](size_t i) -> uint8_t { return i < bytes.size() ? bytes[i] : 0; };
  db.QWord = static_cast<uint16_t>(byte(0) | (byte(1) << 8));
  for (int k = 0; k < kSectionCount; ++k) db.SectionCounts[k] = byte(2 + k);
}

void ReadValueDictionaries(std::span<const uint8_t> bytes, Database& db) {
  LineReader reader(bytes);
  for (int k = 0; k < kSectionCount; ++k) {
    const int count = db.SectionCounts[k];
    for (int i = 1; i <= count; ++i) db.Dictionaries[k][i] = reader.ReadValue(kSectionLength[k]);
    if (IsPairSection(k)) {
      for (int i = 1; i <= count; ++i)
        db.PairMaxima[PairSlot(k)][i] = reader.ReadValue(kSectionLength[k]);
    }
  }
  ReadDictionaryNumbers(db);
}

void ReadDictionaryNumbers(Database& db) {
  auto read = [](const ValueDictionary& texts, DictionaryNumbers& numbers) {
    for (size_t i = 0; i < texts.size(); ++i) numbers[i] = ValueNumber::Of(texts[i]);
  };
  for (int k = 0; k < kSectionCount; ++k) read(db.Dictionaries[k], db.Numbers[k]);
  for (int j = 0; j < 2; ++j) read(db.PairMaxima[j], db.PairMaximumNumbers[j]);
}

size_t DeviceRecordCount(size_t bytes) {
  return std::min(bytes / kRecordSize, size_t{kMaxDevices});
}

void ReadDeviceRecords(std::span<const uint8_t> bytes, Database& db) {
  size_t count = DeviceRecordCount(bytes.size());
  db.DeviceTable.clear();
  db.DeviceTable.reserve(count);
  for (size_t n = 0; n < count; ++n) {
    DeviceRecord record;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(n * kRecordSize), kRecordSize,
                record.bytes.begin());
    db.DeviceTable.push_back(record);
  }
  db.DeviceCount = static_cast<int16_t>(count);
}

std::vector<uint8_t> WriteSectionCounts(const Database& db) {
  std::vector<uint8_t> out(kSectionCountsBytes, 0);
  out[0] = static_cast<uint8_t>(db.QWord & 0xFF);
  out[1] = static_cast<uint8_t>(db.QWord >> 8);
  for (int k = 0; k < kSectionCount; ++k) out[2 + k] = db.SectionCounts[k];
  return out;
}

std::vector<uint8_t> WriteValueDictionaries(const Database& db) {
  std::vector<uint8_t> out;
  for (int k = 0; k < kSectionCount; ++k) {
    const int count = db.SectionCounts[k];
    for (int i = 1; i <= count; ++i) AppendLine(out, db.Dictionaries[k][i]);
    if (IsPairSection(k)) {
      for (int i = 1; i <= count; ++i) AppendLine(out, db.PairMaxima[PairSlot(k)][i]);
    }
  }
  return out;
}

std::vector<uint8_t> WriteDeviceRecords(const Database& db) {
  std::vector<uint8_t> out;
  out.reserve(db.DeviceTable.size() * kRecordSize);
  for (const auto& record : db.DeviceTable)
    out.insert(out.end(), record.bytes.begin(), record.bytes.end());
  return out;
}

}  // namespace tessavar::database
