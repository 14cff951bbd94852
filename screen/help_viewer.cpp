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

}  // namespace

void ShowHelp(Screen& s, HelpTopic topic) {
  ScreenImage image{};
  SaveBox(s, kArea, image);

  s.FullWindow();
  s.Colours(s.scheme.helpFrameColour, s.scheme.helpBackground);
  for (const Rect& z : kStages) {
    DrawFrame(s, z, FrameStyle::Double);
    s.WriteAt(kTitleColumn, z.top, kTitle);
    ClearBox(s, z.Inner(), s.scheme.helpBackground);
  }

  auto& t = s.text();
  s.Window(kTextArea);
  t.TextColor(s.scheme.helpTextColour);
  const HelpPage& lines = HelpPageText(topic);
  for (int n = 1; n <= kHelpLines; ++n) {
    std::string_view line = lines[n - 1];
    if (!line.empty()) s.WriteAt(1, n, FitToTextArea(line));
  }
  s.WriteAt(1, kPromptRow, kPrompt);

  // Only the Esc key closes, or a click or tap anywhere; an extended key is
  // read whole, so a scan code that happens to be 27 is no Esc.
  for (;;) {
    platform::KeyPress k = ReadWholeKey(s);
    if (k == platform::KeyPress::Plain(platform::key::kEsc) || PressedCell(s, k)) break;
  }

  s.FullWindow();
  RestoreBox(s, kArea, image);
}

}  // namespace tessavar::screen
