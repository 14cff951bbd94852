// Fuzzes the whole program on its keys: the demo database (built once from
// data/) on the headless console, with every key of the input, plain or
// extended, any code, each either pressed when the program waits or typed
// ahead while it works, so that polls and flushes see it. Any crash,
// sanitizer report or hang is a finding, and so is a screen that is not well
// formed while the program waits for a key, or an end with another status
// than that of F3 (q and F10 on the MAIN MENU leave as F3 does).
//
// The input, byte by byte: bit 7 types the key ahead of the one before it;
// the low seven bits pick a key from kKeys, except kAnyPlain and kAnyExtended,
// after which the next byte is the code of a plain key or the scan code of an
// extended one.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "database/catalogue_build.h"
#include "fuzz/scratch_folder.h"
#include "platform/console/headless_console.h"
#include "platform/pc/keys.h"
#include "shell/program.h"
#include "tests/soak/screen_checks.h"

namespace {

namespace fs = std::filesystem;
namespace key = tessavar::platform::key;
using tessavar::platform::KeyPress;

constexpr KeyPress Ext(uint8_t scan) {
  return KeyPress::Extended(scan);
}
constexpr KeyPress Plain(uint8_t code) {
  return KeyPress::Plain(code);
}

// The keys the screens answer, and a few they ignore.
constexpr KeyPress kKeys[] = {
    Ext(key::kUp),
    Ext(key::kDown),
    Ext(key::kLeft),
    Ext(key::kRight),
    Ext(key::kPgUp),
    Ext(key::kPgDn),
    Ext(key::kHome),
    Ext(key::kEnd),
    Ext(key::kF1),
    Ext(key::kF2),
    Ext(key::kF3),
    Ext(key::kF4),
    Ext(key::kF5),
    Ext(key::kF6),
    Ext(key::kF7),
    Ext(key::kF8),
    Ext(key::kF9),
    Ext(key::kF10),
    Ext(key::kInsert),
    Ext(key::kDelete),
    Ext(key::kShiftTab),
    Plain(key::kEnter),
    Plain(key::kEsc),
    Plain(key::kTab),
    Plain(key::kBackspace),
    Plain(' '),
    Plain('c'),
    Plain('C'),
    Plain('r'),
    Plain('R'),
    Plain('h'),
    Plain('v'),
    Plain('n'),
    Plain('1'),
    Plain('0'),
    Plain('-'),
    Plain('.'),
    Plain('*'),
    Plain(0xE6),
    Plain(0xFF),
};
constexpr uint8_t kAnyPlain = 0x7E;
constexpr uint8_t kAnyExtended = 0x7F;
constexpr uint8_t kTypedAhead = 0x80;

struct Step {
  KeyPress key;
  bool ahead = false;
};

std::deque<Step> Steps(const uint8_t* data, size_t size) {
  std::deque<Step> steps;
  for (size_t i = 0; i < size; ++i) {
    const bool ahead = (data[i] & kTypedAhead) != 0;
    const uint8_t pick = data[i] & ~kTypedAhead;
    if (pick == kAnyPlain || pick == kAnyExtended) {
      if (++i == size) break;
      steps.push_back({pick == kAnyPlain ? Plain(data[i]) : Ext(data[i]), ahead});
    } else {
      steps.push_back({kKeys[pick % std::size(kKeys)], ahead});
    }
  }
  return steps;
}

std::string ReadSource(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "key fuzzer: cannot read %s\n", path.c_str());
    std::exit(1);
  }
  return text.str();
}

fs::path Folder() {
  static const fs::path folder = tessavar::fuzz::ScratchFolder("tessavar-key-fuzz");
  return folder;
}

void RemoveFolder() {
  std::error_code ignored;
  fs::remove_all(Folder(), ignored);
}

// The demo database, built from its sources once and left in a folder for
// the whole run.
void WriteDemoDatabase() {
  const fs::path data = fs::path(TESSAVAR_SOURCE_DIR) / "data";
  tessavar::database::CatalogueSources sources;
  sources.catalogue = ReadSource(data / "catalogue.tsv");
  sources.notice = ReadSource(data / "notice.txt");
  sources.logo = ReadSource(data / "logo.txt");
  tessavar::database::DatabaseImage image;
  tessavar::database::Diagnostics diagnostics;
  if (!tessavar::database::BuildDatabaseImage(sources, image, diagnostics)) {
    for (const auto& error : diagnostics.errors)
      std::fprintf(stderr, "key fuzzer: %s\n",
                   tessavar::database::FormatDiagnostic(error, "error").c_str());
    std::exit(1);
  }
  fs::create_directories(Folder());
  std::atexit(RemoveFolder);
  const std::vector<uint8_t>* files[] = {&image.q, &image.arr, &image.dat, &image.copy, &image.ghv};
  for (size_t i = 0; i < std::size(files); ++i) {
    std::ofstream out(Folder() / tessavar::database::kDatabaseFileNames[i], std::ios::binary);
    out.write(reinterpret_cast<const char*>(files[i]->data()),
              static_cast<std::streamsize>(files[i]->size()));
  }
}

// The checks take the header every full screen must show from the first
// MAIN MENU they see; keys typed ahead may pass it by, so they see it in a
// run of their own first.
tessavar::soak::ScreenChecks PrimedChecks() {
  tessavar::platform::HeadlessConsole console;
  tessavar::shell::Program program(console, tessavar::platform::FileSystem(Folder()));
  program.platform.largestFreeBlock = [] { return size_t{1} << 30; };
  tessavar::soak::ScreenChecks checks;
  std::string problem;
  console.onWait = [&](const tessavar::platform::DisplaySource&) {
    if (problem.empty()) problem = checks.Check(program.platform.video, console.FittedAdapter());
  };
  console.Press(' ');  // the notice
  console.PressExtended(key::kF3);
  int status = tessavar::shell::RunProgram(program);
  if (status != 0 || !problem.empty()) {
    std::fprintf(stderr, "key fuzzer: the demo database does not start (%d): %s\n", status,
                 problem.c_str());
    std::exit(1);
  }
  return checks;
}

const tessavar::soak::ScreenChecks& Primed() {
  static const tessavar::soak::ScreenChecks primed = PrimedChecks();
  return primed;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  WriteDemoDatabase();
  Primed();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::deque<Step> steps = Steps(data, size);
  tessavar::platform::HeadlessConsole console;
  tessavar::shell::Program program(console, tessavar::platform::FileSystem(Folder()));
  program.platform.largestFreeBlock = [] { return size_t{1} << 30; };
  // Keys typed ahead of the first one are typed before the program starts.
  while (!steps.empty() && steps.front().ahead) {
    console.TypeAhead(steps.front().key);
    steps.pop_front();
  }
  tessavar::soak::ScreenChecks checks = Primed();
  const tessavar::platform::Adapter adapter = console.FittedAdapter();
  int leaving = 0;  // keys pressed to leave once the input has run out
  console.onWait = [&](const tessavar::platform::DisplaySource&) {
    std::string problem = checks.Check(program.platform.video, adapter);
    if (problem.empty() && steps.empty() && ++leaving > 5) problem = "F3 does not end the program";
    if (!problem.empty()) {
      std::fprintf(stderr, "after %ld keys: %s\n", console.keysRead, problem.c_str());
      std::abort();
    }
    if (steps.empty()) {
      // F3 leaves from every screen but these, which Esc closes first.
      std::string screen = tessavar::soak::ScreenName(program.platform.video.PageOf(adapter));
      bool noF3 = screen == "notice" || screen == "no data found" || screen.starts_with("help");
      console.Press(noF3 ? Plain(key::kEsc) : Ext(key::kF3));
      return;
    }
    console.Press(steps.front().key);
    steps.pop_front();
    while (!steps.empty() && steps.front().ahead) {
      console.TypeAhead(steps.front().key);
      steps.pop_front();
    }
  };
  int status = tessavar::shell::RunProgram(program);
  if (status != 0) {
    std::fprintf(stderr, "the program ended with status %d\n", status);
    std::abort();
  }
  return 0;
}
