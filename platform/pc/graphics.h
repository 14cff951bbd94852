#pragma once
// The graphics services of the PC, in the manner of the classic graphics
// driver interface: detect the adapter, initialise a mode with a result code,
// draw pixels, lines and bitmap text into the platform's 320x200 four-colour
// framebuffer, and close back to the text page.
//
// The picture and whether it is up live in the Platform (framebuffer,
// display.graphicsMode); the drawing state (colour, text style, last result)
// lives in this object, so one Graphics is used for one drawing.
#include <cstdint>
#include <string_view>

#include "platform/pc/platform.h"

namespace tessavar::platform {

// Drivers, as the detection reports them.
inline constexpr int kCga = 1;
inline constexpr int kEga = 3;
inline constexpr int kVga = 9;
inline constexpr int kHercMono = 7;
// Modes.
inline constexpr int kCgaC1 = 1;  // 320x200, palette 1: light cyan, light magenta, white
inline constexpr int kVgaHi = 2;  // what the detection offers on a colour display
inline constexpr int kHercMonoHi = 0;

// The driver DetectGraph reports when it finds none.
inline constexpr int kDriverNotDetected = -2;

// Graphics results, with the driver interface's numbers.
enum class GraphicsResult : int8_t {
  Ok = 0,
  NoInitGraph = -1,
  NotDetected = -2,
  InvalidDriver = -4,
  InvalidMode = -10,
  Error = -11,
  InvalidFont = -13,
};

// Text styles.
inline constexpr int kDefaultFont = 0;  // the built-in 8x8 bitmap font
inline constexpr int kHorizDir = 0;     // the only direction provided

class Graphics {
 public:
  explicit Graphics(Platform& platform) : p_(platform) {}

  // The adapter found and its best mode. A colour display whose console can
  // show a picture reports VGA; a monochrome one reports the monochrome
  // graphics card; otherwise driver is kDriverNotDetected, and the result NotDetected.
  void DetectGraph(int& driver, int& mode);
  // Switches to graphics. Only the CGA driver in mode CGAC1 is provided; it
  // is built in, so path (the folder of driver files) is not used. It needs a
  // colour display whose console can show a picture. The picture is
  // cleared, the palette reset, the background is 0, the drawing colour 3 and
  // the text style the default one. The outcome is left for GraphResult.
  // Until it succeeds, every drawing operation does nothing and reports
  // NoInitGraph.
  void InitGraph(int driver, int mode, std::string_view path);
  // The result of the last operation that can fail, reset to Ok.
  GraphicsResult GraphResult();
  // Back to the text page, which shows again as it was.
  void CloseGraph();

  int GetMaxX() const { return Framebuffer::kWidth - 1; }
  int GetMaxY() const { return Framebuffer::kHeight - 1; }
  int GetMaxColor() const { return 3; }

  // Fills the picture with colour 0 (the background).
  void ClearViewPort();
  // Sets the text colour (0-15) that a colour number shows as. The CGA
  // can only change entry 0, the background; a request for entries 1-3
  // changes nothing and reports Error.
  void SetPalette(int entry, int colour);
  // Entry 0 of the palette: the text colour 0-15 the background shows as.
  void SetBkColor(int colour);
  int GetBkColor() const;
  // The drawing colour of lines and text, 0-3; other values are ignored.
  void SetColor(int colour);
  int GetColor() const { return colour_; }

  // Points outside the picture, and colours outside 0-3, are not drawn.
  void PutPixel(int x, int y, int colour);
  int GetPixel(int x, int y) const;
  void Line(int x1, int y1, int x2, int y2);

  // kDefaultFont written horizontally is provided; another font gives
  // InvalidFont, another direction Error, and the style stays.
  // charSize 1-10 (clamped) magnifies each font pixel to a square of that
  // side.
  void SetTextStyle(int font, int direction, int charSize);
  // Draws the text's set pixels in the drawing colour, its top-left corner
  // at (x, y); characters the font lacks leave their cell empty.
  void OutTextXY(int x, int y, std::string_view text);
  int TextWidth(std::string_view text) const;
  int TextHeight() const;

 private:
  bool Up() const { return p_.display.graphicsMode; }
  void Plot(int x, int y, int colour);

  Platform& p_;
  GraphicsResult result_ = GraphicsResult::Ok;
  int colour_ = 3;
  int charSize_ = 1;
};

}  // namespace tessavar::platform
