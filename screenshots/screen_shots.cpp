/*
 * Produces the pictures by running the real program on a console without a screen. TakeShot looks
 * up the key script that has the shot's name, queues its keys and runs the program; a hook called
 * while the console waits draws the page once the keys are used up. The title picture takes a
 * shorter way and calls ShowTitleScreen directly. Shots() and kScripts are tied together by name
 * alone, so a new shot needs an entry in both.
 */
#include "screenshots/screen_shots.h"

#include <functional>
#include <string_view>

#include "platform/console/headless_console.h"
#include "platform/pc/keys.h"
#include "shell/program.h"
#include "shell/title_screen.h"

namespace tessavar::screenshots {
namespace {

namespace key = platform::key;

struct Script {
  const char* name;
  std::function<void(platform::HeadlessConsole&)> keys;  // empty: the title picture
};

// From the notice screen: any key continues to the MAIN MENU.
void ToMainMenu(platform::HeadlessConsole& c) {
  c.Press(key::kEnter);
}

// Each script starts from the notice screen, because TakeShot builds a new program for each shot
// and nothing is left from the one before.
const Script kScripts[] = {
    {"title", nullptr},
    {"main-menu", ToMainMenu},
    {"criteria-choice-list",
     [](platform::HeadlessConsole& c) {
       ToMainMenu(c);
       c.Press(key::kEnter);  // STANDARD SELECTION
       c.PressExtended(key::kDown);
       c.Press(key::kEnter);  // the choice list of the second criterion
     }},
    {"data-book-page",
     [](platform::HeadlessConsole& c) {
       ToMainMenu(c);
       c.PressExtended(key::kDown);
       c.PressExtended(key::kDown);
       c.Press(key::kEnter);  // DATA BOOK
       c.Press(key::kEnter);  // every device: page 1 with the information window
     }},
    {"data-sheet",
     [](platform::HeadlessConsole& c) {
       ToMainMenu(c);
       c.PressExtended(key::kDown);
       c.PressExtended(key::kDown);
       c.Press(key::kEnter);
       c.Press(key::kEnter);
       c.Press(key::kEnter);  // the data sheet of the first device
     }},
    {"help-page",
     [](platform::HeadlessConsole& c) {
       ToMainMenu(c);
       c.PressExtended(key::kF1);  // the MAIN MENU's help
     }},
};

// A shot without a script gives nullptr, and TakeShot then returns no image.
const Script* ScriptOf(const Shot& shot) {
  for (const Script& script : kScripts)
    if (shot.name == script.name) return &script;
  return nullptr;
}

}  // namespace

const std::vector<Shot>& Shots() {
  static const std::vector<Shot> shots = {
      {"title", "the title picture"},
      {"main-menu", "the MAIN MENU"},
      {"criteria-choice-list", "the standard selection with a choice list open"},
      {"data-book-page", "a data book page with the information window"},
      {"data-sheet", "a data sheet"},
      {"help-page", "a help page"},
  };
  return shots;
}

std::vector<std::filesystem::path> ScreenshotFonts() {
  std::vector<std::filesystem::path> files;
  std::string_view list = TESSAVAR_SCREENSHOT_FONTS;  // separated by ':'
  while (!list.empty()) {
    // For "a:b" the first turn takes a and leaves b; the second finds no separator, takes the rest
    // and empties the list. The order matters, since FontChain asks the fonts in turn.
    size_t end = list.find(':');
    files.emplace_back(list.substr(0, end));
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
  }
  return files;
}

std::optional<Image> TakeShot(const Shot& shot, const std::filesystem::path& folder,
                              const FontChain& font) {
  const Script* script = ScriptOf(shot);
  if (script == nullptr) return std::nullopt;
  platform::HeadlessConsole console(platform::Adapter::Colour, true);
  shell::Program program(console, platform::FileSystem(folder));
  // An empty function tests as false, which marks the title entry.
  if (!script->keys) {
    shell::ShowTitleScreen(program);
    // The title may come up in graphics or in text mode, so the display state decides which memory
    // is drawn.
    if (program.platform.display.graphicsMode) return DrawFramebuffer(program.platform.framebuffer);
    return DrawTextPage(program.platform.video.colourPage, font);
  }
  // The keys are queued before the program starts, and the hook must be in place by then too,
  // because RunProgram returns only when the program has ended.
  script->keys(console);
  std::optional<Image> image;
  console.onWait = [&](const platform::DisplaySource& source) {
    // An empty queue means the last key has been taken and the program is waiting on the screen it
    // led to. The test of image keeps this first picture when later waits call the hook again.
    if (console.KeysLeft() == 0 && !image) image = DrawTextPage(source.video->colourPage, font);
  };
  shell::RunProgram(program);
  // Still empty if the program ended before it waited with no keys left; main reports that as an
  // early end.
  return image;
}

}  // namespace tessavar::screenshots
