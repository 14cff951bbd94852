// Terminal sizes and resizes. At 80x24, the default of most terminals, the
// page shows one row short: the header's empty row left out on every screen
// with the header, the first row of frame lines and blanks elsewhere (the
// notice's top edge), the rest exactly as at 80x25. A larger terminal shows
// the page centred on blanks. A terminal smaller still shows a message that
// names the size needed and how to leave, goes on once it is large enough,
// and F3, q and Ctrl-C leave from it. A window shrunk and grown again while a
// data sheet is open shows that sheet exactly as before.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "testing/tmux_runtime.h"
#include "testing/tmux_screen.h"
#include "testing/tmux_session.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/screen_compare.h"

namespace tessavar::testing::e2e {
namespace {

constexpr const char* kPressAnyKey = "PRESS ANY KEY TO CONTINUE ....";
constexpr const char* kHowToLeave = "press F3 or q to leave";
// xterm 256-colour palette entry of black, the page's blank background.
constexpr int kBlack256 = 16;

class TerminalSizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(folder.ok()) << folder.error();
  }

  RuntimeFolder folder{TESSAVAR_DB_TOOL, std::string(TESSAVAR_SOURCE_DIR) + "/data"};
};

// The screens of a walk through the program, in order: the notice, the MAIN
// MENU, the standard selection screen, the data book menu and its first
// page, as a terminal of columns x rows shows them.
std::vector<TerminalScreen> Walk(const std::string& folder, int columns, int rows) {
  std::vector<TerminalScreen> screens;
  TmuxSession tmux(ProgramOptions(folder, "xterm-256color", columns, rows));
  EXPECT_TRUE(tmux.started()) << tmux.error();
  auto capture = [&] { return TerminalScreen(tmux.CaptureWithColours(), columns, rows); };
  // Each screen once its text is there and nothing changes any more.
  auto settled = [&](const std::string& text) {
    EXPECT_TRUE(tmux.WaitForText(text, kStartWait)) << tmux.Capture();
    std::string last;
    tmux.WaitForScreen([&](const std::string&) {
      std::string now = tmux.CaptureWithColours();
      bool same = now == last;
      last = now;
      return same;
    });
    screens.push_back(capture());
  };
  settled(kPressAnyKey);
  tmux.SendBytes(" ");
  settled("CUSTOMER SELECTION");
  tmux.SendBytes("\r");
  settled("Band Width (MHz)");
  tmux.SendBytes("\x1b");
  EXPECT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Capture();
  tmux.SendBytes("\x1bOA\r");
  settled("DISPLAY ALL DEVICES");
  tmux.SendBytes("\r");
  settled("DATA BOOK 1/6");
  tmux.SendBytes("\x1bOR");
  std::optional<int> status = tmux.WaitForExit();
  EXPECT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(status.value_or(-1), 0);
  return screens;
}

TEST_F(TerminalSizeTest, At80x24EveryScreenShowsWithOneRowOfFrameLinesAndBlanksLeftOut) {
  std::vector<TerminalScreen> page = Walk(folder.path(), 80, 25);
  std::vector<TerminalScreen> short24 = Walk(folder.path(), 80, 24);
  ASSERT_EQ(page.size(), 5u);
  ASSERT_EQ(short24.size(), page.size());
  // The notice has no header: its frame's top edge goes. Every other screen
  // loses the header's empty row.
  const int leftOut[] = {1, 3, 3, 3, 3};
  for (size_t i = 0; i < page.size(); ++i) {
    SCOPED_TRACE("screen " + std::to_string(i + 1) + " of the walk");
    PagePlacement at{0, 0, leftOut[i]};
    EXPECT_TRUE(ShowsTheSame(page[i], short24[i], at))
        << Differences(CellRows(page[i]), CellRows(short24[i], at));
    EXPECT_EQ(short24[i].RowText(1).find("80x25"), std::string::npos);
  }
  // The notice's last line and its prompt are both there.
  EXPECT_NE(short24[0].RowText(24).find(kPressAnyKey), std::string::npos);
  EXPECT_EQ(short24[0].RowText(1), page[0].RowText(2));
  // The header: frame, maker, then the line of the edition.
  EXPECT_NE(short24[1].RowText(3).find("3Q92 Edition"), std::string::npos);
}

TEST_F(TerminalSizeTest, ALargerTerminalShowsThePageCentredOnBlanks) {
  std::vector<TerminalScreen> page = Walk(folder.path(), 80, 25);
  std::vector<TerminalScreen> large = Walk(folder.path(), 120, 40);
  ASSERT_EQ(large.size(), page.size());
  PagePlacement centred{20, 7, 0};
  for (size_t i = 0; i < page.size(); ++i) {
    SCOPED_TRACE("screen " + std::to_string(i + 1) + " of the walk");
    EXPECT_TRUE(ShowsTheSame(page[i], large[i], centred))
        << Differences(CellRows(page[i]), CellRows(large[i], centred));
    // Outside the page the terminal is blank.
    for (int row = 1; row <= 40; ++row)
      for (int column = 1; column <= 120; ++column) {
        bool inside = row > 7 && row <= 32 && column > 20 && column <= 100;
        if (!inside) {
          ASSERT_EQ(large[i].At(column, row).text, " ") << column << "," << row;
        }
      }
  }
  // Left of the page, where a capture shows the colour, the blanks are the
  // page's black.
  const TerminalScreen& menu = large[1];
  for (int row : {8, 20, 32})
    for (int column : {1, 20}) EXPECT_EQ(menu.At(column, row).background, kBlack256) << row;
}

TEST_F(TerminalSizeTest, TooSmallATerminalShowsTheSizeNeededAndHowToLeaveUntilItGrows) {
  TmuxSession tmux(ProgramOptions(folder.path(), "xterm-256color", 79, 24));
  ASSERT_TRUE(tmux.started()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("80x25", kStartWait)) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText("79x24")) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText(kHowToLeave)) << tmux.Capture();
  // Other keys typed while the page cannot be shown are not taken as
  // answers.
  tmux.SendBytes(" x\r\x1b[B");
  EXPECT_FALSE(tmux.WaitForExit(std::chrono::milliseconds(500)).has_value()) << tmux.Capture();
  EXPECT_EQ(tmux.Capture().find(kPressAnyKey), std::string::npos) << tmux.Capture();

  tmux.Resize(80, 25);
  ASSERT_TRUE(tmux.WaitForText(kPressAnyKey)) << tmux.Capture();
  EXPECT_EQ(tmux.Capture().find("80x25"), std::string::npos) << tmux.Capture();
  tmux.SendBytes(" ");
  ASSERT_TRUE(tmux.WaitForText("STANDARD SELECTION")) << tmux.Capture();

  // Too narrow by one column, in the middle of the run; and 80x24 does show
  // the MAIN MENU.
  tmux.Resize(79, 25);
  ASSERT_TRUE(tmux.WaitForText("80x25")) << tmux.Capture();
  EXPECT_EQ(tmux.Capture().find("STANDARD SELECTION"), std::string::npos) << tmux.Capture();
  tmux.Resize(80, 24);
  ASSERT_TRUE(tmux.WaitForText("STANDARD SELECTION")) << tmux.Capture();
  EXPECT_EQ(tmux.Capture().find("80x25"), std::string::npos) << tmux.Capture();

  tmux.SendBytes("\x1bOR");
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 0);
  ExpectTerminalRestored(tmux, folder.path());
}

TEST_F(TerminalSizeTest, F3QAndCtrlCLeaveFromTheSizeMessage) {
  struct Case {
    const char* name;
    const char* bytes;
    int status;
  };
  for (Case c : {Case{"F3", "\x1bOR", 0}, Case{"q", "q", 0}, Case{"Q", "Q", 0},
                 Case{"Esc 3",
                      "\x1b"
                      "3",
                      0},
                 Case{"Ctrl-C", "\x03", 130}}) {
    SCOPED_TRACE(c.name);
    TmuxSession tmux(ProgramOptions(folder.path(), "xterm-256color", 60, 20));
    ASSERT_TRUE(tmux.started()) << tmux.error();
    ASSERT_TRUE(tmux.WaitForText(kHowToLeave, kStartWait)) << tmux.Capture();
    tmux.SendBytes(c.bytes);
    std::optional<int> status = tmux.WaitForExit();
    ASSERT_TRUE(status.has_value()) << tmux.Capture();
    EXPECT_EQ(*status, c.status);
    ExpectTerminalRestored(tmux, folder.path());
  }
}

TEST_F(TerminalSizeTest, ADataSheetSurvivesShrinkingAndGrowingTheWindow) {
  TmuxSession tmux(ProgramOptions(folder.path(), "xterm-256color"));
  ASSERT_TRUE(tmux.started()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText(kPressAnyKey, kStartWait)) << tmux.Capture();
  tmux.SendBytes(" ");
  ASSERT_TRUE(tmux.WaitForText("CUSTOMER SELECTION")) << tmux.Capture();
  // DATA BOOK, DISPLAY ALL DEVICES, the first device's data sheet, its second
  // line.
  tmux.SendBytes("\x1bOB\x1bOB\r");
  ASSERT_TRUE(tmux.WaitForText("DISPLAY ALL DEVICES")) << tmux.Capture();
  tmux.SendBytes("\r");
  ASSERT_TRUE(tmux.WaitForText("DATA BOOK 1/6")) << tmux.Capture();
  tmux.SendBytes("\r");
  ASSERT_TRUE(tmux.WaitForText("DATA SHEET 1/2")) << tmux.Capture();
  auto capture = [&](int columns = 80, int rows = 25) {
    return TerminalScreen(tmux.CaptureWithColours(), columns, rows);
  };
  auto cells = [&] { return CellRows(capture()); };
  // The highlight leaves the first line: the screen has taken the key.
  std::vector<std::string> first = cells();
  tmux.SendBytes("\x1bOB");
  ASSERT_TRUE(tmux.WaitForScreen([&](const std::string&) { return cells() != first; }));
  TerminalScreen before = capture();

  for (auto [columns, rows] :
       {std::pair{60, 20}, std::pair{80, 24}, std::pair{40, 10}, std::pair{100, 30}}) {
    SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
    tmux.Resize(columns, rows);
    if (rows < 24) {
      ASSERT_TRUE(tmux.WaitForText("80x25")) << tmux.Capture();
    } else {
      PagePlacement at{(columns - 80) / 2, (rows - 25) / 2, rows == 24 ? 3 : 0};
      EXPECT_TRUE(tmux.WaitForScreen([&](const std::string&) {
        return ShowsTheSame(before, capture(columns, rows), at);
      })) << Differences(CellRows(before), CellRows(capture(columns, rows), at));
    }
    tmux.Resize(80, 25);
    ASSERT_TRUE(tmux.WaitForText("DATA SHEET 1/2")) << tmux.Capture();
    EXPECT_TRUE(tmux.WaitForScreen([&](const std::string&) {
      return ShowsTheSame(before, capture());
    })) << Differences(CellRows(before), cells());
  }

  // The sheet still answers its keys: PgDn shows the second sheet, Esc the
  // page again.
  tmux.SendBytes("\x1b[6~");
  ASSERT_TRUE(tmux.WaitForText("DATA SHEET 2/2")) << tmux.Capture();
  tmux.SendBytes("\x1b");
  ASSERT_TRUE(tmux.WaitForText("DATA BOOK 1/6")) << tmux.Capture();
  tmux.SendBytes("\x1bOR");
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 0);
  ExpectTerminalRestored(tmux, folder.path());
}

TEST_F(TerminalSizeTest, GrowingTheWindowWhileTheProgramRunsCentresThePage) {
  TmuxSession tmux(ProgramOptions(folder.path(), "xterm-256color"));
  ASSERT_TRUE(tmux.started()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText(kPressAnyKey, kStartWait)) << tmux.Capture();
  tmux.SendBytes(" ");
  ASSERT_TRUE(tmux.WaitForText("CUSTOMER SELECTION")) << tmux.Capture();
  TerminalScreen before(tmux.CaptureWithColours(), 80, 25);
  tmux.Resize(120, 40);
  auto centred = [&](const std::string&) {
    if (tmux.PaneFormat("#{pane_width}x#{pane_height}") != "120x40") return false;
    return ShowsTheSame(before, TerminalScreen(tmux.CaptureWithColours(), 120, 40),
                        PagePlacement{20, 7, 0});
  };
  ASSERT_TRUE(tmux.WaitForScreen(centred)) << tmux.Capture();
  // Nothing is left of the page at its old place.
  std::vector<std::string> lines = tmux.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "");
  tmux.SendBytes("\x1bOR");
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 0);
}

// At the MAIN MENU no flush comes before the next read: keys typed while the
// terminal is too small must be dropped there, not kept for the menu.
TEST_F(TerminalSizeTest, KeysTypedWhileTooSmallAtTheMainMenuAreDropped) {
  TmuxSession tmux(ProgramOptions(folder.path(), "xterm-256color"));
  ASSERT_TRUE(tmux.started()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText(kPressAnyKey, kStartWait)) << tmux.Capture();
  tmux.SendBytes(" ");
  ASSERT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Capture();

  tmux.Resize(79, 25);
  ASSERT_TRUE(tmux.WaitForText("80x25")) << tmux.Capture();
  tmux.SendBytes("\x1b[B\r");  // Down, Enter: the CUSTOMER SELECTION if kept
  EXPECT_FALSE(tmux.WaitForExit(std::chrono::milliseconds(500)).has_value()) << tmux.Capture();
  tmux.Resize(80, 25);
  ASSERT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Capture();
  EXPECT_FALSE(tmux.WaitForText("START SEARCH", std::chrono::milliseconds(500))) << tmux.Capture();

  // The menu still answers, from its first item.
  tmux.SendBytes("\x1b[B\r");
  ASSERT_TRUE(tmux.WaitForText("START SEARCH")) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText("CUSTOMER SELECTION")) << tmux.Capture();
  tmux.SendBytes("\x1bOR");
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace tessavar::testing::e2e
