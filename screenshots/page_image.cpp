/*
 * Turns a text page or a graphics framebuffer into an RGB image. Both drawing functions start from
 * a blank image of the final size and set each pixel through Put, which translates a colour number
 * into three bytes; Image::At reads them back with the same index arithmetic.
 */
#include "screenshots/page_image.h"

#include "platform/pc/vga_colours.h"
#include "platform/text/cp437.h"

namespace tessavar::screenshots {
namespace {

void Put(Image& image, int x, int y, uint8_t colour) {
  platform::Rgb c = platform::VgaColour(colour);
  // Rows follow each other without padding: in an image 640 wide, pixel (2, 1) starts at byte (640
  // + 2) * 3 = 1926.
  size_t at = (static_cast<size_t>(y) * image.width + x) * 3;
  image.rgb[at] = static_cast<uint8_t>(c.r);
  image.rgb[at + 1] = static_cast<uint8_t>(c.g);
  image.rgb[at + 2] = static_cast<uint8_t>(c.b);
}

Image Blank(int width, int height) {
  return {width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
}

}  // namespace

uint32_t Image::At(int x, int y) const {
  size_t at = (static_cast<size_t>(y) * width + x) * 3;
  return (rgb[at] << 16) | (rgb[at + 1] << 8) | rgb[at + 2];
}

Image DrawTextPage(const platform::Page& page, const FontChain& font) {
  int height = font.height();
  Image image = Blank(platform::kColumns * kCellWidth, platform::kRows * height);
  for (int row = 1; row <= platform::kRows; ++row) {
    for (int column = 1; column <= platform::kColumns; ++column) {
      const platform::Cell& cell = page.At(column, row);
      uint8_t foreground = platform::ColourNumber(platform::ForegroundOf(cell.attribute));
      uint8_t background = platform::ColourNumber(platform::BackgroundOf(cell.attribute));
      const uint8_t* glyph = font.Glyph(platform::Cp437ToUnicode(cell.glyph));
      // Cells count from 1 and pixels from 0: in column 2, x = 3 lands on pixel 11 and tests bit
      // 0x10 of the glyph row.
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < kCellWidth; ++x)
          Put(image, (column - 1) * kCellWidth + x, (row - 1) * height + y,
              (glyph[y] & (0x80 >> x)) ? foreground : background);
    }
  }
  return image;
}

Image DrawFramebuffer(const platform::Framebuffer& framebuffer) {
  using platform::Framebuffer;
  Image image = Blank(Framebuffer::kWidth * 2, Framebuffer::kHeight * 2);
  // Halving both coordinates turns each source pixel into a 2 by 2 block: (6, 3) and (7, 2) both
  // read (3, 1).
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      Put(image, x, y, framebuffer.palette[framebuffer.At(x / 2, y / 2) & 3]);
  return image;
}

}  // namespace tessavar::screenshots
