#pragma once
// Writing one file so that its name always holds either the whole old file
// or the whole new one: the new bytes go to a fresh file beside it, are
// synced, and the fresh file is renamed over the old in one step.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tessavar::tools {

// Whether an existing file at the name may be replaced (the tool replaces
// only what it wrote itself).
using Replaceable = std::function<bool(const std::filesystem::path&)>;

// False, with a message naming the file, when the name is left as it was:
// a folder or a link there, a file that is not replaceable, a failed write
// or a stopping signal before the rename (which then takes its usual course
// once the write is over, as for WriteFilesAtomically).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         const Replaceable& replaceable, std::string& error);

}  // namespace tessavar::tools
