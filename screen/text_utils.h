#pragma once
// Short-text helpers shared by the screens.
#include <cstdint>
#include <string>
#include <string_view>

namespace tessavar::screen {

// The part of text that begins at start (1 = first character), at most count
// characters long.
std::string CopySubstring(std::string_view text, uint8_t start, uint8_t count);

// The words of text (runs of characters other than the blank) separated by
// one blank, with no blank before the first or after the last.
std::string CompactBlanks(std::string_view text);

}  // namespace tessavar::screen
