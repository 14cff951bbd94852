#include <string_view>

#include "platform/keys.h"
#include "screen/help.h"
#include "screen/keyboard_cursor.h"
#include "screen/windows.h"

namespace tessavar::screen {
namespace {

// The area the window covers, saved before drawing and put back on closing.
constexpr int kAreaLeft = 15, kAreaTop = 4, kAreaRight = 65, kAreaBottom = 25;
// The text area inside the final frame: 49 columns, 20 rows.
constexpr int kTextLeft = 16, kTextTop = 5, kTextRight = 64, kTextBottom = 24;
constexpr size_t kTextWidth = kTextRight - kTextLeft + 1;
constexpr int kPromptRow = 20;
constexpr std::string_view kPrompt = "Press <ESC> to EXIT HELP";
constexpr std::string_view kTitle = "Help";

struct ZoomStage {
  int left, top, right, bottom;
};

// Two frames growing from the centre (40, 14) of a nominal 50x21 window in
// steps of 8 columns and 3 rows, then the final frame on the covered area.
// "Help" sits on each top edge at column 38.
constexpr ZoomStage kStages[] = {
    {32, 11, 48, 17},
    {24, 8, 56, 20},
    {kAreaLeft, kAreaTop, kAreaRight, kAreaBottom},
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

void ShowHelp(Screen& s, uint8_t page) {
  ScreenImage image{};
  SaveBox(s, kAreaLeft, kAreaTop, kAreaRight, kAreaBottom, image);

  s.FullWindow();
  s.Colours(s.scheme.HelpFrameColour, s.scheme.HelpBackground);
  for (const ZoomStage& z : kStages) {
    DrawFrame(s, z.left, z.top, z.right, z.bottom, 1);
    s.WriteAt(kTitleColumn, z.top, kTitle);
    ClearBox(s, z.left + 1, z.top + 1, z.right - 1, z.bottom - 1, s.scheme.HelpBackground);
  }

  auto& t = s.text();
  t.Window(kTextLeft, kTextTop, kTextRight, kTextBottom);
  t.TextColor(s.scheme.HelpTextColour);
  const HelpPage& lines = HelpPageText(page);
  for (int n = 1; n <= kHelpLines; ++n) {
    std::string_view line = lines[n - 1];
    if (!line.empty()) s.WriteAt(1, n, FitToTextArea(line));
  }
  s.WriteAt(1, kPromptRow, kPrompt);

  // Only the Esc key closes; an extended key is read whole, so a scan code
  // that happens to be 27 is no Esc.
  while (ReadWholeKey(s) != platform::KeyPress::Plain(platform::key::kEsc)) {
  }

  s.FullWindow();
  RestoreBox(s, kAreaLeft, kAreaTop, kAreaRight, kAreaBottom, image);
}

}  // namespace tessavar::screen
