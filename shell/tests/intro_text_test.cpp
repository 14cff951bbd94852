/*
 * Checks the notice screen by writing a COPY file into a temporary folder, drawing it with
 * ShowIntroText and reading the cells of the page back. NoticeScreen does all of that in its
 * constructor, so a test builds one from the file's bytes and then only looks at the result. One
 * table covers how bytes are split into lines; the other tests cover the frame, the prompt, text
 * too large for the frame and the lookup of the file name.
 */
#include "shell/intro_text.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/console/headless_console.h"
#include "screen/windows.h"
#include "testing/page_probe.h"

namespace tessavar::shell {
namespace {

using testing::AttrAt;
using testing::CharAt;
using testing::RowText;

// The notice screen drawn from a COPY with these bytes.
struct NoticeScreen {
  explicit NoticeScreen(const std::string& copy, const char* name = "COPY")
      : dir(tessavar::testing::MakeTempFolder("intro")),
        platform(console, platform::FileSystem(dir)),
        screen(platform) {
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before ShowIntroText reads it. Binary mode keeps CR, LF and Ctrl-Z exactly as the test gave
    // them.
    std::ofstream(dir / name, std::ios::binary) << copy;
    screen::DetectDisplay(screen);
    ShowIntroText(screen);
  }
  // Runs also when an ASSERT leaves the test early, so the folder does not stay behind.
  ~NoticeScreen() { std::filesystem::remove_all(dir); }
  const platform::Page& page() { return screen.page(); }
  // The text of rows 2-23 between the frame's edges, trailing blanks cut.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int row = 2; row <= 23; ++row) {
      std::string text = RowText(page(), row, 2, 79);
      // On a blank row find_last_not_of gives npos, and npos + 1 is 0, so the whole row is erased.
      // For "ONE" followed by blanks it gives 2, and erasing starts at 3.
      text.erase(text.find_last_not_of(' ') + 1);
      rows.push_back(text);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }
  // The order of these members matters: platform is built from console and dir, and screen from
  // platform, and members are initialised in the order they are declared.
  std::filesystem::path dir;
  platform::HeadlessConsole console;
  platform::Platform platform;
  screen::Screen screen;
};

struct Case {
  const char* what;
  std::string copy;
  std::vector<std::string> rows;
};

TEST(ShowIntroText, ShowsEveryLineOfTheNotice) {
  const std::string long300 = std::string(300, 'x');
  // The 300 character line fills one row of 78 and NEXT follows on the row below, so long lines
  // are cut, not wrapped. The "\xF8" literal is split because the C after it would be read as
  // another hex digit.
  const Case cases[] = {
      {"lines ended by CR LF", "FIRST\r\nSECOND\r\n", {"FIRST", "SECOND"}},
      {"a last line without a line end is shown too", "FIRST\r\nLAST", {"FIRST", "LAST"}},
      {"a notice of one line", "ONLY", {"ONLY"}},
      {"an empty line after the text", "TEXT\r\n\r\n", {"TEXT"}},
      {"CR alone ends a line", "ONE\rTWO\r", {"ONE", "TWO"}},
      {"LF alone does not", "ONE\nTWO\r\n", {"ONE\nTWO"}},
      {"Ctrl-Z ends the text", "ONE\r\nTWO\x1AMORE\r\nTHREE\r\n", {"ONE", "TWO"}},
      {"blanks are kept", "  INDENTED\r\n", {"  INDENTED"}},
      {"a line longer than 255 characters: the rest is skipped",
       long300 + "\r\nNEXT",
       {std::string(78, 'x'), "NEXT"}},
      {"an empty notice", "", {}},
      {"code page 437 characters",
       "25\xF8"
       "C \xE6V\r\n",
       {"25\xF8"
        "C \xE6V"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NoticeScreen n(c.copy);
    EXPECT_EQ(n.Rows(), c.rows);
  }
}

// CharAt and AttrAt take the column first and then the row, while RowText takes the row and then
// the first and last column.
TEST(ShowIntroText, DrawsTheFrameAndThePromptInWhiteOnBlack) {
  NoticeScreen n("DEMONSTRATION\r\n");
  const auto& page = n.page();
  EXPECT_EQ(CharAt(page, 1, 1), 0xC9);
  EXPECT_EQ(CharAt(page, 80, 1), 0xBB);
  EXPECT_EQ(CharAt(page, 1, 24), 0xC8);
  EXPECT_EQ(CharAt(page, 80, 24), 0xBC);
  EXPECT_EQ(CharAt(page, 1, 12), 0xBA);
  EXPECT_EQ(CharAt(page, 80, 12), 0xBA);
  EXPECT_EQ(CharAt(page, 40, 1), 0xCD);
  EXPECT_EQ(RowText(page, 2, 2, 14), "DEMONSTRATION");
  EXPECT_EQ(AttrAt(page, 2, 2), 0x0F);
  EXPECT_EQ(AttrAt(page, 1, 1), 0x0F);
  EXPECT_EQ(RowText(page, 25, 26, 55), "PRESS ANY KEY TO CONTINUE ....");
  EXPECT_EQ(RowText(page, 25, 1, 25), std::string(25, ' '));
  EXPECT_EQ(AttrAt(page, 26, 25), 0x0F);
  EXPECT_EQ(testing::Background(AttrAt(page, 40, 10)), 0);  // cleared on black
}

TEST(ShowIntroText, KeepsTheTextInsideTheFrame) {
  std::string copy;
  // Each line is 96 or 97 characters long and there are 30 of them, so the text is too wide for
  // the 78 columns and too long for the 22 rows.
  for (int i = 1; i <= 30; ++i) copy += "LINE " + std::to_string(i) + std::string(90, '-') + "\r\n";
  NoticeScreen n(copy);
  auto rows = n.Rows();
  ASSERT_EQ(rows.size(), 22u);
  EXPECT_EQ(rows.front().substr(0, 7), "LINE 1-");
  EXPECT_EQ(rows.back().substr(0, 8), "LINE 22-");
  EXPECT_EQ(rows.front().size(), 78u);
  const auto& page = n.page();
  for (int row = 2; row <= 23; ++row) {
    EXPECT_EQ(CharAt(page, 1, row), 0xBA) << row;
    EXPECT_EQ(CharAt(page, 80, row), 0xBA) << row;
  }
  EXPECT_EQ(RowText(page, 24, 2, 79), std::string(78, '\xCD'));
  EXPECT_EQ(RowText(page, 25, 26, 55), "PRESS ANY KEY TO CONTINUE ....");
}

TEST(ShowIntroText, FindsTheNoticeWhateverTheCaseOfItsName) {
  NoticeScreen n("FOUND\r\n", "Copy");
  EXPECT_EQ(n.Rows(), std::vector<std::string>{"FOUND"});
}

}  // namespace
}  // namespace tessavar::shell
