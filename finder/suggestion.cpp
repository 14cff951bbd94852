/*
 * Finds the known words closest to a mistyped one and words them as a question. EditDistance
 * measures each candidate, Nearest keeps those at the least distance, and DidYouMean joins them;
 * DidYouMeanField runs the chain over the names of the fields.
 */
#include "finder/suggestion.h"

#include <algorithm>

#include "finder/fields.h"
#include "platform/text/ascii_case.h"

namespace tessavar::finder {

size_t EditDistance(std::string_view a, std::string_view b) {
  // Optimal string alignment over three rows of the table.
  std::vector<size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  // Row zero: making the first j letters of b out of nothing takes j insertions.
  for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      char x = platform::LowerAscii(a[i - 1]), y = platform::LowerAscii(b[j - 1]);
      size_t cost = x == y ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      // Two neighbours swapped cost one edit, counted from two rows back: "gwb" to "gbw" is 1, not
      // 2.
      if (i > 1 && j > 1 && x == platform::LowerAscii(b[j - 2]) &&
          platform::LowerAscii(a[i - 2]) == y)
        current[j] = std::min(current[j], before[j - 2] + 1);
    }
    // After both swaps previous holds the row just filled, and current holds the oldest one, free
    // to be overwritten.
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[b.size()];
}

std::vector<std::string> Nearest(std::string_view typed, std::span<const std::string> candidates,
                                 size_t limit) {
  size_t allowed = typed.size() <= 4 ? 1 : typed.size() <= 8 ? 2 : 3;
  size_t best = allowed + 1;
  std::vector<std::string> nearest;
  for (const std::string& candidate : candidates) {
    size_t d = EditDistance(typed, candidate);
    // An exact match is no suggestion, so distance 0 is passed over.
    if (d == 0 || d > allowed || d > best) continue;
    if (d < best) {
      best = d;
      nearest.clear();
    }
    if (nearest.size() < limit &&
        std::find(nearest.begin(), nearest.end(), candidate) == nearest.end())
      nearest.push_back(candidate);
  }
  return nearest;
}

std::string DidYouMean(const std::vector<std::string>& suggestions) {
  if (suggestions.empty()) return {};
  std::string text = "; did you mean ";
  for (size_t i = 0; i < suggestions.size(); ++i) {
    if (i > 0) text += i + 1 == suggestions.size() ? " or " : ", ";
    text += "'" + suggestions[i] + "'";
  }
  return text + "?";
}

std::string DidYouMeanField(std::string_view name) {
  std::vector<std::string> names;
  for (const Field& f : Fields()) names.emplace_back(f.name);
  return DidYouMean(Nearest(name, names));
}

}  // namespace tessavar::finder
