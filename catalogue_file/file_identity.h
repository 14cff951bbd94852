#pragma once
// What tells one file from another under the same name: a file read twice
// by name (by SQLite and by the program) is one file only if both readings
// saw the same identity.
#include <sys/stat.h>

#include <filesystem>
#include <optional>

namespace tessavar::catalogue_file {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

inline std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino};
}

inline std::optional<FileIdentity> IdentityOf(int descriptor) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino};
}

}  // namespace tessavar::catalogue_file
