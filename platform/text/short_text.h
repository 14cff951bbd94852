#pragma once
// The blank compaction of short texts, shared by the screens (values tidied
// before they are shown) and the database (names compared the same way
// whoever asks).
#include <string>
#include <string_view>

namespace tessavar::platform {

// The words of text (runs of characters other than the blank) separated by
// one blank, with no blank before the first or after the last.
std::string CompactBlanks(std::string_view text);
// Whether CompactBlanks would give text back as it is.
bool IsCompact(std::string_view text);

}  // namespace tessavar::platform
