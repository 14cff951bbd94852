#pragma once
// Device names from makers' part numbers: at most 11 characters, unique in
// the database, still recognisable and found by the data book's name search
// (which looks for the typed letters anywhere in the name). Texts are code
// page 437.
#include <set>
#include <string>
#include <string_view>

namespace tessavar::importer {

inline constexpr size_t kNameLength = 11;
inline constexpr size_t kPageLength = 20;

// The part number without its ordering suffix: what follows "#", "/", "+"
// or "(" (packing, lead finish), and a final "-REEL", "-REEL7", "-R7",
// "-TR" and the like. Upper case.
std::string PartWithoutOrderingCode(std::string_view partNumber);

// The page reference: the whole part number, or its first 19 characters and
// "»" when it is longer than the field.
std::string PageReference(std::string_view partNumber);

// Hands out the names of one database.
class NameShortener {
 public:
  // The name for a part number: the part number when it fits, else the
  // part without its ordering code, else its first 11 characters; when that
  // is taken, the first 11 characters of the whole part number, then a
  // stem with "~2", "~3", ...
  std::string Shorten(std::string_view partNumber);

 private:
  bool Take(const std::string& name);
  std::set<std::string> taken_;
};

}  // namespace tessavar::importer
