#include "database/file_damage.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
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

// The lines of the text as PcTextReader reads them: each carriage return
// ends one, a line feed after it is skipped, and what is left after the
// last one is one more; Ctrl-Z ends the text.
size_t LineCount(std::span<const uint8_t> text) {
  if (text.empty()) return 0;  // memchr wants a real pointer
  const uint8_t* begin = text.data();
  const uint8_t* end = begin + text.size();
  if (const void* stop = std::memchr(begin, kEndOfText, text.size()))
    end = static_cast<const uint8_t*>(stop);
  size_t lines = 0;
  const uint8_t* rest = begin;
  while (rest < end) {
    const void* cr = std::memchr(rest, kCarriageReturn, static_cast<size_t>(end - rest));
    ++lines;
    if (!cr) break;
    rest = static_cast<const uint8_t*>(cr) + 1;
    if (rest < end && *rest == kLineFeed) ++rest;
  }
  return lines;
}

std::optional<std::string> DictionaryProblem(std::span<const uint8_t> text, const Counts& counts) {
  const size_t needed = LinesNeeded(counts);
  const size_t lines = LineCount(text);
  if (lines >= needed) return std::nullopt;
  return "cut short: " + Counted(lines, "line") + ", " + std::string(kCountsFile) + " counts " +
         std::to_string(needed);
}

std::string DeviceText(size_t number) {
  return "device " + std::to_string(number) + ": ";
}

// The fields of a record that the check reads, from the parameter
// catalogue: every index byte with its section, and every condition string
// once with the number of conditions it holds.
struct IndexField {
  uint8_t offset;
  int8_t section;
  std::string_view name;
};
struct ConditionField {
  uint8_t offset, maximum;
  std::string_view name;
};
struct RecordFields {
  std::vector<IndexField> indexes;
  std::vector<ConditionField> conditions;
};

const RecordFields& Fields() {
  static const RecordFields fields = [] {
    RecordFields f;
    for (const ParameterInfo& p : ParameterCatalogue()) {
      if (p.section >= 0) f.indexes.push_back({p.recordOffset, p.section, p.name});
      if (p.source == ValueSource::DualSupply)
        f.indexes.push_back({kDualMaximumOffset, kDualMaximumSection, p.name});
      const bool known =
          std::any_of(f.conditions.begin(), f.conditions.end(),
                      [&](const ConditionField& c) { return c.offset == p.conditionOffset; });
      if (p.conditionMaximum > 0 && !known)
        f.conditions.push_back({p.conditionOffset, p.conditionMaximum, p.name});
    }
    return f;
  }();
  return fields;
}

// The first index field of a record (at(offset) reads its field) that
// points past its section's entries, or condition string that holds more
// than its field has room for or points past the phrases.
template <typename Field, typename SectionCounts>
std::optional<std::string> IndexProblem(const Field& at, const SectionCounts& counts) {
  const RecordFields& fields = Fields();
  for (const IndexField& f : fields.indexes) {
    const auto index = at(f.offset);
    if (index > counts[f.section])
      return std::string(f.name) + " index " + std::to_string(index) + " past " +
             std::to_string(counts[f.section]) + " values";
  }
  const auto phrases = counts[kConditionSection];
  for (const ConditionField& f : fields.conditions) {
    const auto length = at(f.offset);
    if (length > f.maximum)
      return std::to_string(length) + " " + std::string(f.name) + " conditions, at most " +
             std::to_string(f.maximum);
    for (int i = 1; i <= length; ++i)
      if (at(f.offset + i) > phrases)
        return std::string(f.name) + " condition " + std::to_string(at(f.offset + i)) + " past " +
               std::to_string(phrases) + " phrases";
  }
  return std::nullopt;
}

// The first field of the record that its format cannot hold or that
// points past the dictionaries.
std::optional<std::string> RecordProblem(const uint8_t* record, const Counts& counts) {
  if (record[kNameOffset] > kNameLength)
    return "a name of " + std::to_string(record[kNameOffset]) + " characters, at most " +
           std::to_string(kNameLength);
  return IndexProblem([record](int offset) { return record[offset]; }, counts);
}

// size: the whole file's; bytes: at most its first 1000 records.
std::optional<std::string> DevicesProblem(uintmax_t size, std::span<const uint8_t> bytes,
                                          const Counts& counts) {
  if (size % kRecordSize != 0)
    return Counted(size, "byte") + ", not whole records of " + std::to_string(kRecordSize);
  if (size / kRecordSize > uintmax_t{kMaxDevices})
    return std::to_string(size / kRecordSize) + " records, at most " + std::to_string(kMaxDevices);
  for (size_t n = 0; n < bytes.size() / kRecordSize; ++n)
    if (auto problem = RecordProblem(bytes.data() + n * kRecordSize, counts))
      return DeviceText(n + 1) + *problem;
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

std::optional<std::string> RecordIndexProblem(const DeviceRecord& record,
                                              std::span<const int, kSectionCount> counts) {
  return IndexProblem([&record](int offset) { return int{record.fields[offset]}; }, counts);
}

std::array<int, kRecordSize> FieldBounds(std::span<const int, kSectionCount> counts) {
  std::array<int, kRecordSize> bounds;
  bounds.fill(INT_MAX);
  const RecordFields& fields = Fields();
  for (const IndexField& f : fields.indexes)
    bounds[f.offset] = std::min(bounds[f.offset], counts[f.section]);
  for (const ConditionField& f : fields.conditions) {
    bounds[f.offset] = std::min<int>(bounds[f.offset], f.maximum);
    for (int i = 1; i <= f.maximum; ++i)
      bounds[f.offset + i] = std::min(bounds[f.offset + i], counts[kConditionSection]);
  }
  return bounds;
}

std::string DamageText(const FileDamage& damage) {
  return std::string(damage.file) + ": " + damage.problem;
}

}  // namespace tessavar::database
