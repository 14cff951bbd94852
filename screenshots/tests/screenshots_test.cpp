/*
 * Renders text pages and scripted runs of the program into images and checks them pixel by pixel.
 * One test draws a page cell by cell; the others run the shots on the demo database, compare them
 * with each other and with the pictures in docs. A changed screen fails here until those pictures
 * are made again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "platform/pc/video_memory.h"
#include "platform/text/cp437.h"
#include "screenshots/page_image.h"
#include "screenshots/png_file.h"
#include "screenshots/screen_shots.h"
#include "testing/temp_folder.h"

namespace tessavar::screenshots {
namespace {

namespace fs = std::filesystem;

// Throws because gtest's fatal assertions cannot be used in a function that returns a value; the
// exception fails the calling test with the loader's message.
FontChain Font() {
  std::string error;
  auto font = FontChain::Load(ScreenshotFonts(), error);
  if (!font) throw std::runtime_error(error);
  return *font;
}

TEST(Screenshots, TheFontsHaveEveryGlyphOfTheCodePage) {
  FontChain font = Font();
  // The counter is an int since a uint8_t would wrap at 255 and never end the loop.
  for (int byte = 1; byte < 256; ++byte)
    EXPECT_TRUE(font.Has(platform::Cp437ToUnicode(static_cast<uint8_t>(byte)))) << byte;
}

TEST(Screenshots, CellsShowTheirGlyphInTheVgaColours) {
  FontChain font = Font();
  ASSERT_EQ(font.height(), 16);
  platform::Page page{};
  auto put = [&](int column, int row, uint8_t character, uint8_t attribute) {
    page.At(column, row) = {.glyph = character, .attribute = attribute};
  };
  // Cells count from 1, so (1, 1) covers pixels 0 to 7 across and 0 to 15 down, and (80, 25)
  // starts at pixel 632, 384.
  put(1, 1, 0xDB, 0x1E);    // full block, yellow on blue
  put(2, 1, ' ', 0x1E);     // blank: all background
  put(80, 25, 0xCD, 0xF4);  // double horizontal line, red on light grey (blink dropped)
  Image image = DrawTextPage(page, font);
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 400);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(image.At(x, y), 0xFFFF55u) << x << "," << y;
      EXPECT_EQ(image.At(8 + x, y), 0x0000AAu) << x << "," << y;
    }
  // The double line crosses the whole cell, on grey above and below.
  int ink = 0;
  // Only a pixel row that is red over all eight columns counts as a line.
  for (int y = 384; y < 400; ++y) {
    bool across = true;
    for (int x = 632; x < 640; ++x) across = across && image.At(x, y) == 0xAA0000u;
    ink += across ? 1 : 0;
  }
  EXPECT_EQ(ink, 2);
  EXPECT_EQ(image.At(632, 384), 0xAAAAAAu);
}

TEST(Screenshots, TheDocsShowTheCurrentScreens) {
  FontChain font = Font();
  fs::path docs = fs::path(TESSAVAR_SOURCE_DIR) / "docs";
  // The destructor removes the folder even when an ASSERT leaves the test early.
  struct Scratch {
    fs::path dir = tessavar::testing::MakeTempFolder("shots");
    ~Scratch() {
      std::error_code ignored;
      fs::remove_all(dir, ignored);
    }
  } scratchFolder;
  const fs::path& scratch = scratchFolder.dir;
  for (const Shot& shot : Shots()) {
    SCOPED_TRACE(shot.name);
    auto image = TakeShot(shot, TESSAVAR_DEMO_DIR, font);
    ASSERT_TRUE(image.has_value());
    // Written and read back, as make screenshots does.
    std::string error;
    ASSERT_TRUE(WritePng(scratch / "shot.png", *image, error)) << error;
    EXPECT_EQ(ReadPng(scratch / "shot.png"), image);
    auto committed = ReadPng(docs / (shot.name + ".png"));
    ASSERT_TRUE(committed.has_value()) << "no docs/" << shot.name << ".png: run make screenshots";
    EXPECT_TRUE(*committed == *image)
        << "docs/" << shot.name << ".png is not the current screen: run make screenshots";
  }
}

TEST(Screenshots, EachShotIsItsScreen) {
  FontChain font = Font();
  auto title = TakeShot(Shots()[0], TESSAVAR_DEMO_DIR, font);
  ASSERT_TRUE(title.has_value());
  std::vector<Image> images;
  for (const Shot& shot : Shots()) {
    auto image = TakeShot(shot, TESSAVAR_DEMO_DIR, font);
    ASSERT_TRUE(image.has_value()) << shot.name;
    for (const Image& other : images) EXPECT_FALSE(other == *image) << shot.name;
    images.push_back(*image);
  }
}

}  // namespace
}  // namespace tessavar::screenshots
