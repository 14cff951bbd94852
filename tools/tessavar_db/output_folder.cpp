/*
 * Replaces a whole folder of files in one step. FileSetWriter resolves and checks the target,
 * clears away folders left by killed writes, fills a fresh folder beside the target and then
 * renames it into place or exchanges the two. Its fields newName_, newFolder_ and created_ record
 * what still has to be removed, and they are emptied as soon as the fresh folder is in place.
 * WriteFilesAtomically runs this with the stopping signals blocked, prints the warnings and
 * restores the mask last, so a held signal arrives when the cleanup is over.
 */
#include "tools/tessavar_db/output_folder.h"

#include <sys/file.h>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "platform/text/ascii_case.h"

namespace tessavar::tools {
namespace {

namespace fs = std::filesystem;

// Reads errno as it stands, so it has to be called before another call, such as a Close, can
// change it.
std::string SystemReason() {
  return std::error_code(errno, std::generic_category()).message();
}

std::string Quoted(std::string_view name) {
  return "\"" + std::string(name) + "\"";
}

// "a", "b" and 3 more
std::string NameList(const std::vector<std::string>& names) {
  // Seven names print as the first five and "and 2 more".
  constexpr size_t kShown = 5;
  std::string list;
  for (size_t i = 0; i < names.size() && i < kShown; ++i)
    list += (i > 0 ? ", " : "") + Quoted(names[i]);
  if (names.size() > kShown) list += " and " + std::to_string(names.size() - kShown) + " more";
  return list;
}

// The mode a new folder gets: what mkdir would give it.
mode_t NewFolderMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0777 & ~mask;
}

// One write of a file set, step by step; every step that fails leaves the
// target as it was and removes what this write made.
class FileSetWriter {
 public:
  FileSetWriter(const fs::path& folder, const std::vector<OutputFile>& files,
                CaseVariants caseVariants, const FileOperations& ops)
      : shown_(folder), files_(files), caseVariants_(caseVariants), ops_(ops) {}
  // The fresh folder is removed through parent_, so that descriptor is closed last. Closing it
  // also gives up the lock taken in RemoveStaleFolders.
  ~FileSetWriter() {
    RemoveNewFolder();
    if (parent_ >= 0) ops_.Close(parent_);
  }
  // A copy would close the same descriptors and remove the same folder a second time.
  FileSetWriter(const FileSetWriter&) = delete;
  FileSetWriter& operator=(const FileSetWriter&) = delete;

  WriteResult Run() {
    if (!FindTarget() || !CheckTarget()) return Fail();
    // Has to come before MakeNewFolder: our own fresh folder fits the same name pattern and would
    // be taken for a left-behind one. It also takes the lock that keeps other writers from doing
    // that to ours.
    RemoveStaleFolders();
    if (!MakeNewFolder() || !WriteFiles()) return Fail();
    // The last look before the swap. Up to here the target is untouched and Finish removes the
    // fresh folder; a signal that comes later is only reported.
    if (int s = PendingStoppingSignal()) {
      result_.outcome = WriteOutcome::Interrupted;
      result_.signal = s;
      return Finish();
    }
    if (!Swap()) return Fail();
    result_.outcome = WriteOutcome::Written;
    // The new folder is already in place, so a failed sync is a warning and not a failed write.
    if (ops_.Sync(parent_) != 0)
      Warn(parentPath_.string() + ": the new folder may not be on the disk yet: " + SystemReason());
    if (targetExisted_) RemoveFormerFolder();
    return Finish();
  }

 private:
  bool Error(const std::string& message) {
    result_.error = message;
    return false;
  }
  void Warn(const std::string& message) { result_.warnings.push_back(message); }
  WriteResult Fail() {
    result_.outcome = WriteOutcome::Failed;
    return Finish();
  }
  WriteResult Finish() {
    // Comes before the move because the cleanup may still add warnings to result_.
    RemoveNewFolder();
    return std::move(result_);
  }

  // Letter case is ignored, so "Data.bin" in the folder counts as ours when "data.bin" is written.
  // A subfolder never counts, whatever its name.
  bool Ours(const FolderEntry& e) const {
    return !e.folder && std::any_of(files_.begin(), files_.end(), [&](const OutputFile& f) {
      return platform::SameIgnoringCase(e.name, f.name);
    });
  }

  // The parent folder (opened) and the target's name in it.
  bool FindTarget() {
    fs::path target = shown_;
    if (target.empty()) return Error("no output folder named");
    if (!target.has_filename()) target = target.parent_path();  // "out/"
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(target, ec);
    // The status is that of the name itself, so a link that leads nowhere counts as existing;
    // canonical then fails on it and the write is refused.
    targetExisted_ = fs::exists(status);
    // A link is followed to the folder it names, and "." or ".." to its
    // own name, so that the swap happens where the folder really is.
    if (targetExisted_ &&
        (fs::is_symlink(status) || target.filename() == "." || target.filename() == "..")) {
      target = fs::canonical(target, ec);
      if (ec) return Error(shown_.string() + ": " + ec.message());
    }
    if (targetExisted_ && !fs::is_directory(target, ec))
      return Error(shown_.string() + ": is not a folder");
    if (!target.has_filename() || target == target.root_path())
      return Error(shown_.string() + ": the root folder cannot be replaced");
    name_ = target.filename().string();
    parentPath_ = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    if (!targetExisted_) {
      fs::create_directories(parentPath_, ec);
      if (ec) return Error(parentPath_.string() + ": cannot make the folder: " + ec.message());
    }
    // The full path without links is what CheckPlace compares with the current folder, and it
    // stays right however the target was spelled.
    parentPath_ = fs::canonical(parentPath_, ec);
    if (ec) return Error(target.parent_path().string() + ": " + ec.message());
    parent_ = ops_.OpenFolder(AT_FDCWD, parentPath_.c_str());
    if (parent_ < 0) return Error(parentPath_.string() + ": cannot be opened: " + SystemReason());
    return CheckPlace();
  }

  // What would make the write fail half way, or pull the folder from under
  // the user, said up front with its real cause.
  bool CheckPlace() {
    // The fresh folder's name is the target's with 12 more characters.
    long longest = ::fpathconf(parent_, _PC_NAME_MAX);
    // One character and eleven make 12: where names may have 255 characters, the target's may have
    // 243. A limit of 0 or less means that none is known, and the check is skipped.
    constexpr size_t kAdded = std::string_view(".").size() + std::string_view(".new-XXXXXX").size();
    if (longest > 0 && name_.size() + kAdded > static_cast<size_t>(longest))
      return Error(shown_.string() + ": the name is too long for its file system, which takes " +
                   std::to_string(longest) + " characters at most, and a write needs " +
                   std::to_string(kAdded) + " more for its fresh folder; name a shorter one");
    // AT_EACCESS asks for the effective user, whose rights the later calls are judged by; plain
    // access would ask for the real one.
    if (::faccessat(parent_, ".", W_OK, AT_EACCESS) != 0)
      return Error(parentPath_.string() + ": no permission to write in it (" + SystemReason() +
                   "), which the fresh folder beside " + shown_.string() + " needs");
    if (targetExisted_ && ::faccessat(parent_, name_.c_str(), W_OK, AT_EACCESS) != 0)
      return Error(shown_.string() + ": no permission to write in it (" + SystemReason() + ")");
    std::error_code ec;
    fs::path here = fs::current_path(ec), target = parentPath_ / name_;
    if (!ec && targetExisted_) {
      fs::path real = fs::canonical(target, ec);
      // Compares whole path components. With the target /a/out, a current folder /a/out/x uses up
      // all of the target's components and is refused, while /a/output differs at the second name
      // and passes.
      auto [end, unused] = std::mismatch(real.begin(), real.end(), here.begin(), here.end());
      if (!ec && end == real.end())
        return Error(shown_.string() + ": is the current folder or holds it; the write replaces " +
                     "the folder as a whole, so run it from outside");
    }
    return true;
  }

  // Only our own files may be swapped away; the folder's mode is kept.
  bool CheckTarget() {
    mode_ = NewFolderMode();
    if (!targetExisted_) return true;
    int fd = ops_.OpenFolder(parent_, name_.c_str());
    if (fd < 0) return Error(shown_.string() + ": cannot be opened: " + SystemReason());
    std::vector<FolderEntry> entries;
    struct stat status {};
    bool listed = ops_.ListFolder(fd, entries) && ops_.Status(fd, status) == 0;
    // Taken before the Close, which could change errno.
    std::string reason = listed ? "" : SystemReason();
    ops_.Close(fd);
    if (!listed) return Error(shown_.string() + ": cannot be read: " + reason);
    // MakeNewFolder gives these permission bits to the fresh folder, since that one takes over the
    // target's name.
    mode_ = status.st_mode & 07777;
    std::vector<std::string> inTheWay, variants;
    for (const FolderEntry& e : entries) {
      // Ours matches without regard to case, so an entry that passes it but equals no file name
      // exactly must be a variant in other letters. Variants matter only under
      // CaseVariants::Refuse.
      if (!Ours(e))
        inTheWay.push_back(e.name);
      else if (caseVariants_ == CaseVariants::Refuse &&
               std::none_of(files_.begin(), files_.end(),
                            [&](const OutputFile& f) { return f.name == e.name; }))
        variants.push_back(e.name);
    }
    // Sorted so that the message does not depend on the order in which the folder is listed.
    std::sort(inTheWay.begin(), inTheWay.end());
    if (!inTheWay.empty())
      return Error(shown_.string() + ": holds " + NameList(inTheWay) +
                   " besides the files written here; move " +
                   (inTheWay.size() == 1 ? "it" : "them") +
                   " away or name another folder (nothing of it is moved or deleted)");
    if (!variants.empty())
      return Error(shown_.string() + ": " + NameList(variants) +
                   " would be replaced by a file of the same name in other letter case; rename " +
                   (variants.size() == 1 ? "it" : "them") + " or name another folder");
    return true;
  }

  // Fresh folders of this target that a write left behind when it was
  // killed (kill -9, a power cut) before its swap. Writes to one parent
  // hold its lock, so once this one has it, any such folder has no live
  // writer: it is removed when it holds nothing but our files, else named.
  void RemoveStaleFolders() {
    // Waits while another write to the same parent holds the lock. It is kept until parent_ is
    // closed, and so covers the swap and the cleanup as well.
    if (::flock(parent_, LOCK_EX) != 0) return;  // no lock, no certainty: leave them
    std::vector<FolderEntry> entries;
    if (!ops_.ListFolder(parent_, entries)) return;
    const std::string prefix = "." + name_ + ".new-";
    for (const FolderEntry& e : entries) {
      // For the target "out" the prefix ".out.new-" has 9 characters, so only names of 15 fit. The
      // exact length keeps out the fresh folders of a target such as "out.new-x", which begin the
      // same way.
      if (!e.folder || !e.name.starts_with(prefix) || e.name.size() != prefix.size() + 6) continue;
      const std::string shown = (parentPath_ / e.name).string();
      int fd = ops_.OpenFolder(parent_, e.name.c_str());
      std::vector<FolderEntry> inside;
      bool listed = fd >= 0 && ops_.ListFolder(fd, inside);
      bool onlyOurs = listed && std::all_of(inside.begin(), inside.end(),
                                            [&](const FolderEntry& f) { return Ours(f); });
      // One foreign entry makes this false from the start, and then nothing in the folder is
      // deleted. An empty folder counts as only ours.
      bool removed = onlyOurs;
      for (const FolderEntry& f : inside)
        if (onlyOurs && ops_.Remove(fd, f.name.c_str(), 0) != 0) removed = false;
      if (fd >= 0) ops_.Close(fd);
      if (removed && ops_.Remove(parent_, e.name.c_str(), AT_REMOVEDIR) == 0)
        Warn(shown + ": removed, the folder of an earlier write that was killed");
      else
        Warn(shown + ": left by an earlier write that was killed; it holds " +
             (onlyOurs ? "files that cannot be removed" : "other files") + ", so it is left there");
    }
  }

  bool MakeNewFolder() {
    // Made in the target's own parent because a rename cannot cross from one file system to
    // another.
    std::string path = (parentPath_ / ("." + name_ + ".new-XXXXXX")).string();
    if (!ops_.MakeTemporaryFolder(path))
      return Error(parentPath_.string() + ": cannot make a folder: " + SystemReason());
    // The call puts the real characters in place of the X's in path. The name is kept at once so
    // that RemoveNewFolder can find the folder if a later step fails.
    newName_ = fs::path(path).filename().string();
    newFolder_ = ops_.OpenFolder(parent_, newName_.c_str());
    if (newFolder_ < 0) return Error(path + ": cannot be opened: " + SystemReason());
    if (ops_.SetMode(newFolder_, mode_) != 0)
      return Error(path + ": cannot set its mode: " + SystemReason());
    return true;
  }

  // On failure errno holds the first cause when this returns, and WriteFiles turns it into the
  // message. A failing Close after a failed write does not replace that cause.
  bool WriteOne(const OutputFile& f) {
    int fd = ops_.CreateFile(newFolder_, f.name.c_str());
    if (fd < 0) return false;
    // Listed before its first byte is written, so that a half-written file is removed too.
    created_.push_back(f.name);
    std::string_view left = f.bytes;
    bool ok = true;
    while (ok && !left.empty()) {
      ssize_t n = ops_.Write(fd, left.data(), left.size());
      if (n < 0 && errno == EINTR) continue;
      // Writing nothing sets no errno, so EIO stands for it; ok turns false on the next line and
      // the loop ends.
      if (n == 0) errno = EIO;
      ok = n > 0;
      if (ok) left.remove_prefix(static_cast<size_t>(n));
    }
    ok = ok && ops_.Sync(fd) == 0;
    int failure = ok ? 0 : (errno != 0 ? errno : EIO);
    if (ops_.Close(fd) != 0 && failure == 0) failure = errno != 0 ? errno : EIO;
    errno = failure;
    return failure == 0;
  }

  bool WriteFiles() {
    for (const OutputFile& f : files_) {
      // Clears what an earlier call left behind, so that WriteOne does not take an old error for
      // the cause of a new failure.
      errno = 0;
      if (!WriteOne(f))
        return Error((shown_ / f.name).string() + ": cannot be written: " + SystemReason());
    }
    // Syncing the files does not cover their names; the folder needs a sync of its own before it
    // is swapped in.
    if (ops_.Sync(newFolder_) != 0)
      return Error((parentPath_ / newName_).string() + ": cannot be synced: " + SystemReason());
    return true;
  }

  bool Swap() {
    if (!targetExisted_) {
      if (ops_.RenameNew(parent_, newName_.c_str(), name_.c_str()) != 0)
        return Error(shown_.string() + ": cannot be made: " + SystemReason());
      // The descriptor now leads to the folder in place. If it and created_ were kept,
      // RemoveNewFolder would delete the files just written.
      ops_.Close(newFolder_);
      newFolder_ = -1;
      created_.clear();
      // Nothing is left under the temporary name after a plain rename, so there is nothing to
      // remove.
      newName_.clear();
      return true;
    } else if (ops_.Exchange(parent_, newName_.c_str(), name_.c_str()) != 0) {
      if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
        return Error(shown_.string() +
                     ": this file system cannot swap two folders in one step; write into a "
                     "new folder instead (" +
                     SystemReason() + ")");
      return Error(shown_.string() + ": cannot be replaced: " + SystemReason());
    }
    // The new folder is in place: what is under its former name now is the
    // old one.
    ops_.Close(newFolder_);
    newFolder_ = -1;
    // newName_ is kept on this path, unlike after the plain rename: it now names the old folder,
    // and RemoveFormerFolder needs it.
    created_.clear();
    return true;
  }

  // The old files, now under the new folder's former name. Only our own
  // names are removed: anything put there meanwhile is kept, and said.
  void RemoveFormerFolder() {
    const std::string former = (parentPath_ / newName_).string();
    int fd = ops_.OpenFolder(parent_, newName_.c_str());
    std::vector<FolderEntry> entries;
    if (fd < 0 || !ops_.ListFolder(fd, entries)) {
      Warn(former + ": the former files are left there: " + SystemReason());
      if (fd >= 0) ops_.Close(fd);
      // Forgetting the name keeps Finish from trying to remove the old folder after all.
      newName_.clear();
      return;
    }
    for (const FolderEntry& e : entries)
      if (Ours(e) && ops_.Remove(fd, e.name.c_str(), 0) != 0)
        Warn(former + "/" + e.name + ": cannot be removed: " + SystemReason());
    ops_.Close(fd);
    // Only an empty folder can be removed this way, so a foreign file that was kept makes the call
    // fail and the warning tells where it is.
    if (ops_.Remove(parent_, newName_.c_str(), AT_REMOVEDIR) != 0)
      Warn(former + ": the former folder is left there: " + SystemReason());
    newName_.clear();
  }

  // What this write made, as long as it is not in place.
  void RemoveNewFolder() {
    // The folder must be emptied before it can go, and only names in created_ are deleted from it.
    // Calling this again does nothing, as each field is reset; both Finish and the destructor rely
    // on that.
    if (newFolder_ >= 0) {
      for (const std::string& name : created_) ops_.Remove(newFolder_, name.c_str(), 0);
      ops_.Close(newFolder_);
      newFolder_ = -1;
    }
    created_.clear();
    if (!newName_.empty() && parent_ >= 0 &&
        ops_.Remove(parent_, newName_.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
      Warn((parentPath_ / newName_).string() + ": cannot be removed: " + SystemReason());
    newName_.clear();
  }

  const fs::path shown_;  // the folder as the caller named it
  // A reference to the caller's list, which has to outlive the writer.
  const std::vector<OutputFile>& files_;
  const CaseVariants caseVariants_;
  const FileOperations& ops_;
  bool targetExisted_ = false;
  std::string name_;  // the target's name in its parent
  fs::path parentPath_;
  int parent_ = -1;
  mode_t mode_ = 0755;
  // Empty when there is no folder under a temporary name for this write to remove.
  std::string newName_;  // the fresh folder's name in the parent
  int newFolder_ = -1;
  std::vector<std::string> created_;
  WriteResult result_;
};

}  // namespace

// Sees only signals that the caller has blocked, since others are delivered and never stay
// pending. The signal is looked at but not taken, so it still arrives when the mask is restored.
// With several pending, the first in kStoppingSignals is returned; 0 also stands for a failed
// query.
int PendingStoppingSignal() {
  sigset_t pending;
  sigemptyset(&pending);
  if (::sigpending(&pending) != 0) return 0;
  for (int s : kStoppingSignals)
    if (sigismember(&pending, s) == 1) return s;
  return 0;
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "a signal";
  }
}

// Does not block signals itself: without a caller that does, as WriteFilesAtomically, a stopping
// signal could end the process in the middle of a write.
WriteResult WriteFileSet(const fs::path& folder, const std::vector<OutputFile>& files,
                         CaseVariants caseVariants, const FileOperations& ops) {
  return FileSetWriter(folder, files, caseVariants, ops).Run();
}

bool WriteFilesAtomically(const fs::path& folder, const std::vector<OutputFile>& files,
                          std::string& error, CaseVariants caseVariants,
                          const FileOperations& ops) {
  sigset_t stopping, before;
  sigemptyset(&stopping);
  for (int s : kStoppingSignals) sigaddset(&stopping, s);
  ::pthread_sigmask(SIG_BLOCK, &stopping, &before);
  WriteResult r = WriteFileSet(folder, files, caseVariants, ops);
  // Catches a signal that came after the check in Run. The files are in place by then, so the
  // result is still true and the signal is only mentioned.
  if (r.outcome == WriteOutcome::Written) r.signal = PendingStoppingSignal();
  for (const std::string& w : r.warnings)
    std::fprintf(stderr, "tessavar-db: warning: %s\n", w.c_str());
  if (r.outcome == WriteOutcome::Interrupted)
    std::fprintf(stderr, "tessavar-db: %s: interrupted (%s); nothing written\n", folder.c_str(),
                 SignalName(r.signal));
  else if (r.signal != 0)
    std::fprintf(stderr, "tessavar-db: %s: interrupted (%s) after the new files were in place\n",
                 folder.c_str(), SignalName(r.signal));
  // A pending signal with its usual action ends the process here.
  std::fflush(stderr);
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  // The caller's error text is set only for these two outcomes; after a successful write it is
  // left as it was.
  if (r.outcome == WriteOutcome::Interrupted)
    error = folder.string() + ": interrupted (" + SignalName(r.signal) + ")";
  else if (r.outcome == WriteOutcome::Failed)
    error = r.error;
  return r.outcome == WriteOutcome::Written;
}

}  // namespace tessavar::tools
