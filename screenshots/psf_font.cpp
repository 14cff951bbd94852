/*
 * Reads PSF console fonts and finds the glyph for a Unicode character. PsfFont::Load unpacks the
 * file, reads either header version into the same few values, copies the glyphs and builds the
 * index from the table that follows them. FontChain holds several such fonts and asks them in the
 * order their files were given. The returned glyph pointers lead into memory owned by the font or
 * the chain, so they are good only while that object lives.
 */
#include "screenshots/psf_font.h"

#include <zlib.h>

namespace tessavar::screenshots {
namespace {

std::optional<std::vector<uint8_t>> ReadPacked(const std::filesystem::path& file) {
  gzFile in = gzopen(file.c_str(), "rb");  // reads unpacked files as they are
  if (in == nullptr) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  int n;
  while ((n = gzread(in, buffer, sizeof buffer)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  // gzread returns 0 at the end of the data and a negative number on an error, so a damaged file
  // is refused instead of being used in part.
  bool ok = n == 0;
  gzclose(in);
  if (!ok) return std::nullopt;
  return bytes;
}

uint32_t Little32(const std::vector<uint8_t>& b, size_t at) {
  // The top byte is cast first because shifting it by 24 as an int could run into the sign bit.
  // The caller makes sure that four bytes are there.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// One UTF-8 character at bytes[at]; advances at. 0 on a bad sequence.
char32_t NextUtf8(const std::vector<uint8_t>& bytes, size_t& at) {
  uint8_t lead = bytes[at++];
  int more = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  // The mask keeps the payload bits of the lead byte. For E2 96 BA two bytes follow, so 0xE2 &
  // 0x0F gives 2, then 0x96, then 0x25BA.
  char32_t value = more == 0 ? lead : lead & (0x3F >> more);
  for (int i = 0; i < more; ++i) {
    // A character cut off by the end of the file gives 0, which Load does not put into the index.
    if (at >= bytes.size()) return 0;
    value = (value << 6) | (bytes[at++] & 0x3F);
  }
  return value;
}

}  // namespace

std::optional<PsfFont> PsfFont::Load(const std::filesystem::path& file, std::string& error) {
  auto bytes = ReadPacked(file);
  if (!bytes) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  const std::vector<uint8_t>& b = *bytes;
  PsfFont font;
  size_t count = 0, glyphBytes = 0, start = 0;
  bool utf8 = false, hasTable = false;
  // Version 1 has a header of four bytes. Its height byte is also the size of a glyph, since a row
  // of 8 pixels is one byte.
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    count = (b[2] & 0x01) ? 512 : 256;
    hasTable = (b[2] & 0x06) != 0;
    font.height_ = b[3];
    glyphBytes = b[3];
    start = 4;
  } else if (b.size() >= 32 && b[0] == 0x72 && b[1] == 0xB5 && b[2] == 0x4A && b[3] == 0x86) {
    // Version 2 states its own header size, so the glyphs start there and not at a fixed offset.
    start = Little32(b, 8);
    hasTable = (Little32(b, 12) & 1) != 0;
    count = Little32(b, 16);
    glyphBytes = Little32(b, 20);
    font.height_ = static_cast<int>(Little32(b, 24));
    if (Little32(b, 28) != 8) {
      error = file.string() + ": the glyphs are not 8 pixels wide";
      return std::nullopt;
    }
    utf8 = true;
  } else {
    error = file.string() + " is no PSF font";
    return std::nullopt;
  }
  // Find and the drawing code count on one byte a row, so a glyph size other than the height is
  // refused. The bounds check must come before the copy below.
  if (!hasTable || glyphBytes != static_cast<size_t>(font.height_) ||
      start + count * glyphBytes > b.size()) {
    error = file.string() + ": no Unicode table, or glyphs cut short";
    return std::nullopt;
  }
  font.glyphs_.assign(b.begin() + static_cast<long>(start),
                      b.begin() + static_cast<long>(start + count * glyphBytes));
  size_t at = start + count * glyphBytes;
  // The table has one entry for each glyph, in glyph order. If the file ends early, the remaining
  // glyphs simply get no characters.
  for (size_t glyph = 0; glyph < count && at < b.size(); ++glyph) {
    bool sequence = false;  // after a sequence mark the characters combine: skipped
    for (;;) {
      // Version 2 entries are UTF-8, with 0xFE starting a sequence and 0xFF ending the entry.
      // Version 1 uses 16-bit little-endian values, with 0xFFFE and 0xFFFF in those roles.
      if (utf8) {
        if (at >= b.size()) break;
        if (b[at] == 0xFF) {
          ++at;
          break;
        }
        if (b[at] == 0xFE) {
          ++at;
          sequence = true;
          continue;
        }
        char32_t c = NextUtf8(b, at);
        // emplace keeps the first entry, so a character listed for two glyphs stays with the lower
        // one.
        if (!sequence && c != 0) font.index_.emplace(c, glyph);
      } else {
        if (at + 1 >= b.size()) break;
        unsigned value = b[at] | (b[at + 1] << 8);
        at += 2;
        if (value == 0xFFFF) break;
        if (value == 0xFFFE) {
          sequence = true;
          continue;
        }
        if (!sequence) font.index_.emplace(static_cast<char32_t>(value), glyph);
      }
    }
  }
  return font;
}

const uint8_t* PsfFont::Find(char32_t character) const {
  auto found = index_.find(character);
  if (found == index_.end()) return nullptr;
  // Glyphs lie one after another: with a height of 16, glyph 3 starts at byte 48.
  return glyphs_.data() + found->second * static_cast<size_t>(height_);
}

std::optional<FontChain> FontChain::Load(const std::vector<std::filesystem::path>& files,
                                         std::string& error) {
  FontChain chain;
  for (const auto& file : files) {
    auto font = PsfFont::Load(file, error);
    if (!font) return std::nullopt;
    // One height for all fonts lets a text page mix their glyphs in cells of equal size.
    if (!chain.fonts_.empty() && font->height() != chain.height()) {
      error = file.string() + ": another height than " + files.front().string();
      return std::nullopt;
    }
    chain.fonts_.push_back(std::move(*font));
  }
  // Checked before the height is asked for below, because height() reads the first font.
  if (chain.fonts_.empty()) {
    error = "no font";
    return std::nullopt;
  }
  chain.blank_.assign(static_cast<size_t>(chain.height()), 0);
  return chain;
}

const uint8_t* FontChain::FindAny(char32_t character) const {
  // Characters that fonts give under another code point.
  static constexpr std::pair<char32_t, char32_t> kLookAlikes[] = {
      {U'\u03A9', U'\u2126'}, {U'\u00B5', U'\u03BC'}, {U'\u00DF', U'\u03B2'},
      {U'\u25BA', U'\u25B6'}, {U'\u25C4', U'\u25C0'}, {U'\u2219', U'\u00B7'},
  };
  // All fonts are asked for the character itself before a look-alike is tried, so a real glyph in
  // the last font wins over a substitute in the first.
  for (const PsfFont& font : fonts_)
    if (const uint8_t* glyph = font.Find(character)) return glyph;
  for (auto [wanted, alike] : kLookAlikes)
    if (wanted == character)
      for (const PsfFont& font : fonts_)
        if (const uint8_t* glyph = font.Find(alike)) return glyph;
  return nullptr;
}

bool FontChain::Has(char32_t character) const {
  return FindAny(character) != nullptr;
}

// A character that no font has still gets height() rows to draw: the glyph of U+FFFD, or blank
// rows if that is missing too.
const uint8_t* FontChain::Glyph(char32_t character) const {
  if (const uint8_t* glyph = FindAny(character)) return glyph;
  if (const uint8_t* glyph = FindAny(U'\uFFFD')) return glyph;
  return blank_.data();
}

}  // namespace tessavar::screenshots
