// tessavar-screenshots DB_DIR OUT_DIR: the main screens as PNG files.
#include <cstdio>

#include "screenshots/png_file.h"
#include "screenshots/screen_shots.h"

// Loads the fonts once, then takes each shot in the order of Shots() and writes it to OUT_DIR
// under the shot's name. The exit code is 2 for a wrong number of arguments and 1 when a font, a
// shot or a file fails. The first failure ends the run, and pictures written before it stay.
int main(int argc, char** argv) {
  using namespace tessavar::screenshots;
  if (argc != 3) {
    std::fprintf(stderr, "usage: tessavar-screenshots DB_DIR OUT_DIR\n");
    return 2;
  }
  std::string error;
  auto font = FontChain::Load(ScreenshotFonts(), error);
  if (!font) {
    std::fprintf(stderr, "tessavar-screenshots: %s\n", error.c_str());
    return 1;
  }
  std::filesystem::create_directories(argv[2]);
  for (const Shot& shot : Shots()) {
    auto image = TakeShot(shot, argv[1], *font);
    std::filesystem::path file = std::filesystem::path(argv[2]) / (shot.name + ".png");
    if (!image) {
      std::fprintf(stderr, "tessavar-screenshots: %s: the program ended early\n",
                   shot.name.c_str());
      return 1;
    }
    if (!WritePng(file, *image, error)) {
      std::fprintf(stderr, "tessavar-screenshots: %s\n", error.c_str());
      return 1;
    }
    std::printf("%s: %s\n", file.c_str(), shot.what.c_str());
  }
  return 0;
}
