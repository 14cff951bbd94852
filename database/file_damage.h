#pragma once
// Whether the three files of a database agree with each other and with what
// their format can hold: VELDRIN.Q's counts against the lines of VELDRIN.ARR,
// and every record of VELDRIN.DAT against both. A database that fails is
// refused as a whole, never loaded in part.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/database.h"
#include "platform/pc/files.h"

namespace tessavar::database {

struct FileDamage {
  std::string_view file;  // one of the database's file names
  std::string problem;    // what is wrong with it, in words
};

// The first problem of each of VELDRIN.Q, VELDRIN.ARR and VELDRIN.DAT, in
// that order; empty when the files agree. A file that cannot be opened is
// left to the opening check; an empty VELDRIN.Q holds no counts (all 0).
std::vector<FileDamage> FindDamage(const platform::FileSystem& files);

// The first field of a device record (of either format, as the model
// holds it) that points past its dictionary (counts: the entries of each
// section), or a string of conditions longer than its field holds or
// pointing past the phrases: what is wrong, in words.
std::optional<std::string> RecordIndexProblem(const DeviceRecord& record,
                                              std::span<const int, kSectionCount> counts);

// The most each field of a record may hold for RecordIndexProblem to find
// nothing (the largest int where the rule says nothing): a record within
// them all has no problem; one past them may still have none (a string of
// conditions is read only as far as its length).
std::array<int, kRecordSize> FieldBounds(std::span<const int, kSectionCount> counts);

// "VELDRIN.DAT: device 3: ..." for messages.
std::string DamageText(const FileDamage& damage);

}  // namespace tessavar::database
