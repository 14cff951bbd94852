#pragma once
// Comparing the words people type with the texts of the database: ASCII
// letters alike in either case, runs of blanks alike whatever their length.
#include <string>
#include <string_view>

namespace tessavar::finder {

bool EqualIgnoringCase(std::string_view a, std::string_view b);
// Equal once blanks are compacted (none before or after, one between words)
// and the letter case is ignored.
bool SameWords(std::string_view a, std::string_view b);
std::string Lowercase(std::string_view text);
std::string Uppercase(std::string_view text);

}  // namespace tessavar::finder
