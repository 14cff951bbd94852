#pragma once
// A console font in the PSF format (version 1 or 2, gzip-packed or not) with
// its Unicode table: the glyph of a character, as rows of pixels.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tessavar::screenshots {

class PsfFont {
 public:
  // nullopt and error when the file cannot be read or is no PSF font with a
  // Unicode table of glyphs 8 pixels wide.
  static std::optional<PsfFont> Load(const std::filesystem::path& file, std::string& error);

  int height() const { return height_; }
  // One byte a row, bit 7 leftmost; nullptr when the font has no glyph for
  // the character.
  const uint8_t* Find(char32_t character) const;

 private:
  int height_ = 0;
  std::vector<uint8_t> glyphs_;  // height_ bytes a glyph
  std::unordered_map<char32_t, size_t> index_;
};

// Several fonts of one height, each asked in turn, so that together they
// have every glyph of code page 437; a character none has is looked up as a
// look-alike (Ω as the ohm sign, ► as ▶), then shown as U+FFFD or a blank.
class FontChain {
 public:
  // nullopt and error when a file cannot be read or the heights differ.
  static std::optional<FontChain> Load(const std::vector<std::filesystem::path>& files,
                                       std::string& error);
  int height() const { return fonts_.front().height(); }
  const uint8_t* Glyph(char32_t character) const;
  // Whether some font has the character or a look-alike of it.
  bool Has(char32_t character) const;

 private:
  const uint8_t* FindAny(char32_t character) const;
  std::vector<PsfFont> fonts_;
  std::vector<uint8_t> blank_;
};

}  // namespace tessavar::screenshots
