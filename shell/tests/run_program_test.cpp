#include "shell/program.h"
#include "testing/closing_text.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/headless_console.h"
#include "platform/keys.h"

namespace tessavar::shell {
namespace {

namespace key = platform::key;

// A folder with the five files the program needs, all empty.
struct ProgramFolder {
  std::filesystem::path dir = tessavar::testing::MakeTempFolder("run");
  ProgramFolder() {
    std::filesystem::create_directories(dir);
    for (const char* name : {"VELDRIN.DAT", "COPY", "VELDRIN.Q", "VELDRIN.ARR", "GHV.BIN"})
      std::ofstream(dir / name, std::ios::binary);
  }
  ~ProgramFolder() { std::filesystem::remove_all(dir); }
};

using testing::kClosingLines;

TEST(RunProgram, F3OnTheMainMenuLeavesTheClosingText) {
  ProgramFolder folder;
  for (auto adapter : {platform::Adapter::Colour, platform::Adapter::Monochrome}) {
    platform::HeadlessConsole console(adapter);
    Program program(console, platform::FileSystem(folder.dir));
    console.PressExtended(key::kF1);  // any key continues from the notice
    console.PressExtended(key::kF3);  // the notice took the whole F1
    EXPECT_EQ(RunProgram(program), 0);
    EXPECT_TRUE(console.closed);
    EXPECT_EQ(console.leftLines, kClosingLines);
    EXPECT_EQ(program.platform.text.TextMode(), adapter == platform::Adapter::Colour
                                                    ? platform::kColourTextMode
                                                    : platform::kMonochromeTextMode);
    EXPECT_TRUE(program.platform.display.cursorVisible);
    EXPECT_EQ(program.platform.display.cursorStart,
              adapter == platform::Adapter::Colour ? 6 : 0x12);
  }
}

TEST(RunProgram, TheCursorIsHiddenWhileTheProgramRuns) {
  ProgramFolder folder;
  platform::HeadlessConsole console;
  Program program(console, platform::FileSystem(folder.dir));
  console.Press('x');
  console.PressExtended(key::kF3);
  bool visibleAtMenu = true;
  console.onWait = [&](const platform::DisplaySource& source) {
    if (console.KeysLeft() == 1) visibleAtMenu = source.display->cursorVisible;
  };
  EXPECT_EQ(RunProgram(program), 0);
  EXPECT_FALSE(visibleAtMenu);
}

TEST(RunProgram, AClosedConsoleEndsTheRunWithItsStatusAndNoText) {
  ProgramFolder folder;
  platform::HeadlessConsole console;
  Program program(console, platform::FileSystem(folder.dir));
  console.Press('x');  // then the script runs out at the main menu
  EXPECT_EQ(RunProgram(program), platform::HeadlessConsole::kScriptEnded);
  EXPECT_TRUE(console.closed);
  EXPECT_TRUE(console.leftLines.empty());
}

}  // namespace
}  // namespace tessavar::shell
