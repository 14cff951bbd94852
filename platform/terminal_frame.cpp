/*
 * Builds a complete terminal picture from a display source and a size, without touching the
 * terminal. ComposeFrame starts with a blank frame, then lets at most one composer fill it: the
 * size message, the graphics picture or the text page. The composers write straight into the cells
 * by row times width, so the frame must already have its size.
 */
#include "platform/terminal_frame.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/terminal_graphics.h"

namespace tessavar::platform {
namespace {

constexpr FrameCell kMessageCell{U' ', 15, 0, false};

void ComposeText(const DisplaySource& source, Frame& frame) {
  const Page& page = source.video->Active();
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      int offset = CellOffset(column, row);
      uint8_t attribute = page[offset + 1];
      // Splits the attribute: 0x9E gives foreground 14, background 1 and blink on.
      frame.cells[(row - 1) * frame.columns + (column - 1)] =
          FrameCell{Cp437ToUnicode(page[offset]), static_cast<uint8_t>(attribute & 0x0F),
                    static_cast<uint8_t>((attribute >> 4) & 0x07), (attribute & 0x80) != 0};
    }
  }
  const DisplayState& display = *source.display;
  // A cursor outside the page leaves the frame's cursor hidden; one inside changes from counting
  // from 1 to counting from 0.
  if (display.cursorVisible && source.cursorColumn >= 1 && source.cursorColumn <= kColumns &&
      source.cursorRow >= 1 && source.cursorRow <= kRows) {
    frame.cursorVisible = true;
    frame.cursorColumn = source.cursorColumn - 1;
    frame.cursorRow = source.cursorRow - 1;
  }
}

void ComposeGraphics(const DisplaySource& source, Frame& frame) {
  std::vector<GraphicsCell> picture =
      RenderFramebuffer(*source.framebuffer, frame.columns, frame.rows);
  // Copies no further than the shorter of the two, so a picture of another size cannot run past
  // the cells.
  size_t count = std::min(picture.size(), frame.cells.size());
  for (size_t i = 0; i < count; ++i) {
    const GraphicsCell& cell = picture[i];
    frame.cells[i] = FrameCell{cell.glyph, static_cast<uint8_t>(cell.foreground & 0x0F),
                               static_cast<uint8_t>(cell.background & 0x0F), false};
  }
}

void ComposeSizeMessage(Frame& frame) {
  std::vector<std::string> lines = SizeMessageLines(frame.columns, frame.rows);
  // Centres the block. At 40x10 the message wraps to two lines of 40 and 32 characters, giving top
  // 4 and lefts 0 and 4. Lines that do not fit below are dropped.
  int top = std::max(0, (frame.rows - static_cast<int>(lines.size())) / 2);
  for (size_t i = 0; i < lines.size() && top + static_cast<int>(i) < frame.rows; ++i) {
    const std::string& line = lines[i];
    int left = std::max(0, (frame.columns - static_cast<int>(line.size())) / 2);
    for (size_t k = 0; k < line.size() && left + static_cast<int>(k) < frame.columns; ++k) {
      FrameCell cell = kMessageCell;
      cell.glyph = static_cast<unsigned char>(line[k]);
      frame.cells[(top + i) * frame.columns + left + k] = cell;
    }
  }
}

}  // namespace

std::vector<std::string> SizeMessageLines(int columns, int rows) {
  std::string text = "Tessavar needs a terminal of " + std::to_string(kColumns) + "x" +
                     std::to_string(kRows) + "; this one is " + std::to_string(columns) + "x" +
                     std::to_string(rows) + ". Please enlarge it.";
  std::vector<std::string> lines;
  // With a width of zero the cutting loop below would never shorten the word and never end.
  if (columns <= 0) return lines;
  // Wrap at blanks; a word longer than the width is cut.
  std::string line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    start = end + 1;
    while (word.size() > static_cast<size_t>(columns)) {
      // The unfinished line goes out first to keep the words in order. At width 5 "Tessavar"
      // becomes the line "Tessa", and "var" goes on as an ordinary word.
      if (!line.empty()) lines.push_back(std::move(line));
      // A moved-from string has no guaranteed content, and the line is tested again below.
      line.clear();
      lines.push_back(word.substr(0, columns));
      word.erase(0, columns);
    }
    if (line.empty()) {
      line = word;
    } else if (line.size() + 1 + word.size() <= static_cast<size_t>(columns)) {
      line += ' ' + word;
    } else {
      lines.push_back(std::move(line));
      line = word;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

Frame ComposeFrame(const DisplaySource& source, int columns, int rows) {
  Frame frame;
  // Negative sizes become zero, as they would otherwise turn into a huge cell count.
  frame.columns = std::max(columns, 0);
  frame.rows = std::max(rows, 0);
  frame.cells.assign(static_cast<size_t>(frame.columns) * frame.rows, FrameCell{});
  // Comes before the source is looked at, so the message appears even without video or display.
  if (!FitsTextPage(columns, rows)) {
    frame.tooSmall = true;
    ComposeSizeMessage(frame);
    return frame;
  }
  if (!source.video || !source.display) return frame;
  const DisplayState& display = *source.display;
  if (!display.pictureEnabled) return frame;
  if (display.graphicsMode) {
    // Graphics mode without a framebuffer stays blank rather than falling back to the text page.
    if (source.framebuffer) ComposeGraphics(source, frame);
    return frame;
  }
  ComposeText(source, frame);
  return frame;
}

}  // namespace tessavar::platform
