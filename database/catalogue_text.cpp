#include "database/catalogue_text.h"

#include <cstdio>

#include "database/database_files.h"
#include "platform/cp437.h"

namespace tessavar::database {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBrokenBar = "\xC2\xA6";  // U+00A6, read as "|"

std::string CodePoint(char32_t cp) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
  return buffer;
}

// Decodes the UTF-8 character at offset for a message; U+FFFD if malformed.
char32_t CharacterAt(std::string_view text, size_t offset, size_t& characterNumber) {
  characterNumber = 1;
  for (size_t i = 0; i < offset; ++i)
    if ((static_cast<uint8_t>(text[i]) & 0xC0) != 0x80) ++characterNumber;
  auto b = static_cast<uint8_t>(text[offset]);
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  if (b >= 0x80 && extra == 0) return 0xFFFD;
  char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if (offset + k >= text.size()) return 0xFFFD;
    cp = (cp << 6) | (static_cast<uint8_t>(text[offset + k]) & 0x3F);
  }
  return cp;
}

// The code page 437 form of a UTF-8 text, or an error message.
bool ToCp437(std::string_view utf8, std::string& out, std::string& message) {
  platform::Utf8Error error{};
  auto converted = platform::Utf8ToCp437(utf8, &error);
  if (converted) {
    out = std::move(*converted);
    return true;
  }
  size_t number = 0;
  char32_t cp = CharacterAt(utf8, error.offset, number);
  if (cp == 0xFFFD) {
    message = "malformed UTF-8 at character " + std::to_string(number);
  } else {
    std::string glyph;
    platform::AppendUtf8(glyph, cp);
    message = "character " + std::to_string(number) + " \"" + glyph + "\" (" + CodePoint(cp) +
              ") is not in code page 437";
  }
  return false;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t end = s.find(separator, start);
    parts.push_back(s.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string LineMessage(std::string_view file, size_t line, const std::string& message) {
  return std::string(file) + ": row " + std::to_string(line) + ": " + message;
}

std::string HeaderLine() {
  std::string header;
  for (const auto& c : CatalogueColumns()) {
    if (!header.empty()) header += '\t';
    header += c.name;
  }
  return header;
}

// A text of the database as UTF-8; code 0 has no form of its own.
std::string ToUtf8(std::string_view cp437, const std::string& where, Diagnostics& d) {
  if (cp437.find('\0') != std::string_view::npos)
    d.warnings.push_back(where + ": code 0 is written as a blank");
  return platform::Cp437ToUtf8(cp437);
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool ParseCatalogueText(std::string_view utf8, std::string_view file,
                        std::vector<CatalogueRow>& rows, Diagnostics& d) {
  const size_t errorsBefore = d.errors.size();
  if (utf8.starts_with(kByteOrderMark)) utf8.remove_prefix(kByteOrderMark.size());
  const auto& columns = CatalogueColumns();
  const auto lines = SplitLines(utf8);
  if (lines.empty()) {
    d.errors.push_back(std::string(file) + ": empty; the first row names the columns");
    return false;
  }
  const auto header = Split(lines[0], '\t');
  for (size_t c = 0; c < std::max(header.size(), columns.size()); ++c) {
    std::string_view expected = c < columns.size() ? columns[c].name : "";
    std::string_view found = c < header.size() ? header[c] : "";
    if (expected != found) {
      d.errors.push_back(LineMessage(file, 1,
                                     "column " + std::to_string(c + 1) + " of the header is \"" +
                                         std::string(found) + "\"; expected \"" +
                                         std::string(expected) + "\""));
      return false;
    }
  }
  rows.clear();
  for (size_t n = 1; n < lines.size(); ++n) {
    const int line = static_cast<int>(n + 1);
    const auto cells = Split(lines[n], '\t');
    if (cells.size() != columns.size()) {
      d.errors.push_back(LineMessage(file, line,
                                     "has " + std::to_string(cells.size()) +
                                         " columns; the header has " +
                                         std::to_string(columns.size())));
      continue;
    }
    CatalogueRow row;
    row.line = line;
    row.cells.resize(columns.size());
    for (size_t c = 0; c < columns.size(); ++c) {
      const int column = static_cast<int>(c + 1);
      std::string message;
      if (columns[c].kind != ColumnKind::Conditions) {
        if (!ToCp437(cells[c], row.cells[c].text, message))
          d.errors.push_back(CellMessage(file, line, column, message));
        continue;
      }
      if (TrimBlanks(cells[c]).empty()) continue;  // no conditions
      const auto phrases = Split(cells[c], '|');
      for (size_t i = 0; i < phrases.size(); ++i) {
        std::string phrase;
        if (!ToCp437(TrimBlanks(phrases[i]), phrase, message)) {
          d.errors.push_back(CellMessage(file, line, column,
                                         "condition " + std::to_string(i + 1) + ": " + message));
          continue;
        }
        row.cells[c].phrases.push_back(std::move(phrase));
      }
    }
    rows.push_back(std::move(row));
  }
  return d.errors.size() == errorsBefore;
}

std::string FormatCatalogueText(const std::vector<CatalogueRow>& rows, Diagnostics& d) {
  const auto& columns = CatalogueColumns();
  std::string out = HeaderLine() + "\n";
  for (size_t n = 0; n < rows.size(); ++n) {
    const CatalogueRow& row = rows[n];
    const std::string device = "device " + std::to_string(n + 1);
    for (size_t c = 0; c < columns.size() && c < row.cells.size(); ++c) {
      if (c > 0) out += '\t';
      const std::string where = device + ", " + std::string(columns[c].name);
      if (columns[c].kind != ColumnKind::Conditions) {
        out += ToUtf8(row.cells[c].text, where, d);
        continue;
      }
      const auto& phrases = row.cells[c].phrases;
      for (size_t i = 0; i < phrases.size(); ++i) {
        if (i > 0) out += " | ";
        std::string_view phrase = phrases[i];
        if (TrimBlanks(phrase) != phrase || phrase.empty())
          d.warnings.push_back(where + ": the blanks around condition \"" +
                               platform::Cp437ToUtf8(phrase) + "\" are not kept");
        std::string utf8 = ToUtf8(phrase, where, d);
        for (char ch : utf8) {
          if (ch == '|')
            out += kBrokenBar;
          else
            out += ch;
        }
      }
    }
    out += '\n';
  }
  return out;
}

bool ParseNoticeText(std::string_view utf8, std::string_view file, std::vector<uint8_t>& copy,
                     Diagnostics& d) {
  const size_t errorsBefore = d.errors.size();
  if (utf8.starts_with(kByteOrderMark)) utf8.remove_prefix(kByteOrderMark.size());
  const auto lines = SplitLines(utf8);
  if (lines.size() > kNoticeRows)
    d.errors.push_back(LineMessage(file, kNoticeRows + 1,
                                   "the notice frame holds " + std::to_string(kNoticeRows) +
                                       " lines; the text has " + std::to_string(lines.size())));
  copy.clear();
  for (size_t n = 0; n < lines.size(); ++n) {
    std::string text, message;
    if (!ToCp437(lines[n], text, message)) {
      d.errors.push_back(LineMessage(file, n + 1, message));
      continue;
    }
    if (text.size() > kNoticeColumns)
      d.errors.push_back(LineMessage(file, n + 1,
                                     "has " + std::to_string(text.size()) +
                                         " characters; the notice frame holds " +
                                         std::to_string(kNoticeColumns)));
    for (size_t i = 0; i < text.size(); ++i) {
      auto b = static_cast<uint8_t>(text[i]);
      if (b == kCarriageReturn || b == kEndOfText)
        d.errors.push_back(LineMessage(
            file, n + 1,
            "character " + std::to_string(i + 1) + " is code " + std::to_string(b) +
                ", which would end " + (b == kEndOfText ? "the text" : "the line") + " in COPY"));
    }
    copy.insert(copy.end(), text.begin(), text.end());
    copy.push_back(kCarriageReturn);
    copy.push_back(kLineFeed);
  }
  return d.errors.size() == errorsBefore;
}

std::string FormatNoticeText(std::span<const uint8_t> copy, Diagnostics& d) {
  std::string out, line;
  size_t i = 0;
  bool open = false;  // characters since the last line end
  for (; i < copy.size() && copy[i] != kEndOfText; ++i) {
    if (copy[i] == kCarriageReturn) {
      out += ToUtf8(line, "COPY", d) + "\n";
      line.clear();
      open = false;
      if (i + 1 < copy.size() && copy[i + 1] == kLineFeed) ++i;
      continue;
    }
    line += static_cast<char>(copy[i]);
    open = true;
  }
  if (open) out += ToUtf8(line, "COPY", d) + "\n";
  return out;
}

bool ParseLogoText(std::string_view text, std::string_view file, std::vector<uint8_t>& logo,
                   Diagnostics& d) {
  const size_t errorsBefore = d.errors.size();
  const auto lines = SplitLines(text);
  logo.assign(kLogoBytes, 0);
  if (lines.size() != kLogoRows)
    d.errors.push_back(std::string(file) + ": has " + std::to_string(lines.size()) +
                       " rows; the logo has " + std::to_string(kLogoRows));
  for (size_t r = 0; r < lines.size() && r < kLogoRows; ++r) {
    if (lines[r].size() != kLogoColumns) {
      d.errors.push_back(LineMessage(file, r + 1,
                                     "has " + std::to_string(lines[r].size()) +
                                         " columns; the logo has " + std::to_string(kLogoColumns)));
      continue;
    }
    for (size_t c = 0; c < kLogoColumns; ++c) {
      char ch = lines[r][c];
      uint8_t value;
      if (ch == '.') {
        value = 0;
      } else if (ch == '#') {
        value = 1;
      } else if (ch >= '2' && ch <= '9') {
        value = static_cast<uint8_t>(ch - '0');
      } else {
        d.errors.push_back(std::string(file) + ": row " + std::to_string(r + 1) + ", column " +
                           std::to_string(c + 1) +
                           ": a logo cell is \".\" (blank), \"#\" (ink) or a digit 2-9");
        continue;
      }
      logo[2 + 46 * c + r] = value;
    }
  }
  return d.errors.size() == errorsBefore;
}

std::string FormatLogoText(std::span<const uint8_t> logo, Diagnostics& d) {
  auto byte = [&](size_t i) -> uint8_t { return i < logo.size() ? logo[i] : 0; };
  if (logo.size() < kLogoBytes)
    d.warnings.push_back("GHV.BIN: " + std::to_string(logo.size()) +
                         " bytes; the missing ones read as 0");
  std::string out;
  bool odd = false;
  for (int r = 0; r < kLogoRows; ++r) {
    for (int c = 0; c < kLogoColumns; ++c) {
      uint8_t b = byte(2 + 46 * c + r);
      if (b == 0) {
        out += '.';
      } else if (b == 1) {
        out += '#';
      } else if (b <= 9) {
        out += static_cast<char>('0' + b);
      } else {
        out += '#';
        odd = true;
      }
    }
    out += '\n';
  }
  if (odd) d.warnings.push_back("GHV.BIN: cells above 9 are written as \"#\"");
  bool unusedSet = byte(0) != 0 || byte(1) != 0;
  for (int c = 0; c < kLogoColumns; ++c) unusedSet = unusedSet || byte(2 + 46 * c + 45) != 0;
  for (size_t i = 2 + 46 * kLogoColumns; i < kLogoBytes; ++i) unusedSet = unusedSet || byte(i) != 0;
  if (unusedSet) d.warnings.push_back("GHV.BIN: bytes outside the 65x45 cells are not kept");
  return out;
}

}  // namespace tessavar::database
