// Writing a file set: whatever step fails, is interrupted or never returns,
// the target holds the complete old set or the complete new one, and what
// the write says (exit status, message) is true.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/tests/temp_folder.h"
#include "tools/tessavar_db/output_folder.h"

namespace tessavar::tools {
namespace {

namespace fs = std::filesystem;
using database::testing::TempFolder;

using Contents = std::map<std::string, std::string>;  // name -> bytes

const Contents kOld = {{"VELDRIN.Q", "old counts"},
                       {"VELDRIN.ARR", "old values"},
                       {"VELDRIN.DAT", "old records"},
                       {"COPY", "old notice"},
                       {"GHV.BIN", "old logo"}};
const Contents kNew = {{"VELDRIN.Q", "new counts"},
                       {"VELDRIN.ARR", "new values"},
                       {"VELDRIN.DAT", "new records, a little longer"},
                       {"COPY", ""},  // an empty file is a file too
                       {"GHV.BIN", "new logo"}};

std::vector<OutputFile> Files(const Contents& c) {
  std::vector<OutputFile> files;
  for (const auto& [name, bytes] : c) files.push_back({name, bytes});
  return files;
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Fill(const fs::path& folder, const Contents& c) {
  fs::create_directories(folder);
  for (const auto& [name, bytes] : c) std::ofstream(folder / name, std::ios::binary) << bytes;
}

// What a folder holds; a missing folder holds nothing.
Contents Read(const fs::path& folder) {
  Contents c;
  if (!fs::exists(folder)) return c;
  for (const auto& e : fs::directory_iterator(folder))
    c[e.path().filename().string()] = fs::is_directory(e) ? "(folder)" : FileText(e.path());
  return c;
}

std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// What happens at the chosen step.
enum class Fault {
  Fail,    // the call fails (ENOSPC for a write, EIO otherwise)
  Kill,    // the process ends there, as by SIGKILL, the call not made
  SigInt,  // Ctrl-C arrives just before the call
  SigTerm,
};

// The system's calls, counted; the chosen one gets the fault.
class FaultyOperations : public FileOperations {
 public:
  FaultyOperations(int step, Fault fault) : step_(step), fault_(fault) {}
  int Steps() const { return count_; }
  int SwapStep() const { return swap_; }

  int OpenFolder(int folder, const char* name) const override {
    return Step([&] { return FileOperations::OpenFolder(folder, name); });
  }
  bool MakeTemporaryFolder(std::string& t) const override {
    return Step([&] { return FileOperations::MakeTemporaryFolder(t) ? 0 : -1; }) == 0;
  }
  int CreateFile(int folder, const char* name) const override {
    return Step([&] { return FileOperations::CreateFile(folder, name); });
  }
  ssize_t Write(int fd, const void* bytes, size_t size) const override {
    return Step([&] { return FileOperations::Write(fd, bytes, size); }, ENOSPC);
  }
  int Sync(int fd) const override {
    return Step([&] { return FileOperations::Sync(fd); });
  }
  int Close(int fd) const override {
    return Step([&] { return FileOperations::Close(fd); });
  }
  int SetMode(int fd, mode_t mode) const override {
    return Step([&] { return FileOperations::SetMode(fd, mode); });
  }
  int Status(int fd, struct stat& status) const override {
    return Step([&] { return FileOperations::Status(fd, status); });
  }
  int Exchange(int folder, const char* a, const char* b) const override {
    swap_ = count_;
    return Step([&] { return FileOperations::Exchange(folder, a, b); });
  }
  int RenameNew(int folder, const char* from, const char* to) const override {
    swap_ = count_;
    return Step([&] { return FileOperations::RenameNew(folder, from, to); });
  }
  int Remove(int folder, const char* name, int flags) const override {
    return Step([&] { return FileOperations::Remove(folder, name, flags); });
  }
  bool ListFolder(int fd, std::vector<FolderEntry>& entries) const override {
    return Step([&] { return FileOperations::ListFolder(fd, entries) ? 0 : -1; }) == 0;
  }

 private:
  template <typename Call>
  auto Step(Call call, int failure = EIO) const -> decltype(call()) {
    if (count_++ == step_) {
      switch (fault_) {
        case Fault::Fail:
          errno = failure;
          return -1;
        case Fault::Kill:
          ::_exit(9);
        case Fault::SigInt:
          ::raise(SIGINT);
          break;
        case Fault::SigTerm:
          ::raise(SIGTERM);
          break;
      }
    }
    return call();
  }
  const int step_;
  const Fault fault_;
  mutable int count_ = 0;
  mutable int swap_ = -1;
};

struct ChildRun {
  bool exited = false;
  int status = -1;  // exit status, or the signal that ended it
  std::string err;
};

// WriteFilesAtomically in a child process, as the tool runs it.
ChildRun WriteInChild(const TempFolder& scratch, const fs::path& target, const Contents& files,
                      const FileOperations& ops) {
  const fs::path errors = scratch.dir / "stderr.txt";
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    if (!std::freopen(errors.c_str(), "w", stderr)) ::_exit(120);
    std::string error;
    bool ok = WriteFilesAtomically(target, Files(files), error, CaseVariants::Replace, ops);
    if (!ok) std::fprintf(stderr, "error: %s\n", error.c_str());
    std::fflush(stderr);
    ::_exit(ok ? 0 : 1);
  }
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  ChildRun r;
  r.exited = WIFEXITED(raw);
  r.status = r.exited ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? WTERMSIG(raw) : -1;
  r.err = FileText(errors);
  fs::remove(errors);
  return r;
}

// Everything the parent holds besides the target and the test's own files.
std::set<std::string> Leftovers(const fs::path& parent, const std::string& target) {
  std::set<std::string> names = Entries(parent);
  names.erase(target);
  return names;
}

// Every step of a write, with every fault, over a target that holds an old
// database and over one that does not exist yet.
TEST(FileSet, EveryStepOfAWriteLeavesTheOldSetOrTheNew) {
  for (bool existing : {true, false}) {
    SCOPED_TRACE(existing ? "replacing a database" : "a new folder");
    TempFolder scratch("fileset");
    const fs::path parent = scratch.dir / "parent", target = parent / "db";
    const Contents before = existing ? kOld : Contents{};
    auto reset = [&] {
      fs::remove_all(parent);
      fs::create_directories(parent);
      if (existing) Fill(target, kOld);
    };
    reset();
    FaultyOperations counting(-1, Fault::Fail);
    {
      std::string error;
      ASSERT_TRUE(WriteFilesAtomically(target, Files(kNew), error, CaseVariants::Replace, counting))
          << error;
      ASSERT_EQ(Read(target), kNew);
    }
    const int steps = counting.Steps(), swap = counting.SwapStep();
    ASSERT_GT(swap, 0);
    for (int step = 0; step < steps; ++step) {
      for (Fault fault : {Fault::Fail, Fault::Kill, Fault::SigInt, Fault::SigTerm}) {
        SCOPED_TRACE("step " + std::to_string(step) + " of " + std::to_string(steps) + ", fault " +
                     std::to_string(static_cast<int>(fault)));
        reset();
        FaultyOperations faulty(step, fault);
        ChildRun r = WriteInChild(scratch, target, kNew, faulty);
        const Contents after = Read(target);
        const std::set<std::string> left = Leftovers(parent, "db");
        switch (fault) {
          case Fault::Fail:
            // A failure reported is a folder as it was, with the reason; a
            // failure after the swap (or of a call whose failure changes
            // nothing) is a done write that names whatever it left.
            EXPECT_TRUE(r.exited);
            if (r.status == 1) {
              EXPECT_LE(step, swap);
              EXPECT_EQ(after, before);
              EXPECT_TRUE(r.err.find(std::strerror(EIO)) != std::string::npos ||
                          r.err.find(std::strerror(ENOSPC)) != std::string::npos)
                  << r.err;
              EXPECT_EQ(left, std::set<std::string>{});
            } else {
              EXPECT_EQ(r.status, 0) << r.err;
              EXPECT_EQ(after, kNew);
              for (const std::string& name : left)
                EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
            }
            break;
          case Fault::Kill:
            // The call is never made: before the swap's, the old set stays.
            EXPECT_TRUE(r.exited);
            EXPECT_EQ(r.status, 9);
            EXPECT_EQ(after, step > swap ? kNew : before);
            break;
          case Fault::SigInt:
          case Fault::SigTerm: {
            // A signal is looked for just before the swap: one that came
            // earlier stops the write, a later one waits until it is done.
            const int signal = fault == Fault::SigInt ? SIGINT : SIGTERM;
            const std::string name = signal == SIGINT ? "SIGINT" : "SIGTERM";
            const bool swapped = step >= swap;
            EXPECT_FALSE(r.exited);
            EXPECT_EQ(r.status, signal);
            EXPECT_EQ(after, swapped ? kNew : before);
            EXPECT_EQ(r.err, "tessavar-db: " + target.string() + ": interrupted (" + name +
                                 (swapped ? ") after the new files were in place\n"
                                          : "); nothing written\n"));
            EXPECT_EQ(left, std::set<std::string>{});
            break;
          }
        }
      }
    }
  }
}
// The system's calls, watched for what is on the disk when the new folder
// is swapped in: every file synced after its last write and before it was
// closed, the new folder synced after its last file was made, and the parent
// synced once the swap is done.
class SyncWatch : public FileOperations {
 public:
  struct AtSwap {
    std::map<std::string, bool> filesSynced;  // name -> synced after its last write
    bool folderSynced = false;
  };
  // Filled in by the const calls the writer makes.
  mutable std::vector<AtSwap> swaps;
  mutable bool parentSyncedAfterSwap = false;

  int CreateFile(int folder, const char* name) const override {
    int fd = FileOperations::CreateFile(folder, name);
    if (fd >= 0) {
      open_[fd] = name;
      synced_[name] = false;
      newFolder_ = folder;
      folderSynced_ = false;
    }
    return fd;
  }
  ssize_t Write(int fd, const void* bytes, size_t size) const override {
    if (open_.count(fd)) synced_[open_[fd]] = false;
    return FileOperations::Write(fd, bytes, size);
  }
  int Sync(int fd) const override {
    int result = FileOperations::Sync(fd);
    if (result == 0) {
      if (open_.count(fd)) synced_[open_[fd]] = true;
      if (fd == newFolder_) folderSynced_ = true;
      if (fd == parent_ && !swaps.empty()) parentSyncedAfterSwap = true;
    }
    return result;
  }
  int Close(int fd) const override {
    open_.erase(fd);  // a sync after this is no sync of that file
    if (fd == newFolder_) newFolder_ = -1;
    return FileOperations::Close(fd);
  }
  int Exchange(int folder, const char* a, const char* b) const override {
    Swapping(folder);
    return FileOperations::Exchange(folder, a, b);
  }
  int RenameNew(int folder, const char* from, const char* to) const override {
    Swapping(folder);
    return FileOperations::RenameNew(folder, from, to);
  }

 private:
  void Swapping(int parent) const {
    parent_ = parent;
    swaps.push_back({synced_, folderSynced_});
  }
  mutable std::map<int, std::string> open_;  // fd -> file made and not yet closed
  mutable std::map<std::string, bool> synced_;
  mutable int newFolder_ = -1;
  mutable bool folderSynced_ = false;
  mutable int parent_ = -1;
};

TEST(FileSet, EveryFileAndTheFolderAreSyncedBeforeTheSwap) {
  for (bool existing : {true, false}) {
    SCOPED_TRACE(existing ? "replacing a database" : "a new folder");
    TempFolder scratch("fileset");
    const fs::path target = scratch.dir / "db";
    if (existing) Fill(target, kOld);
    SyncWatch watch;
    WriteResult r = WriteFileSet(target, Files(kNew), CaseVariants::Replace, watch);
    ASSERT_EQ(r.outcome, WriteOutcome::Written) << r.error;
    ASSERT_EQ(Read(target), kNew);
    ASSERT_EQ(watch.swaps.size(), 1u);
    std::map<std::string, bool> allSynced;
    for (const auto& [name, bytes] : kNew) allSynced[name] = true;
    EXPECT_EQ(watch.swaps[0].filesSynced, allSynced);
    EXPECT_TRUE(watch.swaps[0].folderSynced);
    EXPECT_TRUE(watch.parentSyncedAfterSwap);
    EXPECT_EQ(r.warnings, std::vector<std::string>{});
  }
}

// Only files named as the new ones (in any letter case) may be swapped
// away; anything else stops the write, and the folder stays as it was.
TEST(FileSet, WhatIsInTheWayIsNamedAndKept) {
  TempFolder scratch("fileset");
  const fs::path target = scratch.dir / "db", outside = scratch.dir / "victim";
  std::ofstream(outside) << "not ours";
  struct Case {
    const char* what;
    std::function<void()> add;
    std::string message;  // empty: the write goes ahead
  };
  const Case cases[] = {
      {"a file of the user", [&] { std::ofstream(target / "notes.txt") << "mine"; },
       ": holds \"notes.txt\" besides the files written here; move it away or name another "
       "folder (nothing of it is moved or deleted)"},
      {"a folder with one of the names", [&] { fs::create_directory(target / "copy"); },
       ": holds \"copy\" besides the files written here"},
      {"two of them",
       [&] {
         std::ofstream(target / "b") << "";
         std::ofstream(target / "a") << "";
       },
       ": holds \"a\", \"b\" besides the files written here; move them away"},
      {"other letter case", [&] { std::ofstream(target / "veldrin.q") << "old"; }, ""},
      {"a link with one of the names", [&] { fs::create_symlink(outside, target / "GHV.BIN"); },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(target);
    Fill(target, {{"COPY", "old notice"}});
    c.add();
    const Contents before = Read(target);
    WriteResult r =
        WriteFileSet(target, Files(kNew), CaseVariants::Replace, SystemFileOperations());
    if (c.message.empty()) {
      EXPECT_EQ(r.outcome, WriteOutcome::Written) << r.error;
      EXPECT_EQ(Read(target), kNew);
    } else {
      EXPECT_EQ(r.outcome, WriteOutcome::Failed);
      EXPECT_EQ(r.error.find(target.string() + c.message), 0u) << r.error;
      EXPECT_EQ(Read(target), before);
    }
    EXPECT_EQ(FileText(outside), "not ours");  // a link is removed, never followed
    EXPECT_EQ(Entries(scratch.dir), (std::set<std::string>{"db", "victim"}));
  }
}

// The fresh folders a killed write left beside its target (kill -9, a power
// cut) are removed by the next write to it when they hold nothing but the
// set's files, and named otherwise; those of other targets stay.
TEST(FileSet, FoldersLeftByAKilledWriteAreRemovedOrNamed) {
  TempFolder scratch("fileset");
  const fs::path target = scratch.dir / "db";
  Fill(target, kOld);
  struct Stale {
    std::string name;
    Contents files;
    bool removed;
    std::string says;
  };
  const Stale stale[] = {
      {".db.new-a1B2c3", {{"VELDRIN.Q", "half"}, {"COPY", ""}}, true, ": removed, the folder of"},
      {".db.new-EMPTY0", {}, true, ": removed"},
      {".db.new-x9y8z7", {{"VELDRIN.Q", "half"}, {"mine.txt", "keep"}}, false, "other files"},
      {".other.new-a1b2c3", {{"VELDRIN.Q", "half"}}, false, ""},  // another target's
      {".db.new-toolong1", {{"VELDRIN.Q", "half"}}, false, ""},   // not a name a write makes
  };
  for (const Stale& f : stale) Fill(scratch.dir / f.name, f.files);
  WriteResult r = WriteFileSet(target, Files(kNew), CaseVariants::Replace, SystemFileOperations());
  ASSERT_EQ(r.outcome, WriteOutcome::Written) << r.error;
  EXPECT_EQ(Read(target), kNew);
  for (const Stale& f : stale) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(fs::exists(scratch.dir / f.name), !f.removed);
    if (!f.removed) {
      EXPECT_EQ(Read(scratch.dir / f.name), f.files);
    }
    bool named = std::any_of(r.warnings.begin(), r.warnings.end(), [&](const std::string& w) {
      return w.starts_with((scratch.dir / f.name).string() + ":") &&
             w.find(f.says) != std::string::npos;
    });
    EXPECT_EQ(named, !f.says.empty()) << ::testing::PrintToString(r.warnings);
  }
}

// What would fail half way, or pull the folder from under the user, is
// refused up front with its real cause, and nothing is written.
TEST(FileSet, APlaceThatCannotTakeTheWriteIsRefusedWithItsCause) {
  TempFolder scratch("fileset");
  struct Case {
    std::string what;
    fs::path target;
    std::string says;
  };
  const fs::path inside = scratch.dir / "db";
  Fill(inside, kOld);
  const fs::path before = fs::current_path();
  const Case cases[] = {
      {"a name the fresh folder would make too long", scratch.dir / std::string(250, 'n'),
       "the name is too long for its file system, which takes 255 characters at most"},
      {"the current folder", inside, ": is the current folder or holds it"},
      {"the current folder by its dot", ".", ": is the current folder or holds it"},
      {"a folder that holds the current one", scratch.dir, ": is the current folder or holds it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::current_path(inside);
    WriteResult r =
        WriteFileSet(c.target, Files(kNew), CaseVariants::Replace, SystemFileOperations());
    fs::current_path(before);
    EXPECT_EQ(r.outcome, WriteOutcome::Failed);
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    EXPECT_EQ(Read(inside), kOld);
  }
  EXPECT_EQ(Entries(scratch.dir), (std::set<std::string>{"db"}));
  // A neighbour of the current folder is no problem.
  fs::current_path(inside);
  WriteResult r = WriteFileSet(scratch.dir / "other", Files(kNew), CaseVariants::Replace,
                               SystemFileOperations());
  fs::current_path(before);
  EXPECT_EQ(r.outcome, WriteOutcome::Written) << r.error;
}

TEST(FileSet, AFolderWithoutWritePermissionIsRefusedWithItsCause) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
  TempFolder scratch("fileset");
  const fs::path parent = scratch.dir / "locked", target = parent / "db";
  Fill(target, kOld);
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_exec);
  WriteResult r = WriteFileSet(target, Files(kNew), CaseVariants::Replace, SystemFileOperations());
  EXPECT_EQ(r.outcome, WriteOutcome::Failed);
  EXPECT_NE(r.error.find(target.string() + ": no permission to write in it"), std::string::npos)
      << r.error;
  fs::permissions(target, fs::perms::owner_all);
  fs::permissions(parent, fs::perms::owner_read | fs::perms::owner_exec);
  r = WriteFileSet(target, Files(kNew), CaseVariants::Replace, SystemFileOperations());
  EXPECT_NE(r.error.find(parent.string() + ": no permission to write in it"), std::string::npos)
      << r.error;
  fs::permissions(parent, fs::perms::owner_all);
  EXPECT_EQ(Read(target), kOld);
}

// A dump refuses to replace a user's own spelling of a source's name.
TEST(FileSet, OtherLetterCaseCanBeRefused) {
  TempFolder scratch("fileset");
  const fs::path target = scratch.dir / "src";
  Fill(target, {{"Catalogue.TSV", "the user's"}, {"notice.txt", "old"}});
  WriteResult r = WriteFileSet(target, {{"catalogue.tsv", "new"}, {"notice.txt", "new"}},
                               CaseVariants::Refuse, SystemFileOperations());
  EXPECT_EQ(r.outcome, WriteOutcome::Failed);
  EXPECT_EQ(r.error, target.string() +
                         ": \"Catalogue.TSV\" would be replaced by a file of the same name in "
                         "other letter case; rename it or name another folder");
  EXPECT_EQ(Read(target), (Contents{{"Catalogue.TSV", "the user's"}, {"notice.txt", "old"}}));
}

// The folder the caller named is replaced where it really is: through a
// link, under "." or with a trailing slash; its mode is kept.
TEST(FileSet, TheTargetIsReplacedWhereItIs) {
  TempFolder scratch("fileset");
  const fs::path real = scratch.dir / "real", link = scratch.dir / "link";
  Fill(real, kOld);
  fs::permissions(real, fs::perms(0750));
  fs::create_directory_symlink(real, link);
  for (const fs::path& named : {link, fs::path(real.string() + "/"), real / "."}) {
    SCOPED_TRACE(named.string());
    WriteResult r = WriteFileSet(named, Files(kNew), CaseVariants::Replace, SystemFileOperations());
    ASSERT_EQ(r.outcome, WriteOutcome::Written) << r.error;
    EXPECT_TRUE(r.warnings.empty());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(real), kNew);
    EXPECT_EQ(fs::status(real).permissions(), fs::perms(0750));
    EXPECT_EQ(Entries(scratch.dir), (std::set<std::string>{"link", "real"}));
  }
  // A new folder and its parents are made, with the usual mode.
  const fs::path deep = scratch.dir / "a" / "b";
  WriteResult r = WriteFileSet(deep, Files(kNew), CaseVariants::Replace, SystemFileOperations());
  ASSERT_EQ(r.outcome, WriteOutcome::Written) << r.error;
  EXPECT_EQ(Read(deep), kNew);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(static_cast<mode_t>(fs::status(deep).permissions()), 0777 & ~mask);
  // A file is no folder.
  std::ofstream(scratch.dir / "plain") << "text";
  r = WriteFileSet(scratch.dir / "plain", Files(kNew), CaseVariants::Replace,
                   SystemFileOperations());
  EXPECT_EQ(r.error, (scratch.dir / "plain").string() + ": is not a folder");
  EXPECT_EQ(FileText(scratch.dir / "plain"), "text");
}

// A file system that cannot exchange two folders gets a clear refusal, not
// a replacement one file at a time.
TEST(FileSet, NoExchangeNoReplacement) {
  struct NoExchange : FileOperations {
    int Exchange(int, const char*, const char*) const override {
      errno = EINVAL;
      return -1;
    }
  } ops;
  TempFolder scratch("fileset");
  const fs::path target = scratch.dir / "db";
  Fill(target, kOld);
  WriteResult r = WriteFileSet(target, Files(kNew), CaseVariants::Replace, ops);
  EXPECT_EQ(r.outcome, WriteOutcome::Failed);
  EXPECT_EQ(r.error, target.string() +
                         ": this file system cannot swap two folders in one step; write into a "
                         "new folder instead (Invalid argument)");
  EXPECT_EQ(Read(target), kOld);
  EXPECT_EQ(Entries(scratch.dir), std::set<std::string>{"db"});
}

// A file is only ever made new: a name that exists, a link above all, is
// refused rather than opened, so a link planted in a folder never redirects
// a write.
TEST(FileSet, ANewFileIsNeverOpenedThroughALink) {
  TempFolder scratch("fileset");
  std::ofstream(scratch.dir / "victim") << "not ours";
  fs::create_symlink(scratch.dir / "victim", scratch.dir / "VELDRIN.Q");
  fs::create_symlink(scratch.dir / "nowhere", scratch.dir / "COPY");
  const FileOperations& ops = SystemFileOperations();
  int folder = ops.OpenFolder(AT_FDCWD, scratch.dir.c_str());
  ASSERT_GE(folder, 0);
  for (const char* name : {"VELDRIN.Q", "COPY"}) {
    SCOPED_TRACE(name);
    errno = 0;
    EXPECT_EQ(ops.CreateFile(folder, name), -1);
    EXPECT_EQ(errno, EEXIST);
  }
  EXPECT_FALSE(fs::exists(scratch.dir / "nowhere"));
  EXPECT_EQ(FileText(scratch.dir / "victim"), "not ours");
  // Nor is a folder that is a link opened as the folder to write in.
  fs::create_directory(scratch.dir / "real");
  fs::create_directory_symlink(scratch.dir / "real", scratch.dir / "linked");
  EXPECT_EQ(ops.OpenFolder(folder, "linked"), -1);
  ops.Close(folder);
}

}  // namespace
}  // namespace tessavar::tools
