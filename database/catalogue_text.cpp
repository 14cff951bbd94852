/*
 * Converts the three source texts between UTF-8 and the code page 437 data of the database tool:
 * catalogue rows, the notice and the logo. The parsing functions split the text into lines,
 * convert and check them, and return false if they added an error; they mostly carry on after a
 * fault so that one run tells many. The formatting functions never refuse their input but warn of
 * what is cut or changed. Pieces are views into the caller's text, which lets a message work out
 * the character column of a fault from its address.
 */
#include "database/catalogue_text.h"

#include <cstdio>

#include "database/database_files.h"
#include "platform/text/cp437.h"

namespace tessavar::database {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Stands for a bar inside a phrase, since a plain "|" separates the phrases of a cell.
constexpr std::string_view kBrokenBar = "\xC2\xA6";  // U+00A6, read as "|"

// Pads to at least four hexadecimal digits, as in U+00A6. The longest result, "U+" with eight
// digits, fits the buffer.
std::string CodePoint(char32_t cp) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
  return buffer;
}

// The column, in characters counted from 1, of a place inside a line.
int CharacterColumn(std::string_view line, const char* at) {
  // Bytes of the form 10xxxxxx continue a character and are not counted. For "é", a tab and "b",
  // the place of "b" is byte 3 but column 3 counted from 1, as "é" takes two bytes. The pointer
  // must lie in the same buffer as the line.
  int column = 1;
  for (const char* p = line.data(); p < at; ++p)
    if ((static_cast<uint8_t>(*p) & 0xC0) != 0x80) ++column;
  return column;
}

// The code point at the start of a well-formed UTF-8 character.
char32_t CodePointAt(std::string_view text) {
  auto b = static_cast<uint8_t>(text[0]);
  // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For E2 82 AC
  // two bytes follow: E2 gives 2, then 82 makes it 0x82, then AC makes it 0x20AC. The text must
  // not be empty.
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra && k < static_cast<int>(text.size()); ++k)
    cp = (cp << 6) | (static_cast<uint8_t>(text[k]) & 0x3F);
  return cp;
}

// The code page 437 form of a piece of a line, or a message and the column
// of the first character that has none.
bool ToCp437(std::string_view line, std::string_view piece, std::string& out, std::string& message,
             int& column) {
  // The piece must be a view into the line, because the column is worked out from its address. On
  // failure the output text is left as it was.
  platform::Utf8Error error{};
  auto converted = platform::Utf8ToCp437(piece, &error);
  if (converted) {
    out = std::move(*converted);
    return true;
  }
  // Two counts for two readers: the column is counted from the start of the line for the place of
  // the message, the number from the start of the piece for its wording.
  column = CharacterColumn(line, piece.data() + error.offset);
  const std::string number = std::to_string(CharacterColumn(piece, piece.data() + error.offset));
  if (error.malformed) {
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<uint8_t>(piece[error.offset]));
    message = "malformed UTF-8 at character " + number + " (byte " + byte + ")";
  } else {
    char32_t cp = CodePointAt(piece.substr(error.offset));
    std::string glyph;
    platform::AppendUtf8(glyph, cp);
    message = "character " + number + " \"" + glyph + "\" (" + CodePoint(cp) +
              ") is not in code page 437";
  }
  return false;
}

// Takes away blanks only, not tabs, and returns a view into the same text, so columns can still be
// worked out from it.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Gives at least one part, and empty parts are kept: "a||b" gives three and an empty text gives
// one. The cell count of a row relies on this, since empty cells at its end must count.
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

// Column 0 means that the message names the line only.
Diagnostic LineMessage(std::string_view file, size_t line, const std::string& message,
                       int column = 0) {
  return {std::string(file), static_cast<int>(line), column, message};
}

// A leading byte order mark is no part of the text.
std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

// Must give exactly what ParseCatalogueText compares against, so both take the names from
// CatalogueColumns.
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
    d.warnings.push_back({"", 0, 0, where + ": code 0 is written as a blank"});
  return platform::Cp437ToUtf8(cp437);
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  // A line end closes a line and opens no new one: "a\r\nb\n" gives "a" and "b", while "a\n\n"
  // gives "a" and an empty line. The views point into the text, which must outlive them.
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
  // Only errors added here decide the result. After a false return the rows may be incomplete, so
  // they are not to be used.
  const size_t errorsBefore = d.errors.size();
  const auto& columns = CatalogueColumns();
  auto lines = SplitLines(WithoutByteOrderMark(utf8));
  // Blank lines at the end are no rows (an editor may leave them).
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.empty()) {
    d.errors.push_back({std::string(file), 0, 0, "empty; the first row names the columns"});
    return false;
  }
  const auto header = Split(lines[0], '\t');
  // Runs to the longer of the two, so that a missing or an extra column is found too. It stops at
  // the first difference, because one shifted column would make those after it differ as well.
  for (size_t c = 0; c < std::max(header.size(), columns.size()); ++c) {
    std::string_view expected = c < columns.size() ? columns[c].name : "";
    std::string_view found = c < header.size() ? header[c] : "";
    if (expected != found) {
      int at = c < header.size() ? CharacterColumn(lines[0], header[c].data())
                                 : CharacterColumn(lines[0], lines[0].end());
      d.errors.push_back(LineMessage(file, 1,
                                     "column " + std::to_string(c + 1) + " of the header is \"" +
                                         std::string(found) + "\"; expected \"" +
                                         std::string(expected) + "\"",
                                     at));
      return false;
    }
  }
  // Emptied only once the header is accepted; until then the caller's rows are unchanged.
  rows.clear();
  for (size_t n = 1; n < lines.size(); ++n) {
    const std::string_view text = lines[n];
    const int line = static_cast<int>(n + 1);
    const auto cells = Split(text, '\t');
    // A blank line between rows ends here as well, since it splits into a single cell.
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
    // Adding up from cell to cell avoids counting from the start of the line each time. If the
    // first cell is "ABC", the count up to the second, tab included, is 5, and 1 + 5 - 1 puts that
    // cell at column 5.
    for (size_t c = 0; c < columns.size(); ++c) {
      // Counted on from the cell before, once over the line.
      row.cells[c].column =
          c == 0 ? 1 : row.cells[c - 1].column + CharacterColumn(cells[c - 1], cells[c].data()) - 1;
      const int column = static_cast<int>(c + 1);
      std::string message;
      int at = 0;
      // CellMessage points to the start of the cell; when the conversion has found the exact
      // character, its column replaces that.
      auto cellError = [&](const std::string& what) {
        Diagnostic e = CellMessage(file, row, column, what);
        if (at > 0) e.column = at;
        d.errors.push_back(std::move(e));
      };
      if (columns[c].kind != ColumnKind::Conditions) {
        if (!ToCp437(text, cells[c], row.cells[c].text, message, at)) cellError(message);
        continue;
      }
      if (TrimBlanks(cells[c]).empty()) continue;  // no conditions
      // Split before converting, so only a plain "|" of the source separates phrases; one that
      // arises in the conversion stays inside its phrase.
      const auto phrases = Split(cells[c], '|');
      for (size_t i = 0; i < phrases.size(); ++i) {
        std::string phrase;
        // An empty phrase converts without error and is kept, so that CompileCatalogue can name it
        // by its number.
        if (!ToCp437(text, TrimBlanks(phrases[i]), phrase, message, at)) {
          cellError("condition " + std::to_string(i + 1) + ": " + message);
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
  // The header is written even when there are no rows, because an empty text would be refused on
  // reading.
  std::string out = HeaderLine() + "\n";
  for (size_t n = 0; n < rows.size(); ++n) {
    const CatalogueRow& row = rows[n];
    // A database has no source lines, so warnings give the device number, counted from 1, and the
    // column name.
    const std::string device = "device " + std::to_string(n + 1);
    for (size_t c = 0; c < columns.size() && c < row.cells.size(); ++c) {
      if (c > 0) out += '\t';
      const std::string where = device + ", " + std::string(columns[c].name);
      if (columns[c].kind != ColumnKind::Conditions) {
        out += ToUtf8(row.cells[c].text, where, d);
        continue;
      }
      bool first = true;
      for (const std::string& stored : row.cells[c].phrases) {
        // Code 0 is written as a blank, and a build takes the blanks around
        // a phrase away: the phrase is written as it will be read back. A
        // phrase of blanks alone would read back as none, so it is left out.
        const std::string utf8 = ToUtf8(stored, where, d);
        const std::string_view phrase = TrimBlanks(utf8);
        if (phrase.empty()) {
          d.warnings.push_back({"", 0, 0, where + ": a condition of blanks alone is left out"});
          continue;
        }
        // A difference in size means that blanks were trimmed.
        if (phrase.size() != utf8.size())
          d.warnings.push_back(
              {"", 0, 0, where + ": the blanks around condition \"" + utf8 + "\" are not kept"});
        // Depends on what has been written and not on the index, so a phrase left out leaves no
        // stray separator behind.
        if (!first) out += " | ";
        first = false;
        // Going byte by byte is enough: in UTF-8 the byte of "|" does not occur inside a longer
        // character.
        for (char ch : phrase) {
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
  // Earlier errors do not count. After a false return the bytes in copy may be incomplete or hold
  // lines over the limits.
  const size_t errorsBefore = d.errors.size();
  const auto lines = SplitLines(WithoutByteOrderMark(utf8));
  if (lines.size() > kNoticeRows)
    d.errors.push_back(LineMessage(file, kNoticeRows + 1,
                                   "the notice frame holds " + std::to_string(kNoticeRows) +
                                       " lines; the text has " + std::to_string(lines.size())));
  copy.clear();
  for (size_t n = 0; n < lines.size(); ++n) {
    std::string text, message;
    int at = 0;
    if (!ToCp437(lines[n], lines[n], text, message, at)) {
      d.errors.push_back(LineMessage(file, n + 1, message, at));
      continue;
    }
    // After conversion each character is one byte, so the size is the width on the screen. The
    // message points to the first character that does not fit.
    if (text.size() > kNoticeColumns)
      d.errors.push_back(LineMessage(file, n + 1,
                                     "has " + std::to_string(text.size()) +
                                         " characters; the notice frame holds " +
                                         std::to_string(kNoticeColumns),
                                     kNoticeColumns + 1));
    for (size_t i = 0; i < text.size(); ++i) {
      auto b = static_cast<uint8_t>(text[i]);
      // Code page 437 has pictures for these codes, ♪ for 13 and → for 26, so a visible character
      // of the source can turn into one of them.
      if (b == kCarriageReturn || b == kEndOfText)
        d.errors.push_back(LineMessage(file, n + 1,
                                       "character " + std::to_string(i + 1) + " is code " +
                                           std::to_string(b) + ", which would end " +
                                           (b == kEndOfText ? "the text" : "the line") + " in COPY",
                                       static_cast<int>(i + 1)));
    }
    AppendPcLine(copy, text);
  }
  return d.errors.size() == errorsBefore;
}

std::string FormatNoticeText(std::span<const uint8_t> copy, Diagnostics& d) {
  std::vector<std::string> lines = PcTextLines(copy);
  // What the notice frame cannot show is cut, so that a build takes it back.
  if (lines.size() > kNoticeRows) {
    d.warnings.push_back({kNoticeFile, 0, 0,
                          std::to_string(lines.size()) + " lines; those after line " +
                              std::to_string(kNoticeRows) + " are left out"});
    lines.resize(kNoticeRows);
  }
  std::string out;
  for (size_t n = 0; n < lines.size(); ++n) {
    if (lines[n].size() > kNoticeColumns) {
      d.warnings.push_back(
          {kNoticeFile, static_cast<int>(n + 1), kNoticeColumns + 1,
           "the characters after column " + std::to_string(kNoticeColumns) + " are left out"});
      // Cut while the line is still in code page 437, where one byte is one character; cutting the
      // UTF-8 form could split a character.
      lines[n].resize(kNoticeColumns);
    }
    out += ToUtf8(lines[n], kNoticeFile, d) + "\n";
  }
  return out;
}

bool ParseLogoText(std::string_view utf8, std::string_view file, std::vector<uint8_t>& logo,
                   Diagnostics& d) {
  const size_t errorsBefore = d.errors.size();
  const auto lines = SplitLines(WithoutByteOrderMark(utf8));
  // The full size is set to zero at once, so bytes that belong to no cell, and cells of refused
  // rows, stay 0.
  logo.assign(kLogoBytes, 0);
  if (lines.size() != kLogoRows)
    d.errors.push_back({std::string(file), 0, 0,
                        "has " + std::to_string(lines.size()) + " rows; the logo has " +
                            std::to_string(kLogoRows)});
  // A wrong number of rows does not stop the check of those present, but rows beyond the logo are
  // not read.
  for (size_t r = 0; r < lines.size() && r < kLogoRows; ++r) {
    // Columns count characters: any character is one cell, if a wrong one.
    std::string cells, message;
    int at = 0;
    if (!ToCp437(lines[r], lines[r], cells, message, at)) {
      d.errors.push_back(LineMessage(file, r + 1, message, at));
      continue;
    }
    if (cells.size() != kLogoColumns) {
      d.errors.push_back(LineMessage(file, r + 1,
                                     "has " + std::to_string(cells.size()) +
                                         " columns; the logo has " + std::to_string(kLogoColumns)));
      continue;
    }
    for (size_t c = 0; c < kLogoColumns; ++c) {
      char ch = cells[c];
      uint8_t value;
      // Each value has one spelling: "0" and "1" are refused, since "." and "#" stand for them.
      if (ch == '.') {
        value = 0;
      } else if (ch == '#') {
        value = 1;
      } else if (ch >= '2' && ch <= '9') {
        value = static_cast<uint8_t>(ch - '0');
      } else {
        d.errors.push_back(LineMessage(file, r + 1,
                                       "a logo cell is \".\" (blank), \"#\" (ink) or a digit 2-9",
                                       static_cast<int>(c + 1)));
        continue;
      }
      // Cells are stored column by column, 46 bytes apart, after two leading bytes. Row 0 of
      // column 1 is byte 48, and row 44 of column 64 is 2 + 2944 + 44 = 2990. FormatLogoText finds
      // the same places through LogoByteIndex, so the two must agree.
      logo[2 + 46 * c + r] = value;
    }
  }
  return d.errors.size() == errorsBefore;
}

std::string FormatLogoText(std::span<const uint8_t> logo, Diagnostics& d) {
  // Reads past the end of a short file give 0, so the loops below need no bounds of their own.
  auto byte = [&](size_t i) -> uint8_t { return i < logo.size() ? logo[i] : 0; };
  if (logo.size() < kLogoBytes)
    d.warnings.push_back(
        {kLogoFile, 0, 0, std::to_string(logo.size()) + " bytes; the missing ones read as 0"});
  std::string out;
  bool odd = false;
  for (int r = 0; r < kLogoRows; ++r) {
    for (int c = 0; c < kLogoColumns; ++c) {
      uint8_t b = byte(LogoByteIndex(c, r));
      if (b == 0) {
        out += '.';
      } else if (b == 1) {
        out += '#';
      } else if (b <= 9) {
        out += static_cast<char>('0' + b);
      } else {
        // Such a cell comes back as 1 when the text is built again, hence the warning, given once
        // for the whole logo.
        out += '#';
        odd = true;
      }
    }
    out += '\n';
  }
  if (odd) d.warnings.push_back({kLogoFile, 0, 0, "cells above 9 are written as \"#\""});
  // Looks at the bytes that no cell covers: the first two, the one after the last row of each
  // column, and those behind the last column. ParseLogoText sets them to 0, so other values would
  // be lost.
  bool unusedSet = byte(0) != 0 || byte(1) != 0;
  for (int c = 0; c < kLogoColumns; ++c)
    unusedSet = unusedSet || byte(LogoByteIndex(c, kLogoRows)) != 0;
  for (size_t i = LogoByteIndex(kLogoColumns, 0); i < kLogoBytes; ++i)
    unusedSet = unusedSet || byte(i) != 0;
  if (unusedSet)
    d.warnings.push_back({kLogoFile, 0, 0, "bytes outside the 65x45 cells are not kept"});
  return out;
}

}  // namespace tessavar::database
