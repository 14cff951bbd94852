#include "importer/text_cp437.h"

#include "platform/cp437.h"

namespace tessavar::importer {

std::string ToCp437(std::string_view utf8) {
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

}  // namespace tessavar::importer
