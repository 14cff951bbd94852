#include "shell/program.h"
#include "testing/closing_text.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "platform/console/headless_console.h"
#include "platform/pc/keys.h"
#include "testing/page_probe.h"
#include "testing/page_recorder.h"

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

// C on the STANDARD SELECTION opens the CUSTOMER SELECTION at once: the key
// after it is the customer screen's, and only its Esc brings the MAIN MENU.
TEST(RunProgram, CustomerKeyGoesStraightToTheCustomerScreen) {
  ProgramFolder folder;
  platform::HeadlessConsole console;
  Program program(console, platform::FileSystem(folder.dir));
  console.Press('x');          // the notice
  console.Press(key::kEnter);  // STANDARD SELECTION
  console.Press('c');          // on to the customer screen
  console.Press(key::kEsc);    // back to the MAIN MENU
  console.PressExtended(key::kF3);
  testing::PageRecorder r;
  r.Attach(console, program.screen);
  const std::vector<platform::Page>& seen = r.shots;
  EXPECT_EQ(RunProgram(program), 0);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(testing::RowText(seen[2], 7, 31, 48), "STANDARD SELECTION");
  EXPECT_EQ(testing::RowText(seen[3], 7, 31, 48), "CUSTOMER SELECTION");
  EXPECT_EQ(testing::RowText(seen[4], 7, 36, 44), "MAIN MENU");
}

// F3 on a screen under the MAIN MENU ends the program with no other screen
// shown: the closing text follows at once.
TEST(RunProgram, F3OnAScreenLeavesAtOnce) {
  ProgramFolder folder;
  for (uint8_t item : {0, 1, 2}) {
    platform::HeadlessConsole console;
    Program program(console, platform::FileSystem(folder.dir));
    console.Press('x');
    for (int i = 0; i < item; ++i) console.PressExtended(key::kDown);
    console.Press(key::kEnter);
    console.PressExtended(key::kF3);
    console.Press('z');  // left unread
    EXPECT_EQ(RunProgram(program), 0) << int(item);
    EXPECT_EQ(console.KeysLeft(), 1u) << int(item);
    EXPECT_EQ(console.leftLines, kClosingLines) << int(item);
  }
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
