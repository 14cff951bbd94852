// Fuzzes the whole program on bad files: the five files of the input are
// written into a folder of their own, and the program runs there on the
// headless console with a fixed tour of its screens (the notice, the data
// book pages and sheets, the name searches, both selection screens with a
// search each, help) followed by up to a thousand keys taken from the rest
// of the input.
// Any crash, sanitizer report or hang is a finding, and so is a screen that
// is not well formed while the program waits for a key (the soak's checks).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/scratch_folder.h"
#include "platform/console/headless_console.h"
#include "platform/pc/keys.h"
#include "shell/program.h"
#include "tests/soak/screen_checks.h"

namespace {

namespace fs = std::filesystem;
namespace key = tessavar::platform::key;
using tessavar::platform::KeyPress;

KeyPress Ext(uint8_t scan) {
  return KeyPress::Extended(scan);
}
KeyPress Plain(uint8_t code) {
  return KeyPress::Plain(code);
}

// The keys the fuzzer picks from: every key the screens answer, and some
// they ignore. F3 is kept for the end.
const KeyPress kKeys[] = {
    Ext(key::kUp),       Ext(key::kDown),
    Ext(key::kLeft),     Ext(key::kRight),
    Ext(key::kPgUp),     Ext(key::kPgDn),
    Ext(key::kHome),     Ext(key::kEnd),
    Ext(key::kF1),       Ext(key::kF2),
    Ext(key::kF4),       Ext(key::kF5),
    Ext(key::kF7),       Ext(key::kF8),
    Ext(key::kShiftTab), Ext(key::kInsert),
    Ext(key::kDelete),   Ext(key::kF12),
    Plain(key::kEnter),  Plain(key::kEsc),
    Plain(key::kTab),    Plain(key::kBackspace),
    Plain('c'),          Plain('C'),
    Plain('r'),          Plain('R'),
    Plain('h'),          Plain('V'),
    Plain('n'),          Plain('1'),
    Plain('-'),          Plain(' '),
    Plain('.'),          Plain(0xE6),
    Plain(0xFF),
};

// The keys taken from the rest of the input: beyond these, an input's keys
// only make it slow (thousands of keys in one help page); long walks over the
// screens are the key fuzzer's.
constexpr size_t kMostKeys = 1000;

std::vector<KeyPress> Tour() {
  std::vector<KeyPress> keys;
  auto add = [&](std::initializer_list<KeyPress> more, int times = 1) {
    for (int i = 0; i < times; ++i) keys.insert(keys.end(), more);
  };
  const KeyPress up = Ext(key::kUp), down = Ext(key::kDown), left = Ext(key::kLeft),
                 right = Ext(key::kRight), enter = Plain(key::kEnter), esc = Plain(key::kEsc);
  add({Plain('x')});                // the notice
  add({down, down, enter, enter});  // DATA BOOK, all devices
  add({right}, 8);                  // over the cells of page 1 to page 2
  add({Plain(key::kTab)}, 5);       // to page 6
  add({down}, 12);                  // into the next group
  add({Ext(key::kEnd), Ext(key::kPgUp), Ext(key::kHome), Ext(key::kPgDn), up});
  add({left}, 3);
  add({Ext(key::kShiftTab)}, 2);
  add({Ext(key::kF1), esc});  // help
  add({enter});               // data sheet 1
  add({down}, 20);
  add({right});
  add({down}, 12);
  add({up, left, Ext(key::kPgDn)});  // data sheet 2
  add({down}, 20);
  add({right});
  add({down}, 12);
  add({Ext(key::kPgUp), esc, esc});  // back to the page, back to the menu
  add({down, enter, Plain('h'), Plain('v'), Plain('n'), Plain('1'), enter, esc});
  add({down, enter, Plain('1'), enter, esc});
  add({Ext(key::kF2), enter});  // the MAIN MENU, STANDARD SELECTION
  add({enter, down, enter, esc, down, enter, esc, down, enter, esc});  // the supply
  add({down, enter, down, down, enter, esc});                          // VIO
  add({Ext(key::kF5), enter, down, Ext(key::kPgDn), esc, esc});        // search, sheet
  add({Plain('c')});                                                   // CUSTOMER SELECTION
  add({down, down, down, enter, down, enter, esc});
  add({Ext(key::kF5), enter, esc, esc, Plain('r'), Ext(key::kF2)});
  return keys;
}

fs::path Folder() {
  static const fs::path folder = tessavar::fuzz::ScratchFolder("tessavar-fuzz");
  return folder;
}

// The folder is made for each input and taken away after it.
void WriteFiles(const tessavar::fuzz::FuzzInput& input) {
  const fs::path folder = Folder();
  fs::create_directories(folder);
  for (size_t i = 0; i < tessavar::fuzz::kFileCount; ++i) {
    fs::path path = folder / tessavar::database::kDatabaseFileNames[i];
    std::error_code ignored;
    if (i >= input.files.size()) {
      fs::remove(path, ignored);
      continue;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(input.files[i].data()),
              static_cast<std::streamsize>(input.files[i].size()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tessavar::fuzz::FuzzInput input = tessavar::fuzz::SplitFuzzInput(data, size);
  WriteFiles(input);
  bool monochrome = !input.rest.empty() && (input.rest[0] & 1) != 0;
  tessavar::platform::HeadlessConsole console(monochrome ? tessavar::platform::Adapter::Monochrome
                                                         : tessavar::platform::Adapter::Colour);
  tessavar::shell::Program program(console, tessavar::platform::FileSystem(Folder()));
  program.platform.largestFreeBlock = [] { return size_t{1} << 30; };
  for (KeyPress k : Tour()) console.Press(k);
  const size_t keys = std::min(input.rest.size(), kMostKeys + 1);
  for (size_t i = 1; i < keys; ++i) console.Press(kKeys[input.rest[i] % std::size(kKeys)]);
  console.PressExtended(key::kF3);
  console.PressExtended(key::kF3);
  tessavar::soak::ScreenChecks checks;
  const tessavar::platform::Adapter adapter = console.FittedAdapter();
  console.onWait = [&](const tessavar::platform::DisplaySource&) {
    std::string problem = checks.Check(program.platform.video, adapter);
    if (problem.empty()) return;
    std::fprintf(stderr, "after %ld keys: %s\n", console.keysRead, problem.c_str());
    std::abort();
  };
  int status = tessavar::shell::RunProgram(program);
  std::error_code ignored;
  fs::remove_all(Folder(), ignored);
  // Whatever the files hold, the program ends by the keys: F3, or the keys
  // running out; a failed start-up check gives 1.
  if (status != 0 && status != 1 && status != tessavar::platform::HeadlessConsole::kScriptEnded)
    std::abort();
  return 0;
}
