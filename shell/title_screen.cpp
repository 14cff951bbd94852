#include "shell/title_screen.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "database/file_names.h"
#include "platform/pc/graphics.h"
#include "screen/keyboard_cursor.h"
#include "screen/windows.h"

namespace tessavar::shell {
namespace {

using platform::Graphics;

using database::kLogoBytes;
using database::kLogoColumns;
using database::kLogoRows;

constexpr int kBlank = 0;
constexpr int kInk = 2;
constexpr int kTitleMilliseconds = 1000;

class LogoImage {
 public:
  // A file shorter than the block reads its missing bytes as 0.
  explicit LogoImage(const platform::FileSystem& files) {
    auto bytes = files.Read(database::kLogoFile, kLogoBytes);
    if (bytes) std::copy_n(bytes->begin(), std::min(bytes->size(), kLogoBytes), bytes_.begin());
  }
  uint8_t At(int c, int r) const { return bytes_[database::LogoByteIndex(c, r)]; }
  // Drawn as ink: any byte but 0. Counted as an ink neighbour: only 1.
  bool Ink(int c, int r) const { return At(c, r) != 0; }
  bool Neighbour(int c, int r) const { return At(c, r) == 1; }

 private:
  std::array<uint8_t, kLogoBytes> bytes_{};
};

void DrawLogo(Graphics& g, const LogoImage& logo) {
  const int x0 = g.GetMaxX() / 2 - 82;
  const int y0 = g.GetMaxY() / 2 - 20;
  // Only the first blank cell paints its top-left pixel (and the fill of an
  // inner corner below-left ends that too); later blank cells leave it, so
  // a corner pixel set there from the row above stays.
  bool first = true;
  for (int r = 0; r < kLogoRows; ++r) {
    for (int c = 0; c < kLogoColumns; ++c) {
      const int x = x0 + 2 * c, y = y0 + 2 * r;
      if (!logo.Ink(c, r)) {
        if (first) g.PutPixel(x, y, kBlank);
        g.PutPixel(x + 1, y, kBlank);
        g.PutPixel(x, y + 1, kBlank);
        g.PutPixel(x + 1, y + 1, kBlank);
        first = false;
        continue;
      }
      g.PutPixel(x, y, kInk);
      g.PutPixel(x + 1, y, kInk);
      g.PutPixel(x, y + 1, kInk);
      g.PutPixel(x + 1, y + 1, kInk);
      // Inner corners of diagonal steps, one pixel each.
      if (c > 0 && r > 0 && logo.Neighbour(c - 1, r - 1)) {
        if (logo.Neighbour(c, r - 1)) g.PutPixel(x - 1, y, kInk);
        if (logo.Neighbour(c - 1, r)) g.PutPixel(x, y - 1, kInk);
      }
      if (c > 0 && logo.Neighbour(c - 1, r + 1)) {
        if (logo.Neighbour(c - 1, r)) g.PutPixel(x, y + 2, kInk);
        if (logo.Neighbour(c, r + 1)) {
          g.PutPixel(x - 1, y + 1, kInk);
          first = false;
        }
      }
    }
  }
}

void ShowTextTitle(Program& p) {
  auto& s = p.screen;
  p.graphicsTitle = false;
  screen::HideCursor(s);
  s.text().TextColor(platform::TextColour::White);
  screen::DrawFrame(s, {.left = 20, .top = 11, .right = 60, .bottom = 15},
                    screen::FrameStyle::Double);
  s.WriteAt(24, 13, "H a l v o r n");
}

}  // namespace

void ShowTitleScreen(Program& p) {
  p.platform.text.ClrScr();
  p.graphicsTitle = true;
  Graphics g(p.platform);
  int driver = 0, mode = 0;
  g.DetectGraph(driver, mode);
  bool started = false;
  if (driver == platform::kCga || driver == platform::kEga || driver == platform::kVga) {
    g.InitGraph(platform::kCga, platform::kCgaC1, "");
    started = g.GraphResult() == platform::GraphicsResult::Ok;
  }
  if (!started) {
    ShowTextTitle(p);
    p.platform.Pause(kTitleMilliseconds);
    return;
  }

  // The CGA keeps entry 3 white: only the background entry can change.
  g.SetPalette(3, g.GetBkColor());
  g.SetBkColor(1);
  g.SetColor(3);
  g.ClearViewPort();

  DrawLogo(g, LogoImage(p.platform.files));

  g.SetTextStyle(platform::kDefaultFont, platform::kHorizDir, 2);
  g.OutTextXY(20, 20, "Halvorn");

  const int right = g.GetMaxX() - 6, bottom = g.GetMaxY();
  g.Line(0, 0, right, 0);
  g.Line(right, 0, right, bottom);
  g.Line(right, bottom, 0, bottom);
  g.Line(0, bottom, 0, 0);

  p.platform.Pause(kTitleMilliseconds);
}

void CloseTitleScreen(Program& p) {
  Graphics g(p.platform);
  g.ClearViewPort();
  screen::SetDisplayEnabled(p.screen, false);
  g.CloseGraph();
  screen::SetDisplayEnabled(p.screen, true);
}

}  // namespace tessavar::shell
