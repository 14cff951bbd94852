#pragma once
// Files are opened by name in the program's folder (the current directory),
// with the letter case of the name ignored, as on the PC.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessavar::platform {

class FileSystem {
 public:
  explicit FileSystem(std::filesystem::path folder = ".") : folder_(std::move(folder)) {}

  // The path of the regular file whose name equals name when the letter
  // case is ignored; an exact match is preferred. nullopt when there is none.
  std::optional<std::filesystem::path> Find(std::string_view name) const;

  // Whether the file can be opened for reading.
  bool CanOpen(std::string_view name) const;

  // Up to maxBytes bytes of the file; nullopt when it cannot be opened.
  std::optional<std::vector<uint8_t>> Read(std::string_view name, size_t maxBytes) const;
  // The file's size in bytes; nullopt when it cannot be opened.
  std::optional<uintmax_t> Size(std::string_view name) const;
  // The file's first bytes, up to into.size(), straight into the caller's
  // memory; how many were read, or nullopt when it cannot be opened.
  std::optional<size_t> ReadInto(std::string_view name, std::span<uint8_t> into) const;

  const std::filesystem::path& Folder() const { return folder_; }

  // A file held in memory rather than in the folder (a catalogue database's
  // notice and logo): it is read as a file of that name would be, before the
  // folder's. Copies of this FileSystem share them.
  void Hold(std::string_view name, std::vector<uint8_t> bytes);

 private:
  const std::vector<uint8_t>* Held(std::string_view name) const;

  std::filesystem::path folder_;
  std::shared_ptr<std::map<std::string, std::vector<uint8_t>>> held_;
};

// The largest block of memory that can be had in one piece, in bytes.
size_t LargestFreeBlock();

}  // namespace tessavar::platform
