#pragma once
// Small text helpers of the importer: ASCII letter case and blanks.
#include <string>
#include <string_view>

namespace tessavar::importer {

// The text with A-Z in lower case; other bytes (UTF-8 included) as they are.
inline std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The text without the blanks, tabs and line ends around it.
inline std::string_view Trim(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace tessavar::importer
