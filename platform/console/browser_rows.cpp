/*
 * Turns a display source into what the page is to show. ComposeBrowserView picks the kind of view
 * first and, for text, has RowHtml build each row from the active video page. RowHtml cuts the row
 * into runs of cells with one attribute and writes each as a span with its own colours.
 */
#include "platform/console/browser_rows.h"

#include <cstdio>

#include "platform/pc/vga_colours.h"
#include "platform/text/cp437.h"

namespace tessavar::platform {
namespace {

void AppendColour(std::string& out, TextColour colour) {
  Rgb rgb = VgaColour(colour);
  // The "#", six hex digits and the terminating zero fill the eight bytes exactly.
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02X%02X%02X", rgb.r, rgb.g, rgb.b);
  out += hex;
}

// The characters that HTML text must escape; the rest as UTF-8.
void AppendCharacter(std::string& out, uint8_t byte) {
  switch (byte) {
    case '&':
      out += "&amp;";
      return;
    case '<':
      out += "&lt;";
      return;
    case '>':
      out += "&gt;";
      return;
    default:
      AppendUtf8(out, Cp437ToUnicode(byte));
  }
}

void OpenRun(std::string& out, uint8_t attribute, bool cursor) {
  bool blink = BlinksOf(attribute);
  out += "<span";
  if (blink || cursor) {
    out += " class=\"";
    out += blink && cursor ? "blink cursor" : (blink ? "blink" : "cursor");
    out += '"';
  }
  out += " style=\"color:";
  AppendColour(out, ForegroundOf(attribute));
  out += ";background-color:";
  AppendColour(out, BackgroundOf(attribute));
  out += "\">";
}

}  // namespace

std::string RowHtml(const Page& page, int row, int cursorColumn) {
  std::string out;
  int column = 1;
  while (column <= kColumns) {
    uint8_t attribute = page.At(column, row).attribute;
    bool cursor = column == cursorColumn;
    OpenRun(out, attribute, cursor);
    // The cursor's cell is a run of its own: the run before it stops at cursorColumn, and its own
    // ends after one cell. With one attribute throughout and the cursor at 5, the runs are 1-4, 5
    // and 6-80.
    do {
      AppendCharacter(out, page.At(column, row).glyph);
      ++column;
    } while (!cursor && column <= kColumns && column != cursorColumn &&
             page.At(column, row).attribute == attribute);
    out += "</span>";
  }
  return out;
}

BrowserView ComposeBrowserView(const DisplaySource& source) {
  BrowserView view;
  if (!source.video || !source.display || !source.display->pictureEnabled) return view;
  if (source.display->graphicsMode) {
    // Graphics mode without a framebuffer leaves the view Blank.
    if (source.framebuffer) view.kind = BrowserView::Kind::Picture;
    return view;
  }
  view.kind = BrowserView::Kind::Text;
  bool cursorShown = source.display->cursorVisible && source.cursorColumn >= 1 &&
                     source.cursorColumn <= kColumns && source.cursorRow >= 1 &&
                     source.cursorRow <= kRows;
  const Page& page = source.video->Active();
  for (int row = 1; row <= kRows; ++row)
    view.rows[row - 1] =
        RowHtml(page, row, cursorShown && row == source.cursorRow ? source.cursorColumn : 0);
  return view;
}

}  // namespace tessavar::platform
