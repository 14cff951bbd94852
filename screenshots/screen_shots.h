#pragma once
// The main screens of the program as pictures: each is the real program on
// the headless console, driven by a short script of keys, drawn when it
// waits for the key after the last one.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "screenshots/page_image.h"
#include "screenshots/psf_font.h"

namespace tessavar::screenshots {

struct Shot {
  std::string name;  // the file is docs/NAME.png
  std::string what;
};

const std::vector<Shot>& Shots();

// The console fonts the pictures are drawn with, in the order asked.
std::vector<std::filesystem::path> ScreenshotFonts();

// The picture of one shot on the database in folder; nullopt when the
// program ended before the script did.
std::optional<Image> TakeShot(const Shot& shot, const std::filesystem::path& folder,
                              const FontChain& font);

}  // namespace tessavar::screenshots
