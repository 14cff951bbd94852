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

}  // namespace

std::vector<std::string> SelectionWords(const criteria::CriteriaSelection& selection,
                                        const selection::OwnBounds& own) {
  std::string slots;
  for (int c = 0; c < criteria::kCriterionCount; ++c)
    slots += (c > 0 ? "," : "") + std::to_string(selection[c]);
  std::vector<std::string> words{"--selection", slots};
  for (int c = 0; c < criteria::kCriterionCount; ++c) {
    if (!own[c]) continue;
    const selection::OwnBound& b = *own[c];
    std::string word(criteria::RowOf(static_cast<criteria::CriterionId>(c)).finderName);
    word +=
        ":" + (b.low > 0 ? Figure(b.low) : "") + ".." + (std::isinf(b.high) ? "" : Figure(b.high));
    words.push_back(std::move(word));
  }
  return words;
}

std::vector<selection::NearMiss> ScreenNearMisses(const database::Database& db,
                                                  const criteria::CriteriaSelection& selection,
                                                  const selection::OwnBounds& own) {
  std::vector<std::string> words = SelectionWords(selection, own);
  SelectionReading slots = ReadSelection(words[1]);
  std::vector<Criterion> criteria = std::move(slots.criteria);
  for (size_t w = 2; w < words.size(); ++w)
    if (CriterionReading r = ReadCriterion(words[w]); r.criterion)
      criteria.push_back(std::move(*r.criterion));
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
