#include "finder/screen_near_misses.h"

#include <charconv>
#include <cmath>

#include "finder/criterion_text.h"
#include "finder/find_command.h"
#include "platform/text/cp437.h"

namespace tessavar::finder {
namespace {

// One or two criteria failed.
constexpr int kMostFailed = 2;

std::string Figure(double v) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

// A failure's text for the screen: code page 437 has no multiplication sign.
std::string ShownFailure(std::string_view description) {
  std::string text;
  for (size_t i = 0; i < description.size(); ++i) {
    if (description.substr(i).starts_with("\xC3\x97")) {  // ×
      text += 'x';
      ++i;
    } else {
      text += description[i];
    }
  }
  return platform::Utf8ToCp437(text).value_or(text);
}

// The criteria of the selection as the finder reads them: the chosen slots
// as --selection gives them, then each own bound as a typed criterion.
struct SelectionWords {
  std::string slots;
  std::vector<std::string> bounds;
};
SelectionWords WordsOf(const criteria::CriteriaSelection& selection,
                       const selection::OwnBounds& own) {
  SelectionWords words;
  for (int c = 0; c < criteria::kCriterionCount; ++c) {
    words.slots += (c > 0 ? "," : "") + std::to_string(selection[c]);
    if (!own[c]) continue;
    const selection::OwnBound& b = *own[c];
    std::string word(criteria::RowOf(static_cast<criteria::CriterionId>(c)).finderName);
    word +=
        ":" + (b.low > 0 ? Figure(b.low) : "") + ".." + (std::isinf(b.high) ? "" : Figure(b.high));
    words.bounds.push_back(std::move(word));
  }
  return words;
}

}  // namespace

std::vector<selection::NearMiss> ScreenNearMisses(const database::Database& db,
                                                  const criteria::CriteriaSelection& selection,
                                                  const selection::OwnBounds& own) {
  SelectionWords words = WordsOf(selection, own);
  SelectionReading slots = ReadSelection(words.slots);
  // The screens hold nothing the finder cannot read; were it so, no list
  // beats a list ranked by fewer criteria than the screen shows.
  if (!slots.error.empty()) return {};
  std::vector<Criterion> criteria = std::move(slots.criteria);
  for (const std::string& word : words.bounds) {
    CriterionReading r = ReadCriterion(word);
    if (!r.criterion) return {};
    criteria.push_back(std::move(*r.criterion));
  }
  std::vector<selection::NearMiss> misses;
  for (const Found& found : SearchDevices(db, criteria, kMostFailed).misses) {
    selection::NearMiss m{found.device, {}};
    for (size_t i : found.failed)
      m.failures.push_back(ShownFailure(FailureOf(db, found.device, criteria[i]).description));
    misses.push_back(std::move(m));
  }
  return misses;
}

}  // namespace tessavar::finder
