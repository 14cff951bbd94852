#pragma once
// The text files of the catalogue's sources, in UTF-8:
// - the catalogue: a header line of the column names, then one line per
//   device; cells separated by tabs; a list of condition phrases separated
//   by "|" with the blanks around each phrase left out ("¦" stands for a "|"
//   inside a phrase);
// - the notice: the lines of COPY;
// - the logo: 45 lines of 65 cells, "." blank, "#" ink, a digit 2-9 for a
//   cell of that byte.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/catalogue.h"
#include "database/file_names.h"

namespace tessavar::database {

inline constexpr int kNoticeRows = 22;     // rows 2-23 inside the frame
inline constexpr int kNoticeColumns = 78;  // columns 2-79

bool ParseCatalogueText(std::string_view utf8, std::string_view file,
                        std::vector<CatalogueRow>& rows, Diagnostics& d);
std::string FormatCatalogueText(const std::vector<CatalogueRow>& rows, Diagnostics& d);

// COPY: every line ended by CR LF.
bool ParseNoticeText(std::string_view utf8, std::string_view file, std::vector<uint8_t>& copy,
                     Diagnostics& d);
std::string FormatNoticeText(std::span<const uint8_t> copy, Diagnostics& d);

// GHV.BIN: the byte of cell (column c, row r) at 2 + 46 c + r.
bool ParseLogoText(std::string_view text, std::string_view file, std::vector<uint8_t>& logo,
                   Diagnostics& d);
std::string FormatLogoText(std::span<const uint8_t> logo, Diagnostics& d);

// The lines of a text file: split at LF, a CR before the LF dropped; an
// empty piece after the last LF is no line.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace tessavar::database
