#pragma once
// Reading a source text file of the catalogue: regular files only, and no
// larger than a source can sensibly be.
#include <cstddef>
#include <filesystem>
#include <string>

#include "database/catalogue.h"

namespace tessavar::tools {

inline constexpr size_t kSourceFileLimit = size_t{16} << 20;  // 16 MiB

// The whole file, or an error naming it and the system's reason (a folder,
// a FIFO or a device is refused without waiting on it).
bool ReadSourceFile(const std::filesystem::path& path, std::string& text, database::Diagnostics& d);

// The same file in pieces, for files too large to hold whole: Open checks
// it as ReadSourceFile does; Next hands out the next piece (up to 64 KiB),
// false at the end or on a fault (an error in d). At most `limit` bytes.
class SourcePieces {
 public:
  SourcePieces() = default;
  SourcePieces(const SourcePieces&) = delete;
  SourcePieces& operator=(const SourcePieces&) = delete;
  ~SourcePieces();
  bool Open(const std::filesystem::path& path, size_t limit, database::Diagnostics& d);
  bool Next(std::string& piece, database::Diagnostics& d);

 private:
  bool Fail(const std::string& message, database::Diagnostics& d);
  std::string path_;
  int fd_ = -1;
  size_t limit_ = 0;
  size_t total_ = 0;
};

}  // namespace tessavar::tools
