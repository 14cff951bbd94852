#pragma once
// The system calls that writing a set of files makes, behind an interface so
// that tests can make any one of them fail, or stop the process there. Each
// returns as its system call does: -1 (or nullptr) with errno set on failure.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace tessavar::tools {

struct FolderEntry {
  std::string name;
  bool folder = false;  // a folder (a link to one is no folder)
};

class FileOperations {
 public:
  virtual ~FileOperations() = default;
  // open(O_RDONLY | O_DIRECTORY) of a folder, relative to folder (or the
  // current directory for AT_FDCWD), without following a last link.
  virtual int OpenFolder(int folder, const char* name) const;
  // mkdtemp: pathTemplate ends in XXXXXX, which is replaced.
  virtual bool MakeTemporaryFolder(std::string& pathTemplate) const;
  // A new file, never an existing one or a link: O_CREAT | O_EXCL | O_NOFOLLOW.
  virtual int CreateFile(int folder, const char* name) const;
  virtual ssize_t Write(int fd, const void* bytes, size_t size) const;
  virtual int Sync(int fd) const;
  virtual int Close(int fd) const;
  virtual int SetMode(int fd, mode_t mode) const;
  virtual int Status(int fd, struct stat& status) const;
  // renameat2 with RENAME_EXCHANGE: both names must exist.
  virtual int Exchange(int folder, const char* a, const char* b) const;
  // renameat2 with RENAME_NOREPLACE (a plain renameat where the file system
  // has no such flag).
  virtual int RenameNew(int folder, const char* from, const char* to) const;
  // unlinkat; flags AT_REMOVEDIR for a folder.
  virtual int Remove(int folder, const char* name, int flags) const;
  // The entries of a folder, "." and ".." left out; false with errno on
  // failure.
  virtual bool ListFolder(int fd, std::vector<FolderEntry>& entries) const;
};

// The real system calls.
const FileOperations& SystemFileOperations();

}  // namespace tessavar::tools
