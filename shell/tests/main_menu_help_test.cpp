/*
 * Runs the main menu on a scripted keyboard and compares the page recorded at each wait for a key.
 * Five keys give five pages: the menu, help after F1, help twice more after the ignored Enter and
 * Down, and the menu again after Esc, where F3 leaves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/keys.h"
#include "screen/help.h"
#include "shell/main_menu.h"
#include "testing/headless_program.h"
#include "testing/page_probe.h"
#include "testing/page_recorder.h"

namespace tessavar::shell {
namespace {

namespace key = platform::key;
using testing::RowText;

TEST(MainMenuHelp, F1OpensPageZeroAndEscGivesTheMenuBack) {
  testing::HeadlessScreen h;
  h.console.PressExtended(key::kF1);
  h.console.Press(key::kEnter);  // inside help: ignored
  h.console.PressExtended(key::kDown);
  h.console.Press(key::kEsc);
  h.console.PressExtended(key::kF3);
  testing::PageRecorder recorder;
  recorder.Attach(h);
  // A reference, since the pages are added while RunMainMenu runs; a copy taken here would stay
  // empty.
  const std::vector<platform::Page>& waits = recorder.shots;
  EXPECT_EQ(RunMainMenu(h.screen), MainMenuChoice::Leave);
  ASSERT_EQ(waits.size(), 5u);

  const platform::Page& help = waits[1];
  EXPECT_EQ(RowText(help, 4, 38, 41), "Help");
  const auto& page0 = screen::HelpPageText(screen::HelpTopic::MainMenu);
  // Line n of the text, at index n - 1, stands on screen row 4 + n. It is padded to 49 characters,
  // the width of columns 16 to 64.
  for (int n = 1; n <= screen::kHelpLines; ++n) {
    std::string line(page0[n - 1]);
    line.resize(49, ' ');
    EXPECT_EQ(RowText(help, 4 + n, 16, 64), line) << n;
  }
  EXPECT_EQ(RowText(help, 24, 16, 39), "Press <ESC> to EXIT HELP");
  EXPECT_TRUE(waits[2] == help && waits[3] == help);

  // The menu, key bar and bar on STANDARD SELECTION as before F1.
  EXPECT_TRUE(waits[4] == waits[0]) << testing::PageDump(waits[4]);
  EXPECT_EQ(RowText(waits[4], 25, 1, 16), "F1-HELP F3-EXIT ");
}

}  // namespace
}  // namespace tessavar::shell
