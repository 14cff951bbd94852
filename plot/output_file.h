#pragma once
// A picture written to a file as a whole: into a fresh file beside it, synced,
// then renamed over the name, so the file holds the old picture or the
// complete new one and never a part. A link at the name is replaced, not
// followed.
#include <string>
#include <string_view>

namespace tessavar::plot {

// The message of what failed; empty when the file is written.
std::string WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace tessavar::plot
