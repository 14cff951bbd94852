/*
 * Judges a text page of 25 rows and 80 columns, both counted from 1, from its characters and
 * attributes. ScreenName names the screen by texts found at fixed rows. Check returns a message
 * for the first problem it finds, or an empty string; it looks at the other adapters' pages first,
 * then hands the fitted one to CheckPage if it differs from the last page that passed. CheckPage
 * goes from the notice to the header, the key bar and the status line. The first MAIN MENU is kept
 * between calls as the pattern for later headers. Header and key bar comparisons skip cells under
 * a help box.
 */
#include "tests/soak/screen_checks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "testing/page_probe.h"  // Foreground, Background

namespace tessavar::soak {
namespace {

using platform::Page;
using testing::Background;
using testing::Foreground;

// The page's cells, read here rather than through the test helpers: the
// checks run after every key of a long soak.
uint8_t CharAt(const Page& page, int column, int row) {
  return page.At(column, row).glyph;
}
uint8_t AttrAt(const Page& page, int column, int row) {
  return page.At(column, row).attribute;
}
// Both ends are included, so columns 36 to 44 give the nine characters of "MAIN MENU". In a whole
// row, column c stands at index c - 1.
std::string RowText(const Page& page, int row, int first = 1, int last = 80) {
  std::string text;
  for (int column = first; column <= last; ++column)
    text += static_cast<char>(CharAt(page, column, row));
  return text;
}

constexpr int kHeaderRows = 5;
constexpr int kStatusRow = 24;
constexpr int kKeyBarRow = 25;
constexpr std::string_view kHelpPrompt = "Press <ESC> to EXIT HELP";
constexpr std::string_view kNoticePrompt = "PRESS ANY KEY TO CONTINUE ....";

// The texts of the status line, by number (4 is not used).
const std::array<std::string_view, 6> kStatusTexts = {
    "Use Arrow keys and press ENTER to select.  'R':Reset Parameters",
    "Arrow keys:Cursor. ENTER: select. 'C':'Customer Selection'. 'R':Reset Parameters",
    "PgUp, PgDn, <-- or --> for more. Datasheet with Arrow Keys and press ENTER.",
    "Use Arrow keys and press ENTER to select.",
    "Press ENTER to search or <Esc> to stop",
    "Arrow keys, PgUp, PgDn for more",
};

// Longer text is cut to 80 as well, so the result can be compared with a page row cell by cell.
std::string Padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

// A key bar: the key names from column 1, each description written over
// them at its column.
std::string KeyBar(std::string_view names,
                   std::initializer_list<std::pair<int, std::string_view>> descriptions) {
  std::string bar = Padded(std::string(names));
  // Replacing as many characters as are put in keeps the bar at 80. "-HELP" at column 3 fills
  // columns 3 to 7, so "F1      F3" becomes "F1-HELP F3" and the key names stay at their columns.
  for (auto [column, text] : descriptions) bar.replace(column - 1, text.size(), text);
  return bar;
}

std::vector<std::string> KeyBars() {
  std::vector<std::string> bars = {
      KeyBar("F1      F3      ", {{3, "-HELP"}, {11, "-EXIT"}}),
      KeyBar("F1      F2            F3      F5              <esc>", {{3, "-HELP"},
                                                                     {11, "-MAIN MENU"},
                                                                     {25, "-EXIT"},
                                                                     {33, "-START SEARCH"},
                                                                     {52, "Previous Screen"}}),
      KeyBar("F1      F2            F3      <esc>",
             {{3, "-HELP"}, {11, "-MAIN MENU"}, {25, "-EXIT"}, {36, "Previous Screen"}}),
  };
  // The three names have eight letters each, so "-STANDARD MENU" takes 14 columns, 33 to 46, and
  // leaves column 47 blank before "<esc>" at 48.
  for (std::string_view name : {"STANDARD", "CUSTOMER", "DATABOOK"}) {
    std::string menu = "-" + std::string(name) + " MENU";
    bars.push_back(KeyBar(
        "F1      F2            F3      F4               <esc>",
        {{3, "-HELP"}, {11, "-MAIN MENU"}, {25, "-EXIT"}, {33, menu}, {53, "Previous Screen"}}));
  }
  return bars;
}

// The cells a help box covers: columns left..right of rows top..25.
struct Box {
  // The defaults describe no box: with top at 26 and right below left, Covers is false for every
  // cell of the page.
  int left = 0, right = -1, top = 26;
  bool Covers(int column, int row) const { return row >= top && column >= left && column <= right; }
};

// Finds the box from the prompt on its bottom text row, then follows the double frame: right to
// the next vertical line (0xBA) and up the left edge to the corner (0xC9). Without a complete
// frame the empty default box comes back, so callers then treat the page as uncovered.
Box HelpBox(const Page& page) {
  Box box;
  std::string status = RowText(page, kStatusRow);
  size_t at = status.find(kHelpPrompt);
  if (at == std::string::npos || at == 0) return box;
  // The index counts from 0 and columns from 1, so a prompt found at index 20 starts in column 21
  // and the edge is column 20. This is why index 0 was turned away above: it leaves no column for
  // an edge.
  int left = static_cast<int>(at);  // the frame's edge, just before the prompt
  int right = left + 1;
  while (right <= 80 && CharAt(page, right, kStatusRow) != 0xBA) ++right;
  int top = kStatusRow;
  while (top > 1 && CharAt(page, left, top) != 0xC9) --top;
  // The scans also stop at their limits, so right at 81 or top at 1 means that no edge was found.
  if (CharAt(page, left, kStatusRow) != 0xBA || right > 80 || top == 1) return box;
  return {left, right, top};
}

// Whether the row shows text where the box does not cover it.
bool RowShows(const Page& page, int row, const std::string& text, const Box& box) {
  // The text must hold at least 80 characters, which Padded sees to. Its characters are cast back
  // to unsigned, since a frame character above 0x7F could be negative as a char and would never
  // equal the cell.
  for (int column = 1; column <= 80; ++column)
    if (!box.Covers(column, row) &&
        CharAt(page, column, row) != static_cast<uint8_t>(text[column - 1]))
      return false;
  return true;
}

std::string CellText(platform::Cell cell) {
  // The character is given by its code, 0xBA as 186, as frame characters would not read well in a
  // message.
  return "character " + std::to_string(cell.glyph) + " in colour " +
         std::to_string(Foreground(cell.attribute)) + " on " +
         std::to_string(Background(cell.attribute)) +
         (platform::BlinksOf(cell.attribute) ? ", blinking" : "");
}

// Whether two cells look the same: the character and its background, and
// the foreground where the character shows one (a blank's does not show, and
// clearing leaves there whatever colour was current).
bool SameLook(platform::Cell cell, platform::Cell other) {
  using platform::BackgroundOf;
  using platform::BlinksOf;
  if (cell.glyph != other.glyph || BackgroundOf(cell.attribute) != BackgroundOf(other.attribute) ||
      BlinksOf(cell.attribute) != BlinksOf(other.attribute))
    return false;
  // Two spaces on the same background match even if one was left yellow and the other white; two
  // equal letters in those colours do not.
  bool blank = cell.glyph == 0 || cell.glyph == ' ' || cell.glyph == 0xFF;
  return blank || platform::ForegroundOf(cell.attribute) == platform::ForegroundOf(other.attribute);
}

bool AllZero(const Page& page) {
  static const Page zero{};
  return page == zero;
}

}  // namespace

std::string ScreenName(const Page& page) {
  // Index 0 stays unused so that rows keep their own numbers. An empty string means not read yet,
  // as a row that was read has 80 characters.
  std::array<std::string, 26> rows;  // read once each, when asked for
  auto has = [&](int r, std::string_view text) {
    if (rows[r].empty()) rows[r] = RowText(page, r);
    return rows[r].find(text) != std::string::npos;
  };
  // The notice and the help are asked for before the screens, because a help box may leave the
  // title of the screen beneath it in view.
  if (has(kKeyBarRow, kNoticePrompt)) return "notice";
  if (has(kStatusRow, kHelpPrompt)) {
    // The page is told by its first line of text.
    Box box = HelpBox(page);
    // If HelpBox found no frame, top is 26, the loop does not run and the name is "help: empty".
    for (int r = box.top + 1; r < kStatusRow; ++r) {
      std::string first = RowText(page, r, box.left + 1, box.right - 1);
      size_t start = first.find_first_not_of(' ');
      if (start == std::string::npos) continue;
      return "help: " + first.substr(start, first.find_last_not_of(' ') + 1 - start);
    }
    return "help: empty";
  }
  if (has(15, "NO DATA FOUND PRESS ANY KEY....")) return "no data found";
  for (int page_ = 1; page_ <= 6; ++page_)
    if (has(6, "DATA BOOK " + std::to_string(page_) + "/6"))
      return "data book page " + std::to_string(page_);
  for (int sheet = 1; sheet <= 2; ++sheet)
    if (has(6, "DATA SHEET " + std::to_string(sheet) + "/2"))
      return "data sheet " + std::to_string(sheet);
  if (has(11, "ENTER PARTIAL DEVICE REFERENCE")) return "partial reference entry";
  if (has(11, "ENTER DEVICE REFERENCE")) return "reference entry";
  if (has(6, "NEAR MISSES")) return "near misses";
  if (has(7, "DATA BOOK MENU")) return "data book menu";
  if (has(7, "MAIN MENU")) return "main menu";
  // Only the title row counts: the MAIN MENU lists these same words as items, on lower rows.
  for (std::string_view screen : {"STANDARD SELECTION", "CUSTOMER SELECTION"}) {
    if (!has(7, screen)) continue;
    std::string name(screen);
    // The entry of an own bound, or an open choice list: a single frame from
    // column 42 of row 10.
    if (RowText(page, 12, 44, 63) == "ENTER YOUR OWN BOUND") return name + " own bound entry";
    if (CharAt(page, 42, 10) == 0xDA) {
      std::string title = RowText(page, 10, 43, 75);
      // The title sits in the frame's top line, so the horizontal line characters (0xC4) on either
      // side are trimmed. With nothing but line the title becomes empty, and the second erase then
      // starts at 0, which is valid.
      title.erase(0, title.find_first_not_of('\xC4'));
      title.erase(title.find_last_not_of('\xC4') + 1);
      return name + " choices: " + title;
    }
    return name;
  }
  return "unknown";
}

std::string ScreenChecks::Check(const platform::VideoMemory& video, platform::Adapter adapter) {
  // Nothing is written outside the page of the adapter fitted.
  for (platform::Adapter other :
       {platform::Adapter::Colour, platform::Adapter::Monochrome, platform::Adapter::None})
    if (other != adapter && !AllZero(const_cast<platform::VideoMemory&>(video).PageOf(other)))
      return "cells written outside the page of the adapter";
  const Page& page = const_cast<platform::VideoMemory&>(video).PageOf(adapter);
  // Saves the full check when a key changed nothing. A page that failed is not stored, so it is
  // checked and reported again on the next call.
  if (lastGood_ && *lastGood_ == page) return {};
  std::string problem = CheckPage(page, adapter == platform::Adapter::Colour);
  if (problem.empty()) lastGood_ = page;
  return problem;
}

std::string ScreenChecks::CheckPage(const Page& page, bool colour) {
  // This comes before the header is taken: a notice has its own frame and no header, so one shown
  // at the start must not become the pattern.
  if (RowText(page, kKeyBarRow).find(kNoticePrompt) != std::string::npos) {
    if (CharAt(page, 1, 1) != 0xC9 || CharAt(page, 80, 1) != 0xBB || CharAt(page, 1, 24) != 0xC8 ||
        CharAt(page, 80, 24) != 0xBC)
      return "the notice's frame is broken";
    return {};
  }

  const Box box = HelpBox(page);
  // The whole page is stored but only its first five rows are compared. While the first full
  // screen is something else, header_ stays empty and the next call asks again.
  if (!header_) {
    if (RowText(page, 7, 36, 44) != "MAIN MENU")
      return "the first full screen is not the MAIN MENU";
    header_ = page;
  }
  for (int row = 1; row <= kHeaderRows; ++row)
    for (int column = 1; column <= 80; ++column) {
      if (box.Covers(column, row)) continue;
      const platform::Cell& cell = page.At(column, row);
      const platform::Cell& was = header_->At(column, row);
      if (!SameLook(cell, was))
        return "the header is not in place at " + std::to_string(column) + "," +
               std::to_string(row) + ": " + CellText(cell) + " where " + CellText(was) + " was";
    }

  // The numbers depend on the adapter: key names in 4 on 7 in colour, 15 on 0 in monochrome.
  const uint8_t barBackground = colour ? 7 : 0;
  const uint8_t keyNameColour = colour ? 4 : 15;
  static const std::vector<std::string> bars = KeyBars();
  if (std::none_of(bars.begin(), bars.end(),
                   [&](const std::string& bar) { return RowShows(page, kKeyBarRow, bar, box); }))
    return "the key bar is not in place: \"" + RowText(page, kKeyBarRow) + "\"";
  for (int column = 1; column <= 80; ++column)
    if (!box.Covers(column, kKeyBarRow) &&
        Background(AttrAt(page, column, kKeyBarRow)) != barBackground)
      return "the key bar's background is broken at column " + std::to_string(column);
  if (!box.Covers(1, kKeyBarRow) && Foreground(AttrAt(page, 1, kKeyBarRow)) != keyNameColour)
    return "the key bar's names have lost their colour";

  static const std::string blankLine = Padded("");
  static const std::vector<std::string> statusLines = [] {
    std::vector<std::string> lines;
    for (std::string_view text : kStatusTexts) lines.push_back(Padded(std::string(text)));
    return lines;
  }();
  // Blank means 80 spaces here; cells holding character 0 do not match.
  bool blank = RowShows(page, kStatusRow, blankLine, box);
  bool known = std::any_of(statusLines.begin(), statusLines.end(), [&](const std::string& line) {
    return RowShows(page, kStatusRow, line, box);
  });
  // The entry of an own bound (under the F1 and F3 bar) tells on the status
  // line what it refuses, in any words.
  static const std::string entryBar = KeyBar("F1      F3      ", {{3, "-HELP"}, {11, "-EXIT"}});
  known = known || RowShows(page, kKeyBarRow, entryBar, box);
  // A on a data sheet tells there that the device has no alternative.
  std::string status = RowText(page, kStatusRow);
  // The words between the opening and the later phrase vary, so only these two fixed parts are
  // compared.
  known = known || (status.starts_with("No device is as good as ") &&
                    status.find(" on every figure it has") != std::string::npos);
  // The near misses' own line.
  static const std::string nearMissLine =
      Padded("Arrow keys, PgUp, PgDn for more. Datasheet with ENTER, Esc back.");
  known = known || RowShows(page, kStatusRow, nearMissLine, box);
  if (!blank && !known)
    return "the status line is not in place: \"" + RowText(page, kStatusRow) + "\"";
  // Column 1 stands for the whole row. A blank status line may have any background.
  if (!blank && !box.Covers(1, kStatusRow) &&
      Background(AttrAt(page, 1, kStatusRow)) != barBackground)
    return "the status line's background is broken";
  return {};
}

}  // namespace tessavar::soak
