#pragma once
// Comparing the words people type with the texts of the database: ASCII
// letters alike in either case (platform/ascii_case.h), runs of blanks alike
// whatever their length.
#include <string_view>

namespace tessavar::finder {

// Equal once blanks are compacted (none before or after, one between words)
// and the letter case is ignored.
bool SameWords(std::string_view a, std::string_view b);

}  // namespace tessavar::finder
