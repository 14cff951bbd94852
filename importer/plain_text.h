#pragma once
// Small text helpers of the importer: blanks (letter case: platform/text/ascii_case.h).
#include <string>
#include <string_view>

namespace tessavar::importer {

// The text without the blanks, tabs and line ends around it.
inline std::string_view Trim(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace tessavar::importer
