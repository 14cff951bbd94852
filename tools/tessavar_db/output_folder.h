#pragma once
// Writing a set of files into a folder so that either all of them are
// replaced or none: each goes to a temporary file first, and only when all
// are written are they renamed into place.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessavar::tools {

struct OutputFile {
  std::string name;
  std::string_view bytes;
};

// Creates the folder if needed. Files whose names differ from the new ones
// only in letter case are removed, since the program matches names without
// regard to case. False, with a message, when anything failed; then the
// folder holds none of the new files.
bool WriteFilesAtomically(const std::filesystem::path& folder, const std::vector<OutputFile>& files,
                          std::string& error);

}  // namespace tessavar::tools
