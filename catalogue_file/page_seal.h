#pragma once
// The page seal of a catalogue database: the writer keeps the last bytes of
// every page for a checksum of the rest of that page (SQLite's reserved bytes
// per page, which it never reads or writes itself), so that a reader can tell
// in one fast pass that the file is byte for byte as the tool wrote it. Any
// other change (damage, or an edit by another program, which leaves the
// checksums as they were) breaks the seal, and the file is then checked and
// read in full.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "catalogue_file/file_identity.h"

namespace tessavar::catalogue_file {

// The bytes at the end of each page that hold its checksum.
inline constexpr int kSealBytes = 8;

enum class Seal : uint8_t {
  Whole,   // every page's checksum matches: the file is as it was written
  Broken,  // some page differs, or the file is not whole pages
  None,    // the file keeps no room for a seal (older files, other writers)
};

// Keeps the room for the seal in every page of a database with nothing in it
// yet; false when SQLite will not.
bool KeepSealRoom(sqlite3* db);

// Seals every page of a complete database image made with the room kept;
// false (the image unchanged) when it has no room for a seal.
bool SealPages(std::span<uint8_t> image);

// The seal of a database image, and of a file (read in parallel, where the
// machine has threads). A file that cannot be read has none. identity, when
// given, is set to the file that was read.
Seal SealOf(std::span<const uint8_t> image);
Seal ReadSeal(const std::filesystem::path& path, std::optional<FileIdentity>* identity = nullptr);

}  // namespace tessavar::catalogue_file
