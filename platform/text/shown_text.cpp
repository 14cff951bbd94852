/*
 * Makes text fit to show on a terminal in one pass from left to right. ShownText sorts each
 * position into control byte, plain ASCII or UTF-8 sequence; SequenceLength validates the last
 * kind, and Hex writes the numeric escapes. Backslashes are copied unchanged, so the result cannot
 * be reliably turned back.
 */
#include "platform/text/shown_text.h"

#include <cstdio>

namespace tessavar::platform {
namespace {

std::string Hex(const char* format, unsigned value) {
  char buffer[12];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// The length of the UTF-8 sequence at text[i], 0 when it is none.
size_t SequenceLength(std::string_view text, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  // Two-byte leads start at 0xC2, since 0xC0 and 0xC1 could only begin overlong forms. Leads from
  // 0xF5 come out as 3 here and are refused on the next line.
  size_t n = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (lead >= 0xF5 || n == 0 || i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  // No overlong three- or four-byte forms, no surrogates, nothing past U+10FFFF.
  if (n == 3 && ((lead == 0xE0 && byte(i + 1) < 0xA0) || (lead == 0xED && byte(i + 1) >= 0xA0)))
    return 0;
  if (n == 4 && ((lead == 0xF0 && byte(i + 1) < 0x90) || (lead == 0xF4 && byte(i + 1) >= 0x90)))
    return 0;
  return n;
}

}  // namespace

std::string ShownText(std::string_view text, LineEnds lineEnds) {
  std::string shown;
  shown.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n' && lineEnds == LineEnds::Kept) {
      shown += '\n';
      ++i;
    } else if (c < 0x20 || c == 0x7F) {
      shown += c == '\t'   ? std::string("\\t")
               : c == '\n' ? std::string("\\n")
               : c == '\r' ? std::string("\\r")
               : c == 0x1B ? std::string("\\e")
                           : Hex("\\x%02x", c);
      ++i;
    } else if (c < 0x80) {
      shown += static_cast<char>(c);
      ++i;
    } else if (size_t n = SequenceLength(text, i); n == 0) {
      // Only this byte is escaped and the scan resumes at the next, so E2 28 gives "\xe2(".
      shown += Hex("\\x%02x", c);  // no UTF-8
      ++i;
    } else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      shown += Hex("\\u%04x", static_cast<unsigned char>(text[i + 1]));  // a C1 control
      i += 2;
    } else {
      shown.append(text, i, n);
      i += n;
    }
  }
  return shown;
}

}  // namespace tessavar::platform
