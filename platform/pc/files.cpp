#include "platform/pc/files.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "platform/text/ascii_case.h"

namespace tessavar::platform {
void FileSystem::Hold(std::string_view name, std::vector<uint8_t> bytes) {
  if (!held_) held_ = std::make_shared<std::map<std::string, std::vector<uint8_t>>>();
  (*held_)[UppercaseAscii(name)] = std::move(bytes);
}

const std::vector<uint8_t>* FileSystem::Held(std::string_view name) const {
  if (!held_) return nullptr;
  auto it = held_->find(UppercaseAscii(name));
  return it == held_->end() ? nullptr : &it->second;
}

std::optional<std::filesystem::path> FileSystem::Find(std::string_view name) const {
  // Names are plain file names in the folder: no separators, no dot names.
  if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..")
    return std::nullopt;
  std::error_code ec;
  auto exact = folder_ / std::string(name);
  if (std::filesystem::is_regular_file(exact, ec)) return exact;
  std::optional<std::filesystem::path> found;
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (SameIgnoringCase(entry, name) && it->is_regular_file(ec)) {
      // Several spellings of one name: take the first in name order.
      if (!found || entry < found->filename().string()) found = it->path();
    }
  }
  return found;
}

bool FileSystem::CanOpen(std::string_view name) const {
  if (Held(name)) return true;
  auto path = Find(name);
  if (!path) return false;
  std::ifstream in(*path, std::ios::binary);
  return in.is_open();
}

std::optional<std::vector<uint8_t>> FileSystem::Read(std::string_view name, size_t maxBytes) const {
  if (const auto* held = Held(name))
    return std::vector<uint8_t>(held->begin(), held->begin() + std::min(held->size(), maxBytes));
  auto path = Find(name);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in.is_open()) return std::nullopt;
  // Read straight into the vector, sized once from the file's size: no
  // buffer beside it and no growth by copying (the device file is read
  // while the table it fills is built, at the peak of the start-up).
  std::vector<uint8_t> bytes;
  std::error_code ec;
  uintmax_t size = std::filesystem::file_size(*path, ec);
  if (!ec) bytes.reserve(static_cast<size_t>(std::min<uintmax_t>(size, maxBytes)));
  constexpr size_t kChunk = 65536;  // when the file holds more than its size said
  while (bytes.size() < maxBytes && in) {
    size_t room = bytes.capacity() - bytes.size();
    if (room == 0 && in.peek() == std::ifstream::traits_type::eof()) break;
    size_t want = std::min(maxBytes - bytes.size(), room > 0 ? room : kChunk);
    size_t before = bytes.size();
    bytes.resize(before + want);
    in.read(reinterpret_cast<char*>(bytes.data() + before), static_cast<std::streamsize>(want));
    bytes.resize(before + static_cast<size_t>(in.gcount()));
  }
  return bytes;
}

std::optional<uintmax_t> FileSystem::Size(std::string_view name) const {
  if (const auto* held = Held(name)) return held->size();
  auto path = Find(name);
  if (!path || !CanOpen(name)) return std::nullopt;
  std::error_code ec;
  uintmax_t size = std::filesystem::file_size(*path, ec);
  if (ec) return std::nullopt;
  return size;
}

std::optional<size_t> FileSystem::ReadInto(std::string_view name, std::span<uint8_t> into) const {
  if (const auto* held = Held(name)) {
    size_t n = std::min(held->size(), into.size());
    std::copy_n(held->begin(), n, into.begin());
    return n;
  }
  auto path = Find(name);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in.is_open()) return std::nullopt;
  in.read(reinterpret_cast<char*>(into.data()), static_cast<std::streamsize>(into.size()));
  return static_cast<size_t>(in.gcount());
}

size_t LargestFreeBlock() {
  // What the system can still give without swapping; a figure, not a promise.
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || size <= 0) return SIZE_MAX;
  return static_cast<size_t>(pages) * static_cast<size_t>(size);
}

}  // namespace tessavar::platform
