/*
 * Reads a regular file of limited size, in pieces or whole. Open checks the file it has opened and
 * keeps the descriptor, Next hands out piece after piece until it returns false, and the
 * whole-file reader joins those pieces. Faults go through one helper that records the error under
 * the path and closes the descriptor; -1 marks a reader that has ended, failed or was not opened.
 */
#include "tools/tessavar_db/source_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tessavar::tools {
namespace {

std::string SystemReason(int error) {
  return std::error_code(error, std::generic_category()).message();
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

}  // namespace

SourcePieces::~SourcePieces() {
  if (fd_ >= 0) ::close(fd_);
}

bool SourcePieces::Fail(const std::string& message, database::Diagnostics& d) {
  d.errors.push_back({path_, 0, 0, message});
  // Callers build the message, errno's text included, before this close can change errno.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  return false;
}

bool SourcePieces::Open(const std::filesystem::path& path, size_t limit, database::Diagnostics& d) {
  path_ = path.string();
  limit_ = limit;
  // Without O_NONBLOCK, opening a FIFO would wait for a writer.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) return Fail("cannot be read: " + SystemReason(errno), d);
  struct stat status {};
  if (::fstat(fd_, &status) != 0) return Fail("cannot be read: " + SystemReason(errno), d);
  if (!S_ISREG(status.st_mode))
    return Fail(std::string("is ") + KindOf(status.st_mode) + ", not a text file", d);
  // The limit itself is allowed: with 16777216, a file of 16777216 bytes passes and one of
  // 16777217 is refused.
  if (static_cast<unsigned long long>(status.st_size) > limit_)
    return Fail("has " + std::to_string(status.st_size) + " bytes; a source holds at most " +
                    std::to_string(limit_),
                d);
  return true;
}

bool SourcePieces::Next(std::string& piece, database::Diagnostics& d) {
  if (fd_ < 0) return false;
  // The call before may have shrunk the piece, so it is widened again; after a false return its
  // contents are not file data to use.
  piece.resize(65536);
  for (;;) {
    ssize_t n = ::read(fd_, piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail("cannot be read: " + SystemReason(errno), d);
    if (n == 0) {
      ::close(fd_);
      fd_ = -1;
      return false;
    }
    total_ += static_cast<size_t>(n);
    if (total_ > limit_)  // it grew while being read
      return Fail("has more than " + std::to_string(limit_) + " bytes; a source holds at most that",
                  d);
    piece.resize(static_cast<size_t>(n));
    return true;
  }
}

bool ReadSourceFile(const std::filesystem::path& path, std::string& text,
                    database::Diagnostics& d) {
  SourcePieces file;
  if (!file.Open(path, kSourceFileLimit, d)) return false;
  text.clear();
  std::string piece;
  while (file.Next(piece, d)) text += piece;
  // Next returns false at the end and on a fault alike, so d decides; an error already in d on
  // entry also gives false.
  return d.errors.empty();
}

}  // namespace tessavar::tools
