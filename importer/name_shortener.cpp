#include "importer/name_shortener.h"

#include <algorithm>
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

bool IsPackingSuffix(std::string_view tail) {
  return std::find(kPackingSuffixes.begin(), kPackingSuffixes.end(), tail) !=
         kPackingSuffixes.end();
}

}  // namespace

std::string PartWithoutOrderingCode(std::string_view partNumber) {
  std::string part = Upper(partNumber);
  // A maker's tag at the end ("OP07CDR(UMW)") tells two makers' parts
  // apart: it stays, after whatever the rest loses.
  std::string tag;
  size_t open = part.rfind('(');
  if (open != std::string::npos && open > 0 && part.back() == ')') {
    tag = part.substr(open);
    part.erase(open);
  }
  size_t cut = part.find_first_of("#+,");
  if (cut != std::string::npos && cut > 0) part.erase(cut);
  // After "/" or a dash, a packing option goes; a package code ("/SN")
  // is part of the part number.
  for (char mark : {'/', '-'}) {
    size_t at = part.rfind(mark);
    if (at != std::string::npos && at > 0 && IsPackingSuffix(std::string_view(part).substr(at + 1)))
      part.erase(at);
  }
  while (!part.empty() && (part.back() == ' ' || part.back() == '-')) part.pop_back();
  return part + tag;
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
