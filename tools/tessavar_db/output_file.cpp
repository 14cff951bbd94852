/*
 * Replaces one file by way of a temporary one in the same folder. WriteFileAtomically blocks the
 * stopping signals, then FileWriter checks the target, writes and syncs the temporary file, looks
 * for a pending signal and renames. While temporary_ holds a name, the destructor removes that
 * file, which covers failures and interruptions alike. The former signal mask comes back only
 * after this cleanup, and a signal held until then takes effect there.
 */
#include "tools/tessavar_db/output_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "tools/tessavar_db/output_folder.h"

namespace tessavar::tools {
namespace {

namespace fs = std::filesystem;

std::string SystemReason() {
  return std::error_code(errno, std::generic_category()).message();
}

// The mode a new file gets: what creat would give it.
mode_t NewFileMode() {
  // The mask can only be read by setting it, so it is set to 0 and put back at once. A mask of 022
  // gives mode 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes) {
  // A write may take only part of the bytes, so the loop goes on with the rest, and an interrupted
  // call is repeated.
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno; EIO gives SystemReason something to tell.
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

class FileWriter {
 public:
  FileWriter(const fs::path& path, std::string_view bytes, const Replaceable& replaceable)
      : path_(path), bytes_(bytes), replaceable_(replaceable) {}
  ~FileWriter() {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
  }

  // 0 when written; else the stopping signal that came first, or -1 on a
  // failure (error_ says why).
  int Run() {
    if (!CheckTarget() || !WriteTemporary()) return -1;
    // The last point at which stopping leaves the old file in place; after the rename a signal no
    // longer changes the outcome.
    if (int s = PendingStoppingSignal()) {
      error_ = path_.string() + ": interrupted (" + SignalName(s) + ")";
      return s;
    }
    if (::rename(temporary_.c_str(), path_.c_str()) != 0)
      return Fail(path_.string() + ": cannot be replaced: " + SystemReason());
    // The temporary name is gone after the rename; an empty string tells the destructor that there
    // is nothing to remove.
    temporary_.clear();
    int folder = ::open(parent_.c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
      if (::fsync(folder) != 0)
        std::fprintf(stderr, "tessavar-db: warning: %s: the new file may not be on the disk yet\n",
                     parent_.c_str());
      ::close(folder);
    }
    return 0;
  }
  const std::string& error() const { return error_; }

 private:
  int Fail(const std::string& message) {
    error_ = message;
    return -1;
  }
  bool Refuse(const std::string& message) {
    error_ = message;
    return false;
  }

  bool CheckTarget() {
    if (!path_.has_filename()) return Refuse(path_.string() + ": names no file");
    parent_ = path_.parent_path().empty() ? fs::path(".") : path_.parent_path();
    std::error_code ec;
    fs::create_directories(parent_, ec);
    if (ec) return Refuse(parent_.string() + ": cannot make the folder: " + ec.message());
    const fs::file_status status = fs::symlink_status(path_, ec);
    mode_ = NewFileMode();
    if (!fs::exists(status)) return true;
    if (fs::is_symlink(status)) return Refuse(path_.string() + ": is a link; name the file itself");
    if (!fs::is_regular_file(status))
      return Refuse(path_.string() + ": is " +
                    (fs::is_directory(status) ? "a folder" : "no regular file"));
    if (!replaceable_(path_))
      return Refuse(path_.string() +
                    ": holds something other than what this command writes; it is not replaced "
                    "(name another file, or move it away)");
    struct stat old {};
    // A replaced file hands its permission bits on to the new one instead of the default from the
    // umask.
    if (::stat(path_.c_str(), &old) == 0) mode_ = old.st_mode & 07777;
    return true;
  }

  bool WriteTemporary() {
    std::string pattern = (parent_ / ("." + path_.filename().string() + ".new-XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return Refuse(parent_.string() + ": cannot make a file: " + SystemReason());
    // Recorded before anything else can fail, so that the destructor removes the file on each
    // later error.
    temporary_ = pattern;
    // mkstemp makes the file for its owner alone, hence the fchmod. The sync must come before the
    // rename, or a crash could leave the name on a file whose bytes never reached the disk.
    bool ok = ::fchmod(fd, mode_) == 0 && WriteAll(fd, bytes_) && ::fsync(fd) == 0;
    std::string reason = ok ? "" : SystemReason();
    if (::close(fd) != 0 && ok) {
      ok = false;
      reason = SystemReason();
    }
    if (!ok) return Refuse(path_.string() + ": cannot be written: " + reason);
    return true;
  }

  const fs::path& path_;
  std::string_view bytes_;
  const Replaceable& replaceable_;
  fs::path parent_;
  std::string temporary_;
  mode_t mode_ = 0644;
  std::string error_;
};

}  // namespace

bool WriteFileAtomically(const fs::path& path, std::string_view bytes,
                         const Replaceable& replaceable, std::string& error) {
  sigset_t stopping, before;
  sigemptyset(&stopping);
  for (int s : kStoppingSignals) sigaddset(&stopping, s);
  ::pthread_sigmask(SIG_BLOCK, &stopping, &before);
  // The block below ends the writer's life, and with it the temporary file, before the signals are
  // let through.
  int outcome;
  {
    FileWriter writer(path, bytes, replaceable);
    outcome = writer.Run();
    error = writer.error();
  }
  if (outcome > 0)
    std::fprintf(stderr, "tessavar-db: %s: interrupted (%s); nothing written\n", path.c_str(),
                 SignalName(outcome));
  std::fflush(stderr);
  // A pending signal with its usual action ends the process here.
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return outcome == 0;
}

}  // namespace tessavar::tools
