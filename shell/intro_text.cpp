#include "shell/intro_text.h"

#include <string>
#include <vector>

#include "screen/keyboard_cursor.h"
#include "screen/windows.h"

namespace tessavar::shell {
namespace {

constexpr size_t kReadLimit = size_t{1} << 20;  // far more than the frame can show
constexpr size_t kLineLength = 255;             // the rest of a longer line is skipped
// The notice sits inside a frame over rows 1-24: 22 rows of 78 columns.
constexpr screen::Rect kNoticeFrame{.left = 1, .top = 1, .right = 80, .bottom = 24};
constexpr screen::Rect kNoticeText = kNoticeFrame.Inner();
constexpr int kFirstRow = kNoticeText.top, kLastRow = kNoticeText.bottom;
constexpr int kColumn = kNoticeText.left;
constexpr size_t kWidth = kNoticeText.Width();

constexpr uint8_t kCarriageReturn = 13, kLineFeed = 10, kEndOfText = 26;

// The lines of the notice: a carriage return ends a line (a line feed right
// after it is skipped), Ctrl-Z ends the text, and a last line without a line
// end is a line too.
std::vector<std::string> NoticeLines(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (size_t i = 0; i < bytes.size() && bytes[i] != kEndOfText; ++i) {
    if (bytes[i] == kCarriageReturn) {
      lines.push_back(std::move(line));
      line.clear();
      open = false;
      if (i + 1 < bytes.size() && bytes[i + 1] == kLineFeed) ++i;
      continue;
    }
    if (line.size() < kLineLength) line += static_cast<char>(bytes[i]);
    open = true;
  }
  if (open) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

void ShowIntroText(screen::Screen& s) {
  auto& t = s.text();
  s.keyboard().Flush();
  s.FullWindow();
  screen::ClearWindow(s, platform::TextColour::Black);
  t.TextColor(platform::TextColour::White);
  auto bytes = s.platform.files.Read("copy", kReadLimit);
  screen::DrawFrame(s, kNoticeFrame, screen::FrameStyle::Double);
  if (bytes) {
    // Only what fits inside the frame: 22 rows of 78 characters.
    int row = kFirstRow;
    for (const std::string& line : NoticeLines(*bytes)) {
      if (row > kLastRow) break;
      s.WriteAt(kColumn, row, std::string_view(line).substr(0, kWidth));
      ++row;
    }
  }
  screen::ShowBottomMessage(s, "PRESS ANY KEY TO CONTINUE ....");
}

}  // namespace tessavar::shell
