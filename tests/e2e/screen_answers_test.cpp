// The full screen's answers in a real terminal: D on the CUSTOMER SELECTION
// fills the criteria of the application and shows the arithmetic; A on a
// data sheet lists the device's alternatives, and Esc gives the sheet back.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "testing/tmux_runtime.h"
#include "testing/tmux_screen.h"
#include "testing/tmux_session.h"

namespace tessavar::testing {
namespace {

constexpr std::chrono::milliseconds kStartWait{10000};

// The first name tessavar alternatives lists for the device.
std::string FirstAlternative(const std::string& folder, const std::string& device) {
  std::string command = "cd " + ShellQuote(folder) + " && " + ShellQuote(TESSAVAR_BINARY) +
                        " alternatives " + device + " --columns name --format csv --limit 1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  for (int c; pipe && (c = std::fgetc(pipe.get())) != EOF;) out += static_cast<char>(c);
  size_t header = out.find('\n');
  if (header == std::string::npos) return {};
  std::string first = out.substr(header + 1);
  return first.substr(0, first.find(','));
}

TEST(ScreenAnswersEndToEnd, TheApplicationFormAndADataSheetsAlternatives) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  RuntimeFolder folder{TESSAVAR_DB_TOOL, std::string(TESSAVAR_SOURCE_DIR) + "/data"};
  ASSERT_TRUE(folder.ok()) << folder.error();
  if (!folder.built()) GTEST_SKIP() << "no demo database was built";
  TmuxOptions o;
  o.workingDirectory = folder.path();
  o.command = ShellQuote(TESSAVAR_BINARY);
  TmuxSession tmux(o);
  ASSERT_TRUE(tmux.started()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("PRESS ANY KEY TO CONTINUE ....", kStartWait)) << tmux.Capture();
  tmux.SendKey("Space");
  ASSERT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Capture();
  auto row = [&](int r, int first, int last) {
    std::string text = TerminalScreen{tmux.CaptureWithColours(), 80, 25}.RowText(r, first, last);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  };

  // Gain 100 at 20 kHz: GBW at least 100 x 20 kHz x 2 = 4 MHz on the band
  // width row (13), with the arithmetic shown first.
  tmux.SendKeys({"Down", "Enter"});
  ASSERT_TRUE(tmux.WaitForText("CUSTOMER SELECTION")) << tmux.Capture();
  tmux.SendText("D");
  ASSERT_TRUE(tmux.WaitForText("APPLICATION")) << tmux.Capture();
  tmux.SendText("100");
  tmux.SendKey("Down");
  tmux.SendText("20k");
  tmux.SendKey("Enter");
  EXPECT_TRUE(tmux.WaitForText("gbw:4..")) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText("noise gain = 100 (given)")) << tmux.Capture();
  tmux.SendKey("Escape");
  EXPECT_TRUE(tmux.WaitForScreen([&](const std::string&) {
    return row(13, 24, 41) == "\xE2\x89\xA5 4";
  })) << tmux.Capture();

  // The first device's sheet from the data book, then its alternatives.
  tmux.SendKey("F2");
  ASSERT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Capture();
  tmux.SendKeys({"Down", "Down", "Enter"});
  ASSERT_TRUE(tmux.WaitForText("DATA BOOK MENU")) << tmux.Capture();
  tmux.SendKey("Enter");
  ASSERT_TRUE(tmux.WaitForText("DATA BOOK 1/6")) << tmux.Capture();
  std::string device = row(9, 2, 12);
  tmux.SendKey("Enter");
  ASSERT_TRUE(tmux.WaitForText("DATA SHEET 1/2")) << tmux.Capture();
  tmux.SendText("a");
  std::string first = FirstAlternative(folder.path(), device);
  ASSERT_FALSE(first.empty()) << device;
  EXPECT_TRUE(tmux.WaitForScreen([&](const std::string&) {
    return row(9, 2, 12) == first && row(6, 1, 80).find("DATA BOOK 1/6") != std::string::npos;
  })) << tmux.Capture();
  tmux.SendKey("Escape");
  EXPECT_TRUE(tmux.WaitForText("DATA SHEET 1/2")) << tmux.Capture();
  EXPECT_NE(row(8, 1, 80).find(device), std::string::npos) << tmux.Capture();
}

}  // namespace
}  // namespace tessavar::testing
