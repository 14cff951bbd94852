/*
 * Builds the two texts of an imported catalogue that do not depend on its figures: a notice
 * assembled line by line, and a logo computed cell by cell. Both functions return a string with a
 * newline after each row and share no state. Their sizes come from the database constants, so a
 * change there moves the cut-offs and the drawing here.
 */
#include "importer/notice_and_logo.h"

#include <cstdlib>
#include <filesystem>

#include "database/catalogue_text.h"
#include "importer/text_cp437.h"
#include "platform/text/cp437.h"

namespace tessavar::importer {
namespace {

constexpr size_t kIndent = 3;
constexpr size_t kFilesShown = 4;

// A UTF-8 text cut to at most `width` characters of code page 437.
std::string Fitted(const std::string& utf8, size_t width) {
  // One byte is one character in code page 437, so size() counts screen columns, which UTF-8 bytes
  // would not. Width must be at least 1, or width - 1 wraps around.
  std::string cp437 = ToCp437(utf8);
  if (cp437.size() > width) cp437 = cp437.substr(0, width - 1) + "\xAF";  // »
  return platform::Cp437ToUtf8(cp437);
}

}  // namespace

std::string ImportNotice(const std::vector<std::string>& inputNames, const std::string& date,
                         int devices) {
  const std::string indent(kIndent, ' ');
  const size_t width = database::kNoticeColumns - kIndent;
  std::vector<std::string> lines = {
      "",
      "                  HALVORN TESSAVAR - OPERATIONAL AMPLIFIER GUIDE",
      "",
      indent + "IMPORTED CATALOGUE",
      "",
      indent + "Imported on " + date + ", " + std::to_string(devices) +
          (devices == 1 ? " device" : " devices") + ", from:",
  };
  for (size_t i = 0; i < inputNames.size() && i < kFilesShown; ++i) {
    // Only the last path component is shown, without its folders.
    std::string name = std::filesystem::path(inputNames[i]).filename().string();
    lines.push_back(indent + "  " + Fitted(name, width - 2));
  }
  // With six inputs, four are named and this line says "and 2 more files".
  if (inputNames.size() > kFilesShown)
    lines.push_back(indent + "  and " + std::to_string(inputNames.size() - kFilesShown) +
                    " more files");
  for (const char* text : {
           "",
           "The figures are as the source published them, in the units of the data",
           "book. The source does not say whether a figure is typical or a limit: where",
           "the book promises a maximum (VIO, ICC, noise) or a minimum (CMRR, AVD), the",
           "figure shown may be a typical one. Check a device's datasheet before",
           "relying on it.",
           "",
           "Keys: arrows to move, ENTER to select, F1 for help, ESC to go back,",
           "F2 for the main menu and F3 to leave the program.",
       })
    lines.push_back(*text ? indent + text : "");
  std::string out;
  // Lines past kNoticeRows are dropped from the end, so text added above can push out the key
  // help.
  for (size_t i = 0; i < lines.size() && i < static_cast<size_t>(database::kNoticeRows); ++i)
    out += lines[i] + "\n";
  return out;
}

std::string ImportLogo() {
  // A triangle pointing right, its inputs and output as short lines.
  const int rows = database::kLogoRows, columns = database::kLogoColumns;
  // With 45 rows, middle is 22 and bottom is 40, both 18 rows from the centre.
  const int left = 14, right = 52, top = 4, bottom = rows - 5, middle = rows / 2;
  std::string out;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      bool ink = false;
      // The triangle's outline, two cells thick.
      if (c >= left && c <= left + 1 && r >= top && r <= bottom) ink = true;
      // Half the triangle's height at this column, in whole rows: with 45 rows, 18 at column 14, 9
      // at column 33 and 0 at the tip.
      int half = (middle - top) * (right - c) / (right - left);
      if (c >= left && c <= right &&
          (std::abs(r - (middle - half)) <= 1 || std::abs(r - (middle + half)) <= 1))
        ink = true;
      // The two inputs and the output.
      if ((r == middle - 8 || r == middle + 8) && c >= 2 && c < left) ink = true;
      if (r == middle && c > right && c <= columns - 3) ink = true;
      // "-" at the upper input, "+" at the lower one.
      if (r == middle - 8 && c >= left + 4 && c <= left + 8) ink = true;
      if (r == middle + 8 && c >= left + 4 && c <= left + 8) ink = true;
      // Crosses the bar above at its centre, five cells each way, to make the plus.
      if (c == left + 6 && r >= middle + 6 && r <= middle + 10) ink = true;
      // Tests only ever set ink, so overlapping shapes merge and their order does not matter.
      out += ink ? '#' : '.';
    }
    out += '\n';
  }
  return out;
}

}  // namespace tessavar::importer
