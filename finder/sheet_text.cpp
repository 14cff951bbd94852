#include "finder/sheet_text.h"

#include <optional>

#include "databook/data_sheets.h"
#include "platform/cp437.h"
#include "platform/headless_console.h"
#include "platform/platform.h"
#include "screen/screen.h"
#include "screen/windows.h"

namespace tessavar::finder {
namespace {

using database::ParameterId;
using database::SheetSide;

constexpr int kTitleRow = 6;
constexpr int kLeftLabelColumn = 3;
constexpr int kLastColumn = 79;  // inside the frame

// A sheet drawn on a page of its own, off the terminal.
struct SheetScreen {
  platform::HeadlessConsole console;
  platform::Platform platform{console, platform::FileSystem(".")};
  screen::Screen screen{platform};
  SheetScreen() { screen::DetectDisplay(screen); }

  std::string Cells(int row, int first, int last) {
    const platform::Page& page = platform.video.Active();
    std::string text;
    for (int column = first; column <= last; ++column)
      text += static_cast<char>(page.At(column, row).glyph);
    return text;
  }
};

bool IsFrameOrBlank(unsigned char c) {
  return c == ' ' || c == 0 || (c >= 0xB0 && c <= 0xDF);
}

std::string Trimmed(std::string text, bool dots) {
  while (!text.empty() && (text.back() == ' ' || (dots && text.back() == '.'))) text.pop_back();
  size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : platform::Cp437ToUtf8(text.substr(start));
}

std::string Title(SheetScreen& s) {
  std::string row = s.Cells(kTitleRow, 1, 80);
  size_t first = 0, last = row.size();
  while (first < last && IsFrameOrBlank(static_cast<unsigned char>(row[first]))) ++first;
  while (last > first && IsFrameOrBlank(static_cast<unsigned char>(row[last - 1]))) --last;
  return platform::Cp437ToUtf8(row.substr(first, last - first));
}

}  // namespace

std::vector<DataSheet> ReadDataSheets(const database::Database& db, int device) {
  std::vector<DataSheet> sheets;
  for (int sheet : {1, 2}) {
    SheetScreen s;
    databook::SheetColumns columns = databook::DrawDataSheet(s.screen, db, sheet, device);
    DataSheet out{Title(s), {}};
    // The right labels start one column after the left cells.
    int rightLabelColumn = columns.left.valueColumn + columns.left.width + 1;
    for (SheetSide side : {SheetSide::Left, SheetSide::Right}) {
      const databook::SheetColumn& column = columns.Of(side);
      int labelColumn = side == SheetSide::Left ? kLeftLabelColumn : rightLabelColumn;
      for (int row = column.top; row <= column.bottom; ++row) {
        std::optional<ParameterId> id =
            database::ParameterAtSheetCell(sheet, side, row - column.top + 1);
        if (!id) continue;
        // The data book reference runs on past its cell.
        int valueEnd =
            *id == ParameterId::DataBookPage ? kLastColumn : column.valueColumn + column.width - 1;
        out.lines.push_back({*id, Trimmed(s.Cells(row, labelColumn, column.valueColumn - 1), true),
                             Trimmed(s.Cells(row, column.valueColumn, valueEnd), false)});
      }
    }
    sheets.push_back(std::move(out));
  }
  return sheets;
}

}  // namespace tessavar::finder
