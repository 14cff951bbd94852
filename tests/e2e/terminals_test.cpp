// The program on the terminals it meets in daily use, each with its own
// description, colours and key sequences: the MAIN MENU in the colours the
// terminal can show, a bar move, help opened with F1 and closed with Esc, and
// F3 to the closing text with the terminal given back as it was. Keys are
// typed as the raw bytes that terminal sends, not as tmux's own.
#include <gtest/gtest.h>

#include <string>

#include "testing/tmux_runtime.h"
#include "testing/tmux_screen.h"
#include "testing/tmux_session.h"
#include "tests/e2e/e2e_support.h"

namespace tessavar::testing::e2e {
namespace {

enum class Colours { Full256, Sixteen, Eight, None };

struct TerminalCase {
  const char* name;  // for the test's name
  const char* term;
  Colours colours;
  // What the terminal sends for Down, F1 and F3 once the program has set it
  // up (application cursor keys where the terminal has them).
  const char* down;
  const char* f1;
  const char* f3;
};

// For messages: the case's name instead of its bytes.
void PrintTo(const TerminalCase& c, std::ostream* out) {
  *out << c.term;
}

const TerminalCase kTerminals[] = {
    {"Xterm256", "xterm-256color", Colours::Full256, "\x1bOB", "\x1bOP", "\x1bOR"},
    {"Xterm16", "xterm-16color", Colours::Sixteen, "\x1bOB", "\x1bOP", "\x1bOR"},
    {"Xterm", "xterm", Colours::Eight, "\x1bOB", "\x1bOP", "\x1bOR"},
    {"Screen", "screen", Colours::Eight, "\x1bOB", "\x1bOP", "\x1bOR"},
    {"Screen256", "screen-256color", Colours::Full256, "\x1bOB", "\x1bOP", "\x1bOR"},
    {"Tmux256", "tmux-256color", Colours::Full256, "\x1bOB", "\x1bOP", "\x1bOR"},
    // The Linux console: its own F-keys, cursor keys without application mode.
    {"Linux", "linux", Colours::Eight, "\x1b[B", "\x1b[[A", "\x1b[[C"},
    // No colours at all: the monochrome adapter.
    {"Vt100", "vt100", Colours::None, "\x1bOB", "\x1bOP", "\x1bOR"},
};

// How a cell of the MAIN MENU looks on each kind of terminal: the bar (white
// on light grey; on 8 colours black on white, since bold white on white
// would vanish where bold is not drawn bright), an item off the bar (yellow
// on blue) and the header frame (blue on light grey). On the monochrome
// adapter the bar is inverse, the items bright, and nothing has a colour.
struct Look {
  int foreground;
  int background;
  bool bold;
  bool reverse;
};

struct MenuLooks {
  Look bar;
  Look item;
  Look headerFrame;
  // A blank cell of the page's black: black in the terminal's own colour
  // numbers, never the terminal's default background, which may be white.
  int blankBackground;
};

MenuLooks LooksOn(Colours colours) {
  switch (colours) {
    case Colours::Full256:
      return {{231, 248, false, false}, {227, 19, false, false}, {19, 248, false, false}, 16};
    case Colours::Sixteen:
      return {{15, 7, false, false}, {11, 4, false, false}, {4, 7, false, false}, 0};
    case Colours::Eight:
      return {{0, 7, false, false}, {3, 4, true, false}, {4, 7, false, false}, 0};
    case Colours::None:
      break;
  }
  return {{-1, -1, false, true}, {-1, -1, true, false}, {-1, -1, true, false}, -1};
}

bool LooksLike(const TerminalCell& cell, const Look& look) {
  return cell.foreground == look.foreground && cell.background == look.background &&
         cell.bold == look.bold && cell.reverse == look.reverse;
}

std::string Describe(const TerminalCell& cell) {
  return "'" + cell.text + "' fg " + std::to_string(cell.foreground) + " bg " +
         std::to_string(cell.background) + (cell.bold ? " bold" : "") +
         (cell.reverse ? " reverse" : "");
}

bool TermKnown(const std::string& term) {
  return RunShell("infocmp " + ShellQuote(term) + " >/dev/null 2>&1").first == 0;
}

// Whether the bar lies on row (10, 13 or 16) and only there.
bool BarOn(const TerminalScreen& screen, int row, const MenuLooks& looks) {
  for (int r : {10, 13, 16}) {
    bool bar = r == row;
    for (int column : {21, 30, 60})
      if (!LooksLike(screen.At(column, r), bar ? looks.bar : looks.item)) {
        // Blanks off the bar carry the menu's background; in monochrome
        // they are plain blanks either way.
        if (!bar && column != 30 && screen.At(column, r).background == looks.item.background &&
            !screen.At(column, r).reverse)
          continue;
        return false;
      }
  }
  return true;
}

class TerminalsTest : public ::testing::TestWithParam<TerminalCase> {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    if (!TermKnown(GetParam().term))
      GTEST_SKIP() << "no terminfo description of " << GetParam().term;
    ASSERT_TRUE(folder.ok()) << folder.error();
  }

  RuntimeFolder folder{TESSAVAR_DB_TOOL, std::string(TESSAVAR_SOURCE_DIR) + "/data"};
};

TEST_P(TerminalsTest, MainMenuBarHelpAndExitWithTheTerminalsOwnKeys) {
  const TerminalCase& c = GetParam();
  const MenuLooks looks = LooksOn(c.colours);
  TmuxSession tmux(ProgramOptions(folder.path(), c.term));
  ASSERT_TRUE(tmux.started()) << tmux.error();

  ASSERT_TRUE(tmux.WaitForText("PRESS ANY KEY TO CONTINUE ....", kStartWait)) << tmux.Capture();
  tmux.SendBytes(" ");
  ASSERT_TRUE(tmux.WaitForText("CUSTOMER SELECTION")) << tmux.Capture();

  auto screen = [&] { return TerminalScreen(tmux.CaptureWithColours(), 80, 25); };
  TerminalScreen menu = screen();
  EXPECT_EQ(menu.RowText(2, 16, 34), "H  A  L  V  O  R  N");
  EXPECT_EQ(menu.RowText(7, 36, 44), "MAIN MENU");
  EXPECT_EQ(menu.RowText(10, 30, 47), "STANDARD SELECTION");
  EXPECT_EQ(menu.RowText(16, 30, 38), "DATA BOOK");
  EXPECT_EQ(menu.RowText(7, 20, 20), "\xE2\x95\x94");  // the double frame's corner
  EXPECT_EQ(menu.RowText(25, 1, 15), "F1-HELP F3-EXIT");
  EXPECT_TRUE(LooksLike(menu.At(21, 10), looks.bar)) << Describe(menu.At(21, 10));
  EXPECT_TRUE(LooksLike(menu.At(30, 10), looks.bar)) << Describe(menu.At(30, 10));
  EXPECT_TRUE(LooksLike(menu.At(30, 13), looks.item)) << Describe(menu.At(30, 13));
  EXPECT_TRUE(LooksLike(menu.At(1, 1), looks.headerFrame)) << Describe(menu.At(1, 1));
  EXPECT_TRUE(BarOn(menu, 10, looks)) << tmux.CaptureWithColours();
  // (Cells left of the menu frame: a blank end of a row may be cleared with
  // the terminal's erase-to-end, which a capture does not show.)
  for (auto [column, row] : {std::pair{1, 8}, std::pair{10, 12}, std::pair{19, 20}})
    EXPECT_EQ(menu.At(column, row).background, looks.blankBackground)
        << column << "," << row << " " << Describe(menu.At(column, row));

  tmux.SendBytes(c.down);
  EXPECT_TRUE(tmux.WaitForScreen([&](const std::string&) { return BarOn(screen(), 13, looks); }))
      << tmux.CaptureWithColours();

  tmux.SendBytes(c.f1);
  ASSERT_TRUE(tmux.WaitForText("Press <ESC> to EXIT HELP")) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText("You are on the main menu screen")) << tmux.Capture();
  tmux.SendBytes("\x1b");
  EXPECT_TRUE(tmux.WaitForScreen([&](const std::string& text) {
    return text.find("Press <ESC>") == std::string::npos && BarOn(screen(), 13, looks);
  })) << tmux.CaptureWithColours();
  EXPECT_EQ(screen().RowText(13, 30, 47), "CUSTOMER SELECTION");

  tmux.SendBytes(c.f3);
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 0);
  ExpectTerminalRestored(tmux, folder.path());

  // The closing text on a cleared screen, from its first line.
  std::vector<std::string> lines = tmux.Lines();
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[0], "                  Thank you for using");
  EXPECT_EQ(lines[1], "     Halvorn Tessavar");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "     Some mistakes could have slipped into the database,");
  EXPECT_EQ(lines[5], "     Please consult the Data Book for more information.");
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], kAfterMark);
  EXPECT_EQ(tmux.Capture().find("MAIN MENU"), std::string::npos) << tmux.Capture();
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalsTest, ::testing::ValuesIn(kTerminals),
                         [](const ::testing::TestParamInfo<TerminalCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tessavar::testing::e2e
