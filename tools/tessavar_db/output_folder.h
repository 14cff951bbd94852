#pragma once
// Writing a set of files into a folder so that the folder holds either all
// of the old files or all of the new ones, whatever happens at any instant:
// the new set is written into a fresh folder beside the target, synced, and
// the two folders are swapped in one step; then the old one is removed.
#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/tessavar_db/file_operations.h"

namespace tessavar::tools {

struct OutputFile {
  std::string name;
  std::string_view bytes;
};

// Names in the target that differ from a new file's name only in letter
// case: the program reads them as the same file, so a build replaces them,
// while a dump leaves a user's own spelling alone and refuses.
enum class CaseVariants { Replace, Refuse };

enum class WriteOutcome {
  Written,      // the folder holds the new files
  Failed,       // the folder is as it was; error says why
  Interrupted,  // a signal came before the swap; the folder is as it was
};

struct WriteResult {
  WriteOutcome outcome = WriteOutcome::Failed;
  std::string error;                  // Failed: the file and the system's reason
  std::vector<std::string> warnings;  // Written, yet something after the swap failed
  int signal = 0;                     // Interrupted: the signal that stopped it
};

// The signals that stop a write before its swap: they must be blocked while
// it runs, and are looked for (sigpending) just before the swap.
inline constexpr int kStoppingSignals[] = {SIGINT, SIGTERM, SIGHUP};
// The first stopping signal waiting while they are blocked, or 0.
int PendingStoppingSignal();
// "SIGINT", "SIGTERM", "SIGHUP" for messages.
const char* SignalName(int signal);

// The swap itself, without blocking signals. The target may be missing (it
// and its parents are made) or a folder that holds nothing but files whose
// names equal, ignoring letter case, the names being written; anything else
// in it is in the way, and then nothing is written.
WriteResult WriteFileSet(const std::filesystem::path& folder, const std::vector<OutputFile>& files,
                         CaseVariants caseVariants, const FileOperations& ops);

// WriteFileSet with the stopping signals blocked while it runs. A stopping
// signal that came meanwhile is told on standard error and then takes its
// usual course when they are unblocked (so the process ends with status
// 130 for Ctrl-C, 143 for SIGTERM). Warnings go to standard error. False,
// with a message, when the folder is left as it was.
bool WriteFilesAtomically(const std::filesystem::path& folder, const std::vector<OutputFile>& files,
                          std::string& error, CaseVariants caseVariants = CaseVariants::Replace,
                          const FileOperations& ops = SystemFileOperations());

}  // namespace tessavar::tools
