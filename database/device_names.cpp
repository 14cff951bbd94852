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
