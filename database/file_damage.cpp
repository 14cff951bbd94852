#include "database/file_damage.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "database/database_files.h"
#include "database/file_names.h"
#include "database/parameters.h"
#include "database/pc_text.h"

namespace tessavar::database {
namespace {

using Counts = std::array<uint8_t, kSectionCount>;

// The bytes of VELDRIN.Q that hold the word and the 36 counts; the
// reserved last byte may be missing.
constexpr size_t kCountBytesNeeded = kSectionCountsBytes - 1;

// "1 byte", "390 bytes"
std::string Counted(uintmax_t count, std::string_view thing) {
  return std::to_string(count) + " " + std::string(thing) + (count == 1 ? "" : "s");
}

std::optional<std::string> CountsProblem(size_t size) {
  if (size == 0 || size >= kCountBytesNeeded) return std::nullopt;
  return Counted(size, "byte") + ", its counts need " + std::to_string(kCountBytesNeeded);
}

// The number of lines VELDRIN.ARR must hold for the counts.
size_t LinesNeeded(const Counts& counts) {
  size_t lines = 0;
  for (int k = 0; k < kSectionCount; ++k) lines += size_t{counts[k]} * (IsPairSection(k) ? 2 : 1);
  return lines;
}

std::optional<std::string> DictionaryProblem(std::span<const uint8_t> text, const Counts& counts) {
  const size_t needed = LinesNeeded(counts);
  PcTextReader reader(text);
  size_t lines = 0;
  while (lines < needed && !reader.AtEnd()) {
    reader.ReadLine(0);
    ++lines;
  }
  if (lines == needed) return std::nullopt;
  return "cut short: " + Counted(lines, "line") + ", " + std::string(kCountsFile) + " counts " +
         std::to_string(needed);
}

std::string DeviceText(size_t number) {
  return "device " + std::to_string(number) + ": ";
}

std::optional<std::string> IndexProblem(const DeviceRecord& record, int offset, int section,
                                        std::string_view name, const Counts& counts) {
  const uint8_t index = record.Index(offset);
  if (index <= counts[section]) return std::nullopt;
  return std::string(name) + " index " + std::to_string(index) + " past " +
         std::to_string(counts[section]) + " values";
}

std::optional<std::string> ConditionProblem(const DeviceRecord& record, const ParameterInfo& p,
                                            const Counts& counts) {
  const uint8_t length = record.bytes[p.conditionOffset];
  if (length > p.conditionMaximum)
    return std::to_string(length) + " " + std::string(p.name) + " conditions, at most " +
           std::to_string(p.conditionMaximum);
  for (int i = 1; i <= length; ++i) {
    const uint8_t phrase = record.bytes[p.conditionOffset + i];
    if (phrase > counts[kConditionSection])
      return std::string(p.name) + " condition " + std::to_string(phrase) + " past " +
             std::to_string(counts[kConditionSection]) + " phrases";
  }
  return std::nullopt;
}

// The first field of the record that its format cannot hold or that
// points past the dictionaries.
std::optional<std::string> RecordProblem(const DeviceRecord& record, const Counts& counts) {
  if (record.bytes[kNameOffset] > kNameLength)
    return "a name of " + std::to_string(record.bytes[kNameOffset]) + " characters, at most " +
           std::to_string(kNameLength);
  for (const ParameterInfo& p : ParameterCatalogue()) {
    if (p.section >= 0) {
      if (auto problem = IndexProblem(record, p.recordOffset, p.section, p.name, counts))
        return problem;
    }
    if (p.source == ValueSource::DualSupply) {
      if (auto problem =
              IndexProblem(record, kDualMaximumOffset, kDualMaximumSection, p.name, counts))
        return problem;
    }
    if (p.conditionMaximum > 0) {
      if (auto problem = ConditionProblem(record, p, counts)) return problem;
    }
  }
  return std::nullopt;
}

// size: the whole file's; bytes: at most its first 1000 records.
std::optional<std::string> DevicesProblem(uintmax_t size, std::span<const uint8_t> bytes,
                                          const Counts& counts) {
  if (size % kRecordSize != 0)
    return Counted(size, "byte") + ", not whole records of " + std::to_string(kRecordSize);
  if (size / kRecordSize > uintmax_t{kMaxDevices})
    return std::to_string(size / kRecordSize) + " records, at most " + std::to_string(kMaxDevices);
  for (size_t n = 0; n < bytes.size() / kRecordSize; ++n) {
    DeviceRecord record;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(n * kRecordSize), kRecordSize,
                record.bytes.begin());
    if (auto problem = RecordProblem(record, counts)) return DeviceText(n + 1) + *problem;
  }
  return std::nullopt;
}

}  // namespace

std::vector<FileDamage> FindDamage(const platform::FileSystem& files) {
  std::vector<FileDamage> found;
  auto note = [&](const char* file, std::optional<std::string> problem) {
    if (problem) found.push_back({file, std::move(*problem)});
  };
  Counts counts{};
  if (auto q = files.Read(kCountsFile, kSectionCountsBytes)) {
    note(kCountsFile, CountsProblem(q->size()));
    for (int k = 0; k < kSectionCount; ++k) counts[k] = 2 + size_t(k) < q->size() ? (*q)[2 + k] : 0;
  }
  if (auto arr = files.Read(kDictionariesFile, kValueFileLimit))
    note(kDictionariesFile, DictionaryProblem(*arr, counts));
  if (auto dat = files.Read(kDevicesFile, kDeviceFileLimit)) {
    // A file read whole is its own size; one that fills the table may be longer.
    const uintmax_t size = dat->size() < kDeviceFileLimit
                               ? dat->size()
                               : files.Size(kDevicesFile).value_or(dat->size());
    note(kDevicesFile, DevicesProblem(size, *dat, counts));
  }
  return found;
}

std::string DamageText(const FileDamage& damage) {
  return std::string(damage.file) + ": " + damage.problem;
}

}  // namespace tessavar::database
