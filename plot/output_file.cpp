/*
 * Writes the bytes to a temporary file in the target's directory, gives it normal permissions,
 * flushes it and renames it over the target. Each failure after creation removes the temporary
 * file and reports the errno of the step that failed.
 */
#include "plot/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace tessavar::plot {
namespace {

std::string Failure(const std::string& what, const std::string& path) {
  return what + " '" + path + "': " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take only part of the bytes, so the loop drops what was taken and goes on; a call
    // interrupted by a signal is repeated.
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The permissions a new file gets under the process's umask.
mode_t NewFileMode() {
  // umask can only be read by setting it, so the old value is put back at once. A mask of 022
  // gives 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::string pattern = path + ".XXXXXX";
  // mkstemp overwrites the six X characters in place and needs a writable, null-terminated buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return Failure("cannot write", path);
  std::string temporary(name.data());
  // mkstemp creates the file readable by its owner alone, hence the fchmod. fsync comes before the
  // rename so that the new name does not refer to data still unwritten.
  bool written = WriteAll(fd, bytes) && ::fchmod(fd, NewFileMode()) == 0 && ::fsync(fd) == 0;
  // close and unlink may change errno, so the cause is saved first.
  int saved = errno;
  // close can report a write error of its own, but it must not replace an earlier one.
  if (::close(fd) != 0 && written) {
    written = false;
    saved = errno;
  }
  if (written && ::rename(temporary.c_str(), path.c_str()) == 0) return {};
  if (written) saved = errno;
  ::unlink(temporary.c_str());
  errno = saved;
  return Failure("cannot write", path);
}

}  // namespace tessavar::plot
