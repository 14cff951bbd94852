#pragma once
// "Did you mean": the known words nearest to a misspelt one, by the number
// of letters typed wrong (one left out, one too many, one changed, two
// swapped), letter case ignored.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessavar::finder {

// The edits that make a into b: insertions, deletions, substitutions and
// swaps of two neighbours, ASCII letter case ignored.
size_t EditDistance(std::string_view a, std::string_view b);

// The candidates at the least distance from typed, at most limit of them in
// their order, when that distance is small for the word's length (one edit
// for up to four letters, two for longer words, three from nine letters on);
// none otherwise.
std::vector<std::string> Nearest(std::string_view typed, std::span<const std::string> candidates,
                                 size_t limit = 3);

// "; did you mean 'gbw'?" or "; did you mean 'A' or 'B'?"; empty for none.
std::string DidYouMean(const std::vector<std::string>& suggestions);

// The same for a name of a criterion, column or sort key (finder/fields.h).
std::string DidYouMeanField(std::string_view name);

}  // namespace tessavar::finder
