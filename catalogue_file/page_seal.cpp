#include "catalogue_file/page_seal.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "catalogue_file/tasks_at_once.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace tessavar::catalogue_file {
namespace {

constexpr size_t kHeaderBytes = 100;
// Each reading thread's share of a file, at least; and what it reads at once.
constexpr size_t kBytesPerTask = size_t{4} << 20;
constexpr size_t kReadBytes = size_t{64} << 10;

// The page size, reserved bytes and size in pages a database header gives; a
// page size of 0 where the header is no SQLite header of a valid size.
struct PageLayout {
  size_t pageSize = 0;
  size_t reserved = 0;
  size_t pages = 0;  // the file's size in pages, as the header says it
};

PageLayout LayoutOf(std::span<const uint8_t> header) {
  static constexpr char kMagic[] = "SQLite format 3";
  if (header.size() < kHeaderBytes || !std::equal(kMagic, kMagic + sizeof kMagic, header.begin()))
    return {};
  size_t size = (size_t{header[16]} << 8) | header[17];
  if (size == 1) size = 65536;
  if (size < 512 || (size & (size - 1)) != 0) return {};
  const size_t pages = (size_t{header[28]} << 24) | (size_t{header[29]} << 16) |
                       (size_t{header[30]} << 8) | header[31];
  return {size, header[20], pages};
}

// The checksum of page number (from 1) of the bytes before its seal.
uint64_t PageChecksum(const uint8_t* page, size_t pageSize, size_t number) {
  return XXH3_64bits_withSeed(page, pageSize - kSealBytes, number);
}

uint64_t StoredChecksum(const uint8_t* page, size_t pageSize) {
  uint64_t value = 0;
  for (int i = kSealBytes - 1; i >= 0; --i) value = (value << 8) | page[pageSize - kSealBytes + i];
  return value;
}

// Whether pages first.. of the bytes (whole pages) all keep their seals.
bool PagesSealed(const uint8_t* bytes, size_t count, size_t pageSize, size_t first) {
  for (size_t p = 0; p < count; ++p) {
    const uint8_t* page = bytes + p * pageSize;
    if (PageChecksum(page, pageSize, first + p) != StoredChecksum(page, pageSize)) return false;
  }
  return true;
}

class Descriptor {
 public:
  explicit Descriptor(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads exactly size bytes at offset; false on an error or the file's end.
bool ReadAt(int fd, uint8_t* into, size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t got = ::pread(fd, into, size, offset);
    if (got <= 0) return false;
    into += got;
    size -= static_cast<size_t>(got);
    offset += got;
  }
  return true;
}

}  // namespace

bool KeepSealRoom(sqlite3* db) {
  int reserve = kSealBytes;
  return sqlite3_file_control(db, "main", SQLITE_FCNTL_RESERVE_BYTES, &reserve) == SQLITE_OK;
}

bool SealPages(std::span<uint8_t> image) {
  const PageLayout layout = LayoutOf(image);
  if (layout.pageSize == 0 || layout.reserved < kSealBytes || image.size() % layout.pageSize != 0)
    return false;
  const size_t pages = image.size() / layout.pageSize;
  for (size_t p = 0; p < pages; ++p) {
    uint8_t* page = image.data() + p * layout.pageSize;
    uint64_t sum = PageChecksum(page, layout.pageSize, p + 1);
    for (int i = 0; i < kSealBytes; ++i, sum >>= 8)
      page[layout.pageSize - kSealBytes + i] = static_cast<uint8_t>(sum);
  }
  return true;
}

Seal SealOf(std::span<const uint8_t> image) {
  const PageLayout layout = LayoutOf(image);
  if (layout.pageSize == 0 || layout.reserved < kSealBytes) return Seal::None;
  if (image.size() != layout.pages * layout.pageSize) return Seal::Broken;
  return PagesSealed(image.data(), image.size() / layout.pageSize, layout.pageSize, 1)
             ? Seal::Whole
             : Seal::Broken;
}

Seal ReadSeal(const std::filesystem::path& path, std::optional<FileIdentity>* identity) {
  if (identity) identity->reset();
  const Descriptor file(path);
  if (file.get() < 0) return Seal::None;
  struct stat status {};
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return Seal::None;
  if (identity) *identity = FileIdentity{status.st_dev, status.st_ino};
  uint8_t header[kHeaderBytes];
  if (!ReadAt(file.get(), header, kHeaderBytes, 0)) return Seal::None;
  const PageLayout layout = LayoutOf(header);
  if (layout.pageSize == 0 || layout.reserved < kSealBytes) return Seal::None;
  const auto size = static_cast<size_t>(status.st_size);
  // The header, sealed with its page, gives the size the file was written
  // with: a file cut at a page's end is not whole.
  if (size != layout.pages * layout.pageSize) return Seal::Broken;
  const size_t pages = layout.pages;
  const size_t pagesPerRead = std::max<size_t>(1, kReadBytes / layout.pageSize);
  const size_t tasks = std::clamp<size_t>(size / kBytesPerTask, 1,
                                          std::max(1u, std::thread::hardware_concurrency()));
  std::atomic<bool> broken{false};
  RunAtOnce(tasks, [&](size_t t) {
    const size_t from = pages * t / tasks, to = pages * (t + 1) / tasks;
    std::vector<uint8_t> buffer(std::min(to - from, pagesPerRead) * layout.pageSize);
    for (size_t p = from; p < to && !broken.load(std::memory_order_relaxed); p += pagesPerRead) {
      const size_t count = std::min(pagesPerRead, to - p);
      const size_t bytes = count * layout.pageSize;
      if (!ReadAt(file.get(), buffer.data(), bytes, static_cast<off_t>(p * layout.pageSize)) ||
          !PagesSealed(buffer.data(), count, layout.pageSize, p + 1))
        broken = true;
    }
  });
  return broken ? Seal::Broken : Seal::Whole;
}

}  // namespace tessavar::catalogue_file
