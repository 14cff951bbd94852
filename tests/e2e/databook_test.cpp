// The data book in a real terminal: DATA BOOK, DISPLAY ALL DEVICES, all six
// pages, the two data sheets of a device and back to the same cell, a partial
// reference search and a search that finds nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/tmux_runtime.h"
#include "testing/tmux_screen.h"
#include "testing/tmux_session.h"

namespace tessavar::testing {
namespace {

constexpr std::chrono::milliseconds kStartWait{10000};
// xterm 256-colour palette entry of light grey, the highlight's background.
constexpr int kGrey256 = 248;

// The device names of the data catalogue, in database order.
std::vector<std::string> CatalogueNames() {
  std::ifstream in(std::string(TESSAVAR_SOURCE_DIR) + "/data/catalogue.tsv");
  std::vector<std::string> names;
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (header) {
      header = false;
      continue;
    }
    if (line.empty()) continue;
    names.push_back(line.substr(0, line.find('\t')));
  }
  return names;
}

std::vector<std::string> NamesContaining(const std::vector<std::string>& names,
                                         const std::string& part) {
  std::vector<std::string> found;
  for (const std::string& name : names)
    if (name.find(part) != std::string::npos) found.push_back(name);
  return found;
}

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class DataBookEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(folder.ok()) << folder.error();
    if (!folder.built()) GTEST_SKIP() << "no demo database was built";
    names = CatalogueNames();
    ASSERT_GE(names.size(), 3u);
  }

  TerminalScreen Screen(TmuxSession& tmux) { return {tmux.CaptureWithColours(), 80, 25}; }
  // The highlighted cell of a row starts at column first and ends at last.
  bool HighlightIs(TmuxSession& tmux, int row, int first, int last) {
    return tmux.WaitForScreen([&](const std::string&) {
      TerminalScreen s = Screen(tmux);
      return s.At(first - 1, row).background != kGrey256 &&
             s.At(first, row).background == kGrey256 && s.At(last, row).background == kGrey256 &&
             s.At(last + 1, row).background != kGrey256;
    });
  }

  RuntimeFolder folder{TESSAVAR_DB_TOOL, std::string(TESSAVAR_SOURCE_DIR) + "/data"};
  std::vector<std::string> names;
};

TEST_F(DataBookEndToEnd, BrowseAllDevicesSheetsAndSearches) {
  TmuxOptions options;
  options.workingDirectory = folder.path();
  options.command = ShellQuote(TESSAVAR_BINARY);
  TmuxSession tmux(options);
  ASSERT_TRUE(tmux.started()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("PRESS ANY KEY TO CONTINUE ....", kStartWait)) << tmux.Capture();
  tmux.SendKey("Space");
  ASSERT_TRUE(tmux.WaitForText("STANDARD SELECTION")) << tmux.Capture();

  // MAIN MENU: Up from the first item reaches DATA BOOK.
  tmux.SendKeys({"Up", "Enter"});
  ASSERT_TRUE(tmux.WaitForText("DATA BOOK MENU")) << tmux.Capture();
  {
    TerminalScreen s = Screen(tmux);
    EXPECT_EQ(s.RowText(10, 25, 43), "DISPLAY ALL DEVICES");
    EXPECT_EQ(s.RowText(13, 25, 47), "DEVICE REFERENCE SEARCH");
    EXPECT_EQ(s.RowText(16, 25, 55), "PARTIAL DEVICE REFERENCE SEARCH");
    EXPECT_EQ(s.At(21, 10).background, kGrey256);
  }

  // DISPLAY ALL DEVICES.
  size_t groups = (names.size() + 9) / 10;
  std::string label = "PAGE 1/" + std::to_string(groups);
  tmux.SendKey("Enter");
  ASSERT_TRUE(tmux.WaitForText(label)) << tmux.Capture();
  {
    TerminalScreen s = Screen(tmux);
    EXPECT_EQ(s.RowText(6, 34, 46), "DATA BOOK 1/6");
    EXPECT_EQ(Trimmed(s.RowText(9, 2, 12)), names[0]);
    EXPECT_EQ(Trimmed(s.RowText(11, 2, 12)), names[2]);
    EXPECT_EQ(s.RowText(20, 3, 36), "Halvorn gives you more information");
    EXPECT_EQ(s.RowText(21, 2, 13), "This device ");
    EXPECT_EQ(Trimmed(s.RowText(25)),
              "F1-HELP F2-MAIN MENU  F3-EXIT F4-DATABOOK MENU <esc>Previous Screen");
  }
  EXPECT_TRUE(HighlightIs(tmux, 9, 14, 28)) << tmux.CaptureWithColours();

  // Over all six pages: Right past the last cell of page 1, then Tab.
  for (int i = 0; i < 8; ++i) tmux.SendKey("Right");
  ASSERT_TRUE(tmux.WaitForText("DATA BOOK 2/6")) << tmux.Capture();
  EXPECT_TRUE(HighlightIs(tmux, 9, 14, 22));
  for (int page = 3; page <= 6; ++page) {
    tmux.SendKey("Tab");
    ASSERT_TRUE(tmux.WaitForText("DATA BOOK " + std::to_string(page) + "/6")) << tmux.Capture();
  }
  EXPECT_TRUE(tmux.WaitForText("Page from Data Book")) << tmux.Capture();
  // Left on cell 1 of page 6 shows page 5 with the cursor on its last cell;
  // Shift-Tab goes back to page 4, on cell 1.
  tmux.SendKey("Left");
  ASSERT_TRUE(tmux.WaitForText("DATA BOOK 5/6")) << tmux.Capture();
  EXPECT_TRUE(HighlightIs(tmux, 9, 73, 79));
  tmux.SendKey("BTab");
  ASSERT_TRUE(tmux.WaitForText("DATA BOOK 4/6")) << tmux.Capture();

  // Page 4, cell 3 (CHOPPER) on the third row.
  tmux.SendKeys({"Right", "Right", "Down", "Down"});
  ASSERT_TRUE(HighlightIs(tmux, 11, 31, 37)) << tmux.CaptureWithColours();
  ASSERT_TRUE(tmux.WaitForText("Typical Chopper Frequency at 25")) << tmux.Capture();
  std::string pageBefore = tmux.Capture();

  // ENTER: the data sheets of the third device.
  tmux.SendKey("Enter");
  ASSERT_TRUE(tmux.WaitForText("DATA SHEET 1/2")) << tmux.Capture();
  {
    TerminalScreen s = Screen(tmux);
    EXPECT_EQ(s.RowText(8, 3, 30), "Device Name ................");
    EXPECT_EQ(s.RowText(8, 31, 41), std::string(11 - names[2].size(), ' ') + names[2]);
    EXPECT_EQ(s.RowText(9, 3, 30), "Technology .................");
    // The offset voltage in the unit of its values.
    EXPECT_EQ(s.RowText(10, 43, 67),
              "VIO (\xC2\xB5V) Max at 25 \xC2\xB0"
              "C ...");
    EXPECT_EQ(s.RowText(11, 43, 67), "VIO (\xC2\xB5V) Max In Temp ....");
    EXPECT_EQ(Trimmed(s.RowText(24)), "Arrow keys, PgUp, PgDn for more");
  }
  EXPECT_TRUE(HighlightIs(tmux, 9, 31, 41));
  tmux.SendKeys({"Right", "Up"});
  EXPECT_TRUE(HighlightIs(tmux, 8, 68, 78)) << tmux.CaptureWithColours();
  EXPECT_TRUE(tmux.WaitForText("Dual Supply operation ")) << tmux.Capture();
  tmux.SendKey("NPage");
  ASSERT_TRUE(tmux.WaitForText("DATA SHEET 2/2")) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText("Data Book reference ........")) << tmux.Capture();
  tmux.SendKey("Up");  // from the top line to the reference line
  EXPECT_TRUE(HighlightIs(tmux, 18, 31, 41));
  EXPECT_TRUE(tmux.WaitForText("Device page reference in DataBook 1992:")) << tmux.Capture();
  tmux.SendKey("NPage");
  ASSERT_TRUE(tmux.WaitForText("DATA SHEET 1/2")) << tmux.Capture();

  // Esc: back to the same page, cell, row and information.
  tmux.SendKey("Escape");
  ASSERT_TRUE(tmux.WaitForText("DATA BOOK 4/6")) << tmux.Capture();
  EXPECT_TRUE(HighlightIs(tmux, 11, 31, 37)) << tmux.CaptureWithColours();
  EXPECT_TRUE(tmux.WaitForScreen([&](const std::string& screen) { return screen == pageBefore; }))
      << tmux.Capture();

  // Esc: the DATA BOOK MENU as it was.
  tmux.SendKey("Escape");
  ASSERT_TRUE(tmux.WaitForText("DATA BOOK MENU")) << tmux.Capture();

  // A partial reference typed partly in small letters.
  // Four characters of the first name, with a letter among them.
  std::string part = names[0].substr(names[0].size() - 5, 4);
  std::vector<std::string> expected = NamesContaining(names, part);
  ASSERT_FALSE(expected.empty());
  std::string typed = part;
  for (char& c : typed)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  tmux.SendKeys({"Up", "Enter"});
  ASSERT_TRUE(tmux.WaitForText("ENTER PARTIAL DEVICE REFERENCE")) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText("Press ENTER to search or <Esc> to stop")) << tmux.Capture();
  tmux.SendText(typed + ".");
  ASSERT_TRUE(tmux.WaitForScreen([&](const std::string&) {
    return Trimmed(Screen(tmux).RowText(14, 35, 46)) == part;
  })) << tmux.Capture();
  tmux.SendKey("Enter");
  std::string found = "PAGE 1/" + std::to_string((expected.size() + 9) / 10);
  ASSERT_TRUE(tmux.WaitForText(found)) << tmux.Capture();
  {
    TerminalScreen s = Screen(tmux);
    for (size_t i = 0; i < 10; ++i) {
      std::string name = i < expected.size() ? expected[i] : "";
      EXPECT_EQ(Trimmed(s.RowText(9 + static_cast<int>(i), 2, 12)), name) << i;
    }
  }
  tmux.SendKey("Escape");
  ASSERT_TRUE(tmux.WaitForText("DATA BOOK MENU")) << tmux.Capture();

  // An exact reference that no device has.
  tmux.SendKeys({"Up", "Enter"});
  ASSERT_TRUE(tmux.WaitForText("ENTER DEVICE REFERENCE")) << tmux.Capture();
  tmux.SendText("NO-SUCH-1");
  tmux.SendKey("Enter");
  ASSERT_TRUE(tmux.WaitForText("NO DATA FOUND PRESS ANY KEY....")) << tmux.Capture();
  EXPECT_EQ(Screen(tmux).RowText(15, 24, 54), "NO DATA FOUND PRESS ANY KEY....");
  tmux.SendKey("Space");
  ASSERT_TRUE(tmux.WaitForText("DATA BOOK MENU")) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForScreen([&](const std::string&) {
    return Screen(tmux).At(21, 13).background == kGrey256;
  })) << tmux.CaptureWithColours();

  // Esc to the MAIN MENU, F3 to leave.
  tmux.SendKey("Escape");
  ASSERT_TRUE(tmux.WaitForText("STANDARD SELECTION")) << tmux.Capture();
  tmux.SendKey("F3");
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 0);
}

TEST_F(DataBookEndToEnd, F3InTheDataSheetsEndsTheProgram) {
  TmuxOptions options;
  options.workingDirectory = folder.path();
  options.command = ShellQuote(TESSAVAR_BINARY);
  TmuxSession tmux(options);
  ASSERT_TRUE(tmux.started()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("PRESS ANY KEY TO CONTINUE ....", kStartWait)) << tmux.Capture();
  tmux.SendKey("Space");
  ASSERT_TRUE(tmux.WaitForText("STANDARD SELECTION")) << tmux.Capture();
  tmux.SendKeys({"Up", "Enter"});
  ASSERT_TRUE(tmux.WaitForText("DATA BOOK MENU")) << tmux.Capture();
  tmux.SendKey("Enter");
  ASSERT_TRUE(tmux.WaitForText("DATA BOOK 1/6")) << tmux.Capture();
  tmux.SendKey("Enter");
  ASSERT_TRUE(tmux.WaitForText("DATA SHEET 1/2")) << tmux.Capture();
  tmux.SendKey("F3");
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 0);
  EXPECT_TRUE(tmux.WaitForText("Thank you for using")) << tmux.Capture();
}

}  // namespace
}  // namespace tessavar::testing
