#pragma once
// Comparing the words people type with the texts of the database: ASCII
// letters alike in either case (platform/text/ascii_case.h), runs of blanks alike
// whatever their length.
#include <string_view>

namespace tessavar::finder {

// Equal once blanks are compacted (none before or after, one between words)
// and the letter case is ignored.
bool SameWords(std::string_view a, std::string_view b);

// Whether a text criterion takes a device's text: with "*" (any letters)
// or "?" (one) the pattern must match the whole text ("HVN72*"); otherwise
// its words must stand in the text as whole words, so that a family name
// finds its members ("jfet" finds "JFET" and "JFET ENHAN"). Letter case and
// runs of blanks are ignored.
bool TextMatches(std::string_view text, std::string_view pattern);

}  // namespace tessavar::finder
