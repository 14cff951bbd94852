/*
 * Turns a display source and a terminal size into a Frame, the grid of cells that the console
 * compares with what it last sent. ComposeFrame first settles whether the page fits, fits with one
 * row dropped, or must give way to the size message. Place then fixes the rectangle and fills it
 * with blanks, and text, graphics or message cells are written over them. Place has to run before
 * any cell is written, because it sizes the cell vector and sets the offsets that the cursor
 * position is built from.
 */
#include "platform/console/terminal_frame.h"

#include <algorithm>

#include "platform/console/terminal_graphics.h"
#include "platform/pc/text_colour.h"
#include "platform/text/cp437.h"

namespace tessavar::platform {
namespace {

constexpr FrameCell kMessageCell{U' ', 15, 0, false};

// A blank (space, NUL, the no-break space) or a piece of a single or double
// frame line, in code page 437.
bool BlankOrFrameGlyph(uint8_t character) {
  return character == 0x00 || character == 0x20 || character == 0xFF ||
         (character >= 0xB3 && character <= 0xDA);
}

bool BlankOrFrameRow(const Page& page, int row) {
  for (int column = 1; column <= kColumns; ++column)
    if (!BlankOrFrameGlyph(page.At(column, row).glyph)) return false;
  return true;
}

// Places a rectangle of width x height in the middle of the terminal.
void Place(Frame& frame, int width, int height) {
  // Clamping to the terminal keeps left and top from going negative. A page of 80x25 on a terminal
  // of 100x30 gets left 10 and top 2; an odd spare column or row falls to the right or the bottom.
  frame.width = std::min(width, frame.columns);
  frame.height = std::min(height, frame.rows);
  frame.left = (frame.columns - frame.width) / 2;
  frame.top = (frame.rows - frame.height) / 2;
  frame.cells.assign(static_cast<size_t>(frame.width) * frame.height, kBlankCell);
}

// Column and row count from 0 inside the rectangle, not on the terminal as in Frame::At, and are
// not range-checked.
FrameCell& CellOf(Frame& frame, int column, int row) {
  return frame.cells[static_cast<size_t>(row) * frame.width + column];
}

// The page's rows into the rectangle, leaving out frame.leftOutRow.
void ComposeText(const DisplaySource& source, Frame& frame) {
  const Page& page = source.video->Active();
  int shown = 0;
  // The page row and the rectangle row advance separately: with row 3 left out, page row 4 lands
  // in rectangle row 2.
  for (int row = 1; row <= kRows && shown < frame.height; ++row) {
    if (row == frame.leftOutRow) continue;
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = page.At(column, row);
      CellOf(frame, column - 1, shown) =
          FrameCell{Cp437ToUnicode(cell.glyph), ColourNumber(ForegroundOf(cell.attribute)),
                    ColourNumber(BackgroundOf(cell.attribute)), BlinksOf(cell.attribute)};
    }
    ++shown;
  }
  const DisplayState& display = *source.display;
  int row = source.cursorRow;
  if (!display.cursorVisible || source.cursorColumn < 1 || source.cursorColumn > kColumns ||
      row < 1 || row > kRows || row == frame.leftOutRow)
    return;
  // Rows below the one left out moved up by one, and the cursor must follow: with row 3 left out,
  // a cursor on page row 10 shows at top + 8.
  if (frame.leftOutRow != 0 && row > frame.leftOutRow) --row;
  frame.cursorVisible = true;
  frame.cursorColumn = frame.left + source.cursorColumn - 1;
  frame.cursorRow = frame.top + row - 1;
}

void ComposeGraphics(const DisplaySource& source, Frame& frame) {
  std::vector<GraphicsCell> picture =
      RenderFramebuffer(*source.framebuffer, frame.width, frame.height);
  // Cells without a counterpart in the picture keep the blank that Place gave them.
  size_t count = std::min(picture.size(), frame.cells.size());
  for (size_t i = 0; i < count; ++i) {
    const GraphicsCell& cell = picture[i];
    frame.cells[i] = FrameCell{cell.glyph, static_cast<uint8_t>(cell.foreground & 0x0F),
                               static_cast<uint8_t>(cell.background & 0x0F), false};
  }
}

// The message's lines, each centred in a rectangle as wide as the longest.
void ComposeSizeMessage(Frame& frame) {
  std::vector<std::string> lines = SizeMessageLines(frame.columns, frame.rows);
  size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  Place(frame, static_cast<int>(widest), static_cast<int>(lines.size()));
  // Place may have cut the height, so on a very low terminal the last lines of the message are
  // dropped.
  for (int i = 0; i < frame.height; ++i) {
    const std::string& line = lines[i];
    int indent = (frame.width - static_cast<int>(line.size())) / 2;
    for (size_t k = 0; k < line.size(); ++k) {
      FrameCell cell = kMessageCell;
      cell.glyph = static_cast<unsigned char>(line[k]);
      CellOf(frame, indent + static_cast<int>(k), i) = cell;
    }
  }
}

}  // namespace

int RowToLeaveOut(const Page& page) {
  constexpr int kHeaderEmptyRow = 3;
  if (BlankOrFrameRow(page, kHeaderEmptyRow)) return kHeaderEmptyRow;
  for (int row = 1; row <= kRows; ++row)
    if (BlankOrFrameRow(page, row)) return row;
  return 0;
}

std::vector<std::string> SizeMessageLines(int columns, int rows) {
  std::string text = "Tessavar needs a terminal of " + std::to_string(kColumns) + "x" +
                     std::to_string(kRows) + "; this one is " + std::to_string(columns) + "x" +
                     std::to_string(rows) + ". Please enlarge it, or press F3 or q to leave.";
  std::vector<std::string> lines;
  // Without this return, a width of 0 would cut nothing off a word below and the loop would never
  // end.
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
      // The line begun so far goes out first to keep the words in order. At 5 columns "Tessavar"
      // gives the line "Tessa", and "var" starts the next one.
      if (!line.empty()) lines.push_back(std::move(line));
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
  frame.columns = std::max(columns, 0);
  frame.rows = std::max(rows, 0);
  bool text = source.video && source.display && source.display->pictureEnabled &&
              !source.display->graphicsMode;
  // Only text needs a row to drop. Graphics or a switched-off picture on 24 rows passes both
  // branches and uses a rectangle of 24 rows.
  if (FitsShortPage(columns, rows) && text) {
    frame.leftOutRow = RowToLeaveOut(source.video->Active());
    if (frame.leftOutRow == 0) {
      frame.tooSmall = true;
      ComposeSizeMessage(frame);
      return frame;
    }
  } else if (!FitsTextPage(columns, rows) && !FitsShortPage(columns, rows)) {
    frame.tooSmall = true;
    ComposeSizeMessage(frame);
    return frame;
  }
  Place(frame, kColumns, std::min(kRows, frame.rows));
  // The frame returned here is all blanks with the cursor hidden.
  if (!source.video || !source.display || !source.display->pictureEnabled) return frame;
  if (source.display->graphicsMode) {
    if (source.framebuffer) ComposeGraphics(source, frame);
    return frame;
  }
  ComposeText(source, frame);
  return frame;
}

}  // namespace tessavar::platform
