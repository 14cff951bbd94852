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

}  // namespace tessavar::tools
