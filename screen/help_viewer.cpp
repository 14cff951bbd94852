#include <algorithm>
#include <string>
#include <string_view>

#include "platform/pc/keys.h"
#include "screen/cell_press.h"
#include "screen/help.h"
#include "screen/keyboard_cursor.h"
#include "screen/windows.h"

namespace tessavar::screen {
namespace {

// The area the window covers, saved before drawing and put back on closing.
constexpr Rect kArea{.left = 15, .top = 4, .right = 65, .bottom = 25};
// The text area inside the final frame: 49 columns, 20 rows.
constexpr Rect kTextArea = kArea.Inner();
constexpr size_t kTextWidth = kTextArea.Width();
constexpr int kPromptRow = 20;
constexpr std::string_view kPrompt = "Press <ESC> to EXIT HELP";
constexpr std::string_view kTitle = "Help";

// Two frames growing from the centre (40, 14) of a nominal 50x21 window in
// steps of 8 columns and 3 rows, then the final frame on the covered area.
// "Help" sits on each top edge at column 38.
constexpr Rect kStages[] = {
    {.left = 32, .top = 11, .right = 48, .bottom = 17},
    {.left = 24, .top = 8, .right = 56, .bottom = 20},
    kArea,
};
constexpr int kTitleColumn = 38;

// A line wider than the text area would wrap, and the next line would cover
// its last character; it gives up leading blanks instead, so it shows whole
// on its own row.
std::string_view FitToTextArea(std::string_view line) {
  while (line.size() > kTextWidth && line.front() == ' ') line.remove_prefix(1);
  return line;
}

// The window drawn as it grows, its area saved into image first.
void OpenWindow(Screen& s, ScreenImage& image) {
  SaveBox(s, kArea, image);
  s.FullWindow();
  s.Colours(s.scheme.helpFrameColour, s.scheme.helpBackground);
  for (const Rect& z : kStages) {
    DrawFrame(s, z, FrameStyle::Double);
    s.WriteAt(kTitleColumn, z.top, kTitle);
    ClearBox(s, z.Inner(), s.scheme.helpBackground);
  }
  s.Window(kTextArea);
  s.text().TextColor(s.scheme.helpTextColour);
}

void CloseWindow(Screen& s, const ScreenImage& image) {
  s.FullWindow();
  RestoreBox(s, kArea, image);
}

// Only the Esc key closes, or a click or tap anywhere; an extended key is
// read whole, so a scan code that happens to be 27 is no Esc.
bool Closes(Screen& s, platform::KeyPress k) {
  return k == platform::KeyPress::Plain(platform::key::kEsc) || PressedCell(s, k).has_value();
}

// The line cut at blanks into pieces one column narrower than the text
// area (a full row would move the cursor on); the pieces after the first
// are indented by four blanks more than the line. A word too long for a
// row is cut.
void Wrap(std::string_view line, HelpPageLines& out) {
  constexpr size_t kWidth = kTextWidth - 1;
  size_t indent = std::min(line.find_first_not_of(' '), line.size());
  std::string lead(std::min(indent + 4, kWidth / 2), ' ');
  std::string rest(line);
  while (rest.size() > kWidth) {
    size_t cut = rest.rfind(' ', kWidth);
    if (cut == std::string::npos || cut <= lead.size()) cut = kWidth;
    out.push_back(rest.substr(0, cut));
    size_t next = rest.find_first_not_of(' ', cut);
    if (next == std::string::npos) return;
    rest = lead + rest.substr(next);
  }
  out.push_back(std::move(rest));
}

}  // namespace

void ShowHelp(Screen& s, HelpTopic topic) {
  ScreenImage image{};
  OpenWindow(s, image);
  const HelpPage& lines = HelpPageText(topic);
  for (int n = 1; n <= kHelpLines; ++n) {
    std::string_view line = lines[n - 1];
    if (!line.empty()) s.WriteAt(1, n, FitToTextArea(line));
  }
  s.WriteAt(1, kPromptRow, kPrompt);
  while (!Closes(s, ReadWholeKey(s))) {
  }
  CloseWindow(s, image);
}

std::vector<HelpPageLines> HelpLinePages(std::span<const std::string> lines) {
  HelpPageLines all;
  for (const std::string& line : lines) Wrap(line, all);
  std::vector<HelpPageLines> pages;
  for (size_t first = 0; first < all.size(); first += kHelpLines)
    pages.emplace_back(
        all.begin() + static_cast<std::ptrdiff_t>(first),
        all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), first + kHelpLines)));
  if (pages.empty()) pages.emplace_back();
  return pages;
}

void ShowHelpLines(Screen& s, std::span<const std::string> lines) {
  const std::vector<HelpPageLines> pages = HelpLinePages(lines);
  ScreenImage image{};
  OpenWindow(s, image);
  size_t page = 0;
  for (;;) {
    ClearBox(s, kTextArea, s.scheme.helpBackground);
    s.Window(kTextArea);
    s.text().TextColor(s.scheme.helpTextColour);
    for (size_t n = 0; n < pages[page].size(); ++n)
      s.WriteAt(1, static_cast<int>(n) + 1, pages[page][n]);
    s.WriteAt(1, kPromptRow, kPrompt);
    if (pages.size() > 1) {
      std::string turn =
          "PgDn/PgUp " + std::to_string(page + 1) + "/" + std::to_string(pages.size());
      s.WriteAt(static_cast<int>(kTextWidth - turn.size()), kPromptRow, turn);
    }
    platform::KeyPress k = ReadWholeKey(s);
    if (Closes(s, k)) break;
    if ((k == platform::KeyPress::Extended(platform::key::kPgDn) ||
         k == platform::KeyPress::Extended(platform::key::kDown)) &&
        page + 1 < pages.size())
      ++page;
    else if ((k == platform::KeyPress::Extended(platform::key::kPgUp) ||
              k == platform::KeyPress::Extended(platform::key::kUp)) &&
             page > 0)
      --page;
  }
  CloseWindow(s, image);
}

}  // namespace tessavar::screen
