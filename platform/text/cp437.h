#pragma once
// Code page 437, the program's character set inside: one table to Unicode,
// shared by the terminal backend and the database tool.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessavar::platform {

// Unicode code point of a code page 437 byte. The control range shows its
// glyphs (1 is a smiling face, 9 a circle), 0 and 255 are blanks.
char32_t Cp437ToUnicode(uint8_t byte);

// The code page 437 byte of a code point, if the code page has it.
std::optional<uint8_t> UnicodeToCp437(char32_t codePoint);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t codePoint);

// A code page 437 text as UTF-8.
std::string Cp437ToUtf8(std::string_view text);

// A UTF-8 text as code page 437; nullopt and the byte offset of the first
// character that is malformed (cut short, overlong, a surrogate, beyond
// U+10FFFF) or has no code page 437 form.
struct Utf8Error {
  size_t offset;
  bool malformed;  // false: well formed, but not in the code page
};
std::optional<std::string> Utf8ToCp437(std::string_view text, Utf8Error* error = nullptr);

// The characters of a UTF-8 text: its bytes other than continuation bytes.
size_t Utf8Characters(std::string_view text);

}  // namespace tessavar::platform
