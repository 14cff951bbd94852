/*
 * Forwards each FileOperations method to its Linux system call and leaves errno for the caller to
 * read. Where a method takes a folder descriptor, names are resolved against it, so a run of calls
 * keeps to one folder even if its path is renamed meanwhile. RenameNew and ListFolder add steps of
 * their own: a fallback, and a loop that keeps errno meaningful.
 */
#include "tools/tessavar_db/file_operations.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

namespace tessavar::tools {

int FileOperations::OpenFolder(int folder, const char* name) const {
  return ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool FileOperations::MakeTemporaryFolder(std::string& pathTemplate) const {
  return ::mkdtemp(pathTemplate.data()) != nullptr;
}

int FileOperations::CreateFile(int folder, const char* name) const {
  return ::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

ssize_t FileOperations::Write(int fd, const void* bytes, size_t size) const {
  return ::write(fd, bytes, size);
}

int FileOperations::Sync(int fd) const {
  return ::fsync(fd);
}

int FileOperations::Close(int fd) const {
  return ::close(fd);
}

int FileOperations::SetMode(int fd, mode_t mode) const {
  return ::fchmod(fd, mode);
}

int FileOperations::Status(int fd, struct stat& status) const {
  return ::fstat(fd, &status);
}

int FileOperations::Exchange(int folder, const char* a, const char* b) const {
  return ::renameat2(folder, a, folder, b, RENAME_EXCHANGE);
}

int FileOperations::RenameNew(int folder, const char* from, const char* to) const {
  int result = ::renameat2(folder, from, folder, to, RENAME_NOREPLACE);
  // EEXIST must not reach the fallback: a plain renameat would replace the file that holds the
  // name.
  if (result != 0 && (errno == EINVAL || errno == ENOSYS))
    result = ::renameat(folder, from, folder, to);
  return result;
}

int FileOperations::Remove(int folder, const char* name, int flags) const {
  return ::unlinkat(folder, name, flags);
}

bool FileOperations::ListFolder(int fd, std::vector<FolderEntry>& entries) const {
  // closedir also closes the descriptor under the stream, so the stream gets a duplicate and fd
  // stays open for the caller. Both share one read position, hence the rewind.
  int copy = ::dup(fd);
  if (copy < 0) return false;
  DIR* dir = ::fdopendir(copy);
  if (!dir) {
    int saved = errno;
    ::close(copy);
    errno = saved;
    return false;
  }
  ::rewinddir(dir);
  entries.clear();
  // readdir returns null at the end and on failure alike; only an errno cleared before each call
  // tells them apart.
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    FolderEntry e{entry->d_name, entry->d_type == DT_DIR};
    // Some file systems give no entry type.
    if (entry->d_type == DT_UNKNOWN) {
      struct stat status {};
      e.folder = ::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                 S_ISDIR(status.st_mode);
    }
    if (e.name != "." && e.name != "..") entries.push_back(std::move(e));
    errno = 0;
  }
  int saved = errno;
  ::closedir(dir);
  errno = saved;
  return saved == 0;
}

const FileOperations& SystemFileOperations() {
  static const FileOperations system;
  return system;
}

}  // namespace tessavar::tools
