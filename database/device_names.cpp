#include "database/device_names.h"

#include "platform/text/short_text.h"

namespace tessavar::database {

std::string ComparableName(std::string_view text) {
  std::string out = platform::CompactBlanks(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool NameMatches(std::string_view name, std::string_view reference, NameMatch match) {
  std::string stored = ComparableName(name);
  std::string typed = ComparableName(reference);
  if (match == NameMatch::Exact) return stored == typed;
  return !stored.empty() && stored.find(typed) != std::string::npos;
}

}  // namespace tessavar::database

namespace tessavar::database {

std::string ShownNames::For(std::string_view partNumber) {
  constexpr size_t kLength = 11;
  std::string name(partNumber);
  if (name.size() > kLength) name = std::string(partNumber.substr(0, kLength - 1)) + kCutMark;
  if (taken_.insert(name).second) return name;
  int& next = next_.try_emplace(name, 2).first->second;
  for (;; ++next) {
    std::string mark = "~" + std::to_string(next) + kCutMark;
    std::string marked = std::string(partNumber.substr(0, kLength - mark.size())) + mark;
    if (taken_.insert(marked).second) {
      ++next;
      return marked;
    }
  }
}

}  // namespace tessavar::database
