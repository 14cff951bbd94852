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

bool ReadSourceFile(const std::filesystem::path& path, std::string& text,
                    database::Diagnostics& d) {
  auto fail = [&](const std::string& message) {
    d.errors.push_back({path.string(), 0, 0, message});
    return false;
  };
  // Without O_NONBLOCK, opening a FIFO would wait for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return fail("cannot be read: " + SystemReason(errno));
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    int error = errno;
    ::close(fd);
    return fail("cannot be read: " + SystemReason(error));
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    return fail(std::string("is ") + KindOf(status.st_mode) + ", not a text file");
  }
  if (static_cast<unsigned long long>(status.st_size) > kSourceFileLimit) {
    ::close(fd);
    return fail("has " + std::to_string(status.st_size) + " bytes; a source holds at most " +
                std::to_string(kSourceFileLimit));
  }
  text.clear();
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int error = errno;
      ::close(fd);
      return fail("cannot be read: " + SystemReason(error));
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > kSourceFileLimit) {  // it grew while being read
      ::close(fd);
      return fail("has more than " + std::to_string(kSourceFileLimit) +
                  " bytes; a source holds at most that");
    }
  }
  ::close(fd);
  return true;
}

}  // namespace tessavar::tools
