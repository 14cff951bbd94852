#pragma once
// The fuzzers' input: the files beside the program, one after another,
// parted by a marker line. Part k is file k of kDatabaseFileNames; a part that is
// missing stands for a file that is missing. What follows the last file is
// the rest, which a fuzzer may read as keys.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "database/file_names.h"

namespace tessavar::fuzz {

inline constexpr std::string_view kMarker = "\n#=TESSAVAR-FILE=#\n";
inline constexpr size_t kFileCount = database::kDatabaseFileCount;

struct FuzzInput {
  std::vector<std::span<const uint8_t>> files;  // at most kFileCount
  std::span<const uint8_t> rest;                // after the last file's marker
};

inline FuzzInput SplitFuzzInput(const uint8_t* data, size_t size) {
  FuzzInput input;
  std::string_view all(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  for (;;) {
    size_t end = all.find(kMarker, start);
    size_t stop = end == std::string_view::npos ? size : end;
    std::span<const uint8_t> piece(data + start, stop - start);
    if (input.files.size() < kFileCount) {
      input.files.push_back(piece);
    } else {
      input.rest = std::span<const uint8_t>(data + start, size - start);
      break;
    }
    if (end == std::string_view::npos) break;
    start = end + kMarker.size();
  }
  return input;
}

// The inverse, for writing seeds and regression inputs.
inline std::vector<uint8_t> JoinFuzzInput(const std::vector<std::vector<uint8_t>>& files) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < files.size(); ++i) {
    if (i > 0) out.insert(out.end(), kMarker.begin(), kMarker.end());
    out.insert(out.end(), files[i].begin(), files[i].end());
  }
  return out;
}

}  // namespace tessavar::fuzz
