#pragma once
// Short-text helpers shared by the screens.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/short_text.h"

namespace tessavar::screen {

// The part of text that begins at start (1 = first character), at most count
// characters long.
std::string CopySubstring(std::string_view text, uint8_t start, uint8_t count);

// Blank compaction: written once, below the screens and the database.
using platform::CompactBlanks;

}  // namespace tessavar::screen
