#include "importer/name_shortener.h"

#include <array>

namespace tessavar::importer {
namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string Cut(std::string_view text, size_t length) {
  return std::string(text.substr(0, std::min(length, text.size())));
}

// Suffixes of tape-and-reel and packing options after the last dash.
constexpr std::array<std::string_view, 12> kPackingSuffixes = {
    "REEL7", "REEL", "RL7", "RL", "R7", "R2", "TR", "T", "T1", "PBF", "TRPBF", "G4"};

}  // namespace

std::string PartWithoutOrderingCode(std::string_view partNumber) {
  std::string part = Upper(partNumber);
  size_t cut = part.find_first_of("#/+(,");
  if (cut != std::string::npos && cut > 0) part.erase(cut);
  size_t dash = part.rfind('-');
  if (dash != std::string::npos && dash > 0) {
    std::string_view tail = std::string_view(part).substr(dash + 1);
    for (std::string_view s : kPackingSuffixes) {
      if (tail == s) {
        part.erase(dash);
        break;
      }
    }
  }
  while (!part.empty() && (part.back() == ' ' || part.back() == '-')) part.pop_back();
  return part;
}

std::string PageReference(std::string_view partNumber) {
  if (partNumber.size() <= kPageLength) return std::string(partNumber);
  return Cut(partNumber, kPageLength - 1) + "\xAF";  // »
}

bool NameShortener::Take(const std::string& name) {
  if (name.empty() || taken_.count(name)) return false;
  taken_.insert(name);
  return true;
}

std::string NameShortener::Shorten(std::string_view partNumber) {
  std::string whole = Upper(partNumber);
  std::string stem = PartWithoutOrderingCode(partNumber);
  if (stem.empty()) stem = whole;
  if (whole.size() <= kNameLength && Take(whole)) return whole;
  std::string name = Cut(stem, kNameLength);
  if (Take(name)) return name;
  name = Cut(whole, kNameLength);
  if (Take(name)) return name;
  for (int n = 2;; ++n) {
    std::string mark = "~" + std::to_string(n);
    name = Cut(stem, kNameLength - mark.size()) + mark;
    if (Take(name)) return name;
  }
}

}  // namespace tessavar::importer
