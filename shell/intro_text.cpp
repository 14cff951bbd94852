#include "shell/intro_text.h"

#include <string>
#include <vector>

#include "database/file_names.h"
#include "database/pc_text.h"
#include "screen/keyboard_cursor.h"
#include "screen/windows.h"

namespace tessavar::shell {
namespace {

constexpr size_t kReadLimit = size_t{1} << 20;  // far more than the frame can show
constexpr size_t kLineLength = 255;             // the rest of a longer line is skipped
// The notice sits inside a frame above the key bar: 22 rows of 78 columns.
constexpr screen::Rect kNoticeFrame = screen::kAboveKeyBar;
constexpr screen::Rect kNoticeText = kNoticeFrame.Inner();
constexpr int kFirstRow = kNoticeText.top, kLastRow = kNoticeText.bottom;
constexpr int kColumn = kNoticeText.left;
constexpr size_t kWidth = kNoticeText.Width();

}  // namespace

void ShowIntroText(screen::Screen& s) {
  auto& t = s.text();
  s.keyboard().Flush();
  s.FullWindow();
  screen::ClearWindow(s, platform::TextColour::Black);
  t.TextColor(platform::TextColour::White);
  auto bytes = s.platform.files.Read(database::kNoticeFile, kReadLimit);
  screen::DrawFrame(s, kNoticeFrame, screen::FrameStyle::Double);
  if (bytes) {
    // Only what fits inside the frame: 22 rows of 78 characters.
    int row = kFirstRow;
    for (const std::string& line : database::PcTextLines(*bytes, kLineLength)) {
      if (row > kLastRow) break;
      s.WriteAt(kColumn, row, std::string_view(line).substr(0, kWidth));
      ++row;
    }
  }
  screen::ShowBottomMessage(s, "PRESS ANY KEY TO CONTINUE ....");
}

}  // namespace tessavar::shell
