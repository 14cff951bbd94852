#include "importer/text_cp437.h"

#include <algorithm>

#include "platform/text/cp437.h"

namespace tessavar::importer {

namespace {

// Control characters of a source (a line break in a quoted cell, a NUL)
// are no text: each is a blank.
std::string WithoutControls(std::string_view utf8) {
  std::string text(utf8);
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return text;
}

// The glyphs of codes 13 and 26 ("♪", "→") would end a line or the text of
// the database's files: as characters the code page lacks.
std::string WithoutFileEnds(std::string text) {
  for (char& c : text)
    if (c == 13 || c == 26) c = '?';
  return text;
}

std::string Converted(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    platform::Utf8Error error{};
    std::optional<std::string> done = platform::Utf8ToCp437(utf8, &error);
    if (done) return out + *done;
    out += *platform::Utf8ToCp437(utf8.substr(0, error.offset));
    out += '?';
    // Past the whole character that has no code page 437 form.
    size_t skip = 1;
    while (error.offset + skip < utf8.size() &&
           (static_cast<unsigned char>(utf8[error.offset + skip]) & 0xC0) == 0x80)
      ++skip;
    utf8.remove_prefix(error.offset + skip);
  }
  return out;
}

}  // namespace

std::string ToCp437(std::string_view utf8) {
  // Printable ASCII is its own code page 437 text (most part numbers are).
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
    return std::string(utf8);
  return WithoutFileEnds(Converted(WithoutControls(utf8)));
}

}  // namespace tessavar::importer
