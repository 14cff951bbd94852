// Terminal sizes and resizes: a terminal smaller than the 80x25 page shows a
// message naming the size needed and goes on once it is large enough; a
// window shrunk and grown again while a data sheet is open shows that sheet
// exactly as before; a larger terminal shows the page intact at its top left.
#include <gtest/gtest.h>

#include <string>

#include "testing/tmux_runtime.h"
#include "testing/tmux_screen.h"
#include "testing/tmux_session.h"
#include "tests/e2e/e2e_support.h"

namespace tessavar::testing::e2e {
namespace {

constexpr const char* kPressAnyKey = "PRESS ANY KEY TO CONTINUE ....";

// How a cell looks: its character and background, and for a visible
// character its foreground and weight (a blank's foreground shows nowhere,
// and terminals keep it as they please when they clear).
std::string Appearance(const TerminalCell& cell) {
  std::string look = cell.text + "/" + std::to_string(cell.background) + (cell.reverse ? "r" : "");
  if (cell.text != " " || cell.reverse)
    look += "/" + std::to_string(cell.foreground) + (cell.bold ? "b" : "");
  return look;
}

// The rows of a capture with colours, cell by cell, for comparing screens.
std::vector<std::string> CellRows(const TerminalScreen& screen, int columns = 80, int rows = 25) {
  std::vector<std::string> out;
  for (int row = 1; row <= rows; ++row) {
    std::string text;
    for (int column = 1; column <= columns; ++column)
      text += Appearance(screen.At(column, row)) + " ";
    out.push_back(text);
  }
  return out;
}

// The rows that differ, for messages.
std::string Differences(const std::vector<std::string>& expected,
                        const std::vector<std::string>& actual) {
  std::string out;
  for (size_t i = 0; i < expected.size() && i < actual.size(); ++i)
    if (expected[i] != actual[i])
      out +=
          "row " + std::to_string(i + 1) + "\n  was " + expected[i] + "\n  now " + actual[i] + "\n";
  return out;
}

// Whether two captures show the same in columns 1-80 of rows 1-25. A
// terminal may clear the blank end of a line with its erase-to-end, whose
// cells a capture leaves out (they read as default blanks, whatever their
// background): such a tail matches blanks of any background.
bool ShowsTheSame(const TerminalScreen& a, const TerminalScreen& b) {
  auto usedColumns = [](const TerminalScreen& screen, int row) {
    int used = screen.columns();
    while (used > 0 && Appearance(screen.At(used, row)) == Appearance(TerminalCell{})) --used;
    return used;
  };
  auto blank = [](const TerminalCell& cell) { return cell.text == " " && !cell.reverse; };
  for (int row = 1; row <= 25; ++row) {
    int usedA = usedColumns(a, row);
    int usedB = usedColumns(b, row);
    for (int column = 1; column <= 80; ++column) {
      const TerminalCell& x = a.At(column, row);
      const TerminalCell& y = b.At(column, row);
      if (column > usedA || column > usedB) {
        if (!blank(x) || !blank(y)) return false;
      } else if (Appearance(x) != Appearance(y)) {
        return false;
      }
    }
  }
  return true;
}

class TerminalSizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(folder.ok()) << folder.error();
  }

  RuntimeFolder folder{TESSAVAR_DB_TOOL, std::string(TESSAVAR_SOURCE_DIR) + "/data"};
};

TEST_F(TerminalSizeTest, TooSmallATerminalShowsTheSizeNeededUntilItGrows) {
  TmuxSession tmux(ProgramOptions(folder.path(), "xterm-256color", 80, 24));
  ASSERT_TRUE(tmux.started()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("80x25", kStartWait)) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText("80x24")) << tmux.Capture();
  // Keys typed while the page cannot be shown are not taken as answers.
  tmux.SendBytes(" ");
  tmux.SendBytes("\x1bOR");  // F3
  EXPECT_FALSE(tmux.WaitForExit(std::chrono::milliseconds(500)).has_value()) << tmux.Capture();
  EXPECT_EQ(tmux.Capture().find(kPressAnyKey), std::string::npos) << tmux.Capture();

  tmux.Resize(80, 25);
  ASSERT_TRUE(tmux.WaitForText(kPressAnyKey)) << tmux.Capture();
  EXPECT_EQ(tmux.Capture().find("80x25"), std::string::npos) << tmux.Capture();
  tmux.SendBytes(" ");
  ASSERT_TRUE(tmux.WaitForText("STANDARD SELECTION")) << tmux.Capture();

  // Too narrow by one column, in the middle of the run.
  tmux.Resize(79, 25);
  ASSERT_TRUE(tmux.WaitForText("80x25")) << tmux.Capture();
  EXPECT_EQ(tmux.Capture().find("STANDARD SELECTION"), std::string::npos) << tmux.Capture();
  tmux.Resize(80, 25);
  ASSERT_TRUE(tmux.WaitForText("STANDARD SELECTION")) << tmux.Capture();

  tmux.SendBytes("\x1bOR");
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 0);
  ExpectTerminalRestored(tmux, folder.path());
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
  auto capture = [&] { return TerminalScreen(tmux.CaptureWithColours(), 80, 25); };
  auto cells = [&] { return CellRows(capture()); };
  // The highlight leaves the first line: the screen has taken the key.
  std::vector<std::string> first = cells();
  tmux.SendBytes("\x1bOB");
  ASSERT_TRUE(tmux.WaitForScreen([&](const std::string&) { return cells() != first; }));
  TerminalScreen before = capture();

  for (auto [columns, rows] : {std::pair{60, 20}, std::pair{80, 24}, std::pair{40, 10}}) {
    SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
    tmux.Resize(columns, rows);
    ASSERT_TRUE(tmux.WaitForText("80x25")) << tmux.Capture();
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

TEST_F(TerminalSizeTest, ALargerTerminalShowsThePageIntactAtItsTopLeft) {
  auto run = [&](int columns, int rows) {
    TmuxSession tmux(ProgramOptions(folder.path(), "xterm-256color", columns, rows));
    EXPECT_TRUE(tmux.started()) << tmux.error();
    EXPECT_TRUE(tmux.WaitForText(kPressAnyKey, kStartWait)) << tmux.Capture();
    tmux.SendBytes(" ");
    EXPECT_TRUE(tmux.WaitForText("CUSTOMER SELECTION")) << tmux.Capture();
    TerminalScreen screen(tmux.CaptureWithColours(), columns, rows);
    tmux.SendBytes("\x1bOR");
    EXPECT_TRUE(tmux.WaitForExit().has_value()) << tmux.Capture();
    return screen;
  };
  TerminalScreen page = run(80, 25);
  TerminalScreen large = run(120, 40);
  EXPECT_TRUE(ShowsTheSame(page, large)) << Differences(CellRows(page), CellRows(large));
  // Outside the page the terminal is blank.
  for (int row = 1; row <= 40; ++row)
    for (int column = row <= 25 ? 81 : 1; column <= 120; ++column)
      EXPECT_EQ(large.At(column, row).text, " ") << "cell " << column << "," << row;
}

TEST_F(TerminalSizeTest, GrowingTheWindowWhileTheProgramRunsKeepsThePage) {
  TmuxSession tmux(ProgramOptions(folder.path(), "xterm-256color"));
  ASSERT_TRUE(tmux.started()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText(kPressAnyKey, kStartWait)) << tmux.Capture();
  tmux.SendBytes(" ");
  ASSERT_TRUE(tmux.WaitForText("CUSTOMER SELECTION")) << tmux.Capture();
  std::vector<std::string> before = tmux.Lines();
  tmux.Resize(120, 40);
  auto pageKept = [&](const std::string&) {
    if (tmux.PaneFormat("#{pane_width}x#{pane_height}") != "120x40") return false;
    std::vector<std::string> lines = tmux.Lines();
    if (lines.size() < before.size()) return false;
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] != (i < before.size() ? before[i] : std::string())) return false;
    return true;
  };
  ASSERT_TRUE(tmux.WaitForScreen(pageKept)) << tmux.Capture();
  tmux.SendBytes("\x1bOR");
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace tessavar::testing::e2e
