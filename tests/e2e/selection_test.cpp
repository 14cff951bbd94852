// The criteria screens in a real terminal: a standard search that finds
// devices, browsing them and Esc back to the unchanged screen; C to the
// customer screen with the same choices, a search with a detailed criterion,
// R; and a search that finds nothing. The expected devices are worked out
// here from the catalogue the database was built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/tmux_runtime.h"
#include "testing/tmux_screen.h"
#include "testing/tmux_session.h"

namespace tessavar::testing {
namespace {

constexpr std::chrono::milliseconds kStartWait{10000};
// xterm 256-colour palette entry of light grey, the highlight's background.
constexpr int kGrey256 = 248;

constexpr const char* kLessEqual = "\xE2\x89\xA4";     // the text of code page 437's 0xF3
constexpr const char* kGreaterEqual = "\xE2\x89\xA5";  // 0xF2

// The catalogue's rows, each a map from column name to cell text.
class Catalogue {
 public:
  Catalogue() {
    std::ifstream in(std::string(TESSAVAR_SOURCE_DIR) + "/data/catalogue.tsv");
    std::string line;
    std::vector<std::string> header;
    while (std::getline(in, line)) {
      if (line.empty()) continue;
      std::vector<std::string> cells;
      std::stringstream fields(line);
      std::string cell;
      while (std::getline(fields, cell, '\t')) cells.push_back(cell);
      if (header.empty()) {
        header = cells;
        continue;
      }
      std::map<std::string, std::string> row;
      for (size_t i = 0; i < header.size(); ++i) row[header[i]] = i < cells.size() ? cells[i] : "";
      rows_.push_back(row);
    }
  }

  struct Interval {
    std::string column;
    double low, high;
  };

  // The names of the devices whose figure in every column lies in its
  // interval (by magnitude, both ends included); "999" and texts without a
  // figure lie in none.
  std::vector<std::string> Matching(const std::vector<Interval>& intervals) const {
    std::vector<std::string> names;
    for (const auto& row : rows_) {
      bool all = true;
      for (const Interval& i : intervals) {
        std::string text = row.at(i.column);
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        double value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        bool figure = text != "999" && !text.empty() && error == std::errc() &&
                      end == text.data() + text.size();
        all = all && figure && i.low <= std::fabs(value) && std::fabs(value) <= i.high;
      }
      if (all) names.push_back(row.at("Name"));
    }
    return names;
  }

  size_t size() const { return rows_.size(); }

 private:
  std::vector<std::map<std::string, std::string>> rows_;
};

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class SelectionEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(folder.ok()) << folder.error();
    if (!folder.built()) GTEST_SKIP() << "no demo database was built";
    ASSERT_GT(catalogue.size(), 10u);
    TmuxOptions options;
    options.workingDirectory = folder.path();
    options.command = ShellQuote(TESSAVAR_BINARY);
    tmux = std::make_unique<TmuxSession>(options);
    ASSERT_TRUE(tmux->started()) << tmux->error();
    ASSERT_TRUE(tmux->WaitForText("PRESS ANY KEY TO CONTINUE ....", kStartWait)) << tmux->Capture();
    tmux->SendKey("Space");
    ASSERT_TRUE(tmux->WaitForText("MAIN MENU")) << tmux->Capture();
  }

  TerminalScreen Screen() const { return {tmux->CaptureWithColours(), 80, 25}; }
  std::string Row(int row, int first = 1, int last = 80) const {
    return Screen().RowText(row, first, last);
  }
  bool RowReads(int row, int first, const std::string& text) const {
    return tmux->WaitForScreen(
        [&](const std::string&) { return Screen().RowText(row, first, 80).rfind(text, 0) == 0; });
  }
  // Whether the criteria screen's bar (columns 2 to 23) lies on the row.
  bool BarOn(int row) const {
    return tmux->WaitForScreen([&](const std::string&) {
      TerminalScreen s = Screen();
      return s.At(2, row).background == kGrey256 && s.At(23, row).background == kGrey256;
    });
  }
  // The first column of a row's tail that the capture leaves out: cells that
  // the terminal erased rather than wrote come back as default blanks, the
  // colour they were erased with unknown.
  static int TailStart(const TerminalScreen& s, int row) {
    int column = 81;
    while (column > 1) {
      const TerminalCell& c = s.At(column - 1, row);
      if (c.text != " " || c.foreground != -1 || c.background != -1 || c.reverse) break;
      --column;
    }
    return column;
  }

  // Whether the screen comes to look as the capture: the same characters in
  // the same colours. Otherwise the first difference.
  ::testing::AssertionResult ScreenIs(const std::string& capture) const {
    TerminalScreen expected(capture, 80, 25);
    std::string difference;
    bool same = tmux->WaitForScreen([&](const std::string&) {
      TerminalScreen now = Screen();
      for (int row = 1; row <= 25; ++row) {
        int tail = std::min(TailStart(expected, row), TailStart(now, row));
        for (int column = 1; column < tail; ++column) {
          const TerminalCell& a = expected.At(column, row);
          const TerminalCell& b = now.At(column, row);
          // A blank's foreground cannot be seen; the terminal may carry any.
          bool blank = a.text == " " && b.text == " ";
          if (a.text != b.text || a.background != b.background || a.reverse != b.reverse ||
              (!blank &&
               (a.foreground != b.foreground || a.bold != b.bold || a.blink != b.blink))) {
            difference = "cell (" + std::to_string(column) + ", " + std::to_string(row) + "): \"" +
                         a.text + "\" " + std::to_string(a.foreground) + "/" +
                         std::to_string(a.background) + " before, \"" + b.text + "\" " +
                         std::to_string(b.foreground) + "/" + std::to_string(b.background) + " now";
            return false;
          }
        }
      }
      return true;
    });
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << difference;
  }
  // The screen once it has stopped changing for a moment: the program has
  // drawn everything up to its wait for the next key.
  std::string Settled() const {
    std::string last = tmux->CaptureWithColours();
    for (int i = 0; i < 50; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      std::string now = tmux->CaptureWithColours();
      if (now == last) return now;
      last = now;
    }
    return last;
  }
  bool Gone(const std::string& text) const {
    return tmux->WaitForScreen(
        [&](const std::string& screen) { return screen.find(text) == std::string::npos; });
  }

  // Opens the menu of the row the bar is on, moves down `downs` items,
  // chooses, and closes the menu with Esc.
  void Choose(const std::string& title, int downs, int row, const std::string& value) {
    tmux->SendKey("Enter");
    ASSERT_TRUE(tmux->WaitForText(title)) << tmux->Capture();
    for (int i = 0; i < downs; ++i) tmux->SendKey("Down");
    tmux->SendKey("Enter");
    ASSERT_TRUE(RowReads(row, 24, value)) << tmux->Capture();
    tmux->SendKey("Escape");
    ASSERT_TRUE(Gone(title)) << tmux->Capture();
  }

  void MoveBar(int downs, int toRow) {
    for (int i = 0; i < downs; ++i) tmux->SendKey("Down");
    ASSERT_TRUE(BarOn(toRow)) << tmux->CaptureWithColours();
  }

  // The device names on rows 9 to 18 of a data book page.
  std::vector<std::string> NamesShown() const {
    std::vector<std::string> names;
    TerminalScreen s = Screen();
    for (int row = 9; row <= 18; ++row) {
      std::string name = Trimmed(s.RowText(row, 2, 12));
      if (!name.empty()) names.push_back(name);
    }
    return names;
  }

  static std::vector<std::string> FirstTen(const std::vector<std::string>& names) {
    return {names.begin(), names.begin() + std::min<size_t>(10, names.size())};
  }

  void Leave() {
    tmux->SendKey("F3");
    std::optional<int> status = tmux->WaitForExit();
    ASSERT_TRUE(status.has_value()) << tmux->Capture();
    EXPECT_EQ(*status, 0);
  }

  RuntimeFolder folder{TESSAVAR_DB_TOOL, std::string(TESSAVAR_SOURCE_DIR) + "/data"};
  Catalogue catalogue;
  std::unique_ptr<TmuxSession> tmux;
};

TEST_F(SelectionEndToEnd, StandardSearchBrowseCustomerSearchAndReset) {
  const std::string vioTitle = "VIO  (\xC2\xB5V)";
  const std::string vio500 = std::string(kLessEqual) + " 500";
  const std::string ios40 = std::string(kGreaterEqual) + " 40";
  std::vector<std::string> vioOnly = catalogue.Matching({{"VioMax25", 0, 500}});
  std::vector<std::string> withIos =
      catalogue.Matching({{"VioMax25", 0, 500}, {"Ios25", 40, 200000}});
  ASSERT_GT(vioOnly.size(), 10u);
  ASSERT_FALSE(withIos.empty());
  ASSERT_LT(withIos.size(), vioOnly.size());

  tmux->SendKey("Enter");
  ASSERT_TRUE(tmux->WaitForText("STANDARD SELECTION")) << tmux->Capture();
  EXPECT_EQ(Row(9, 24, 36), "ANY, ANY, ANY");
  MoveBar(1, 11);
  Choose(vioTitle, 1, 11, vio500);
  ASSERT_TRUE(BarOn(11));

  // F5: the devices with a VIO of at most 500, in catalogue order.
  std::string before = Settled();
  tmux->SendKey("F5");
  ASSERT_TRUE(tmux->WaitForText("DATA BOOK 1/6")) << tmux->Capture();
  ASSERT_TRUE(tmux->WaitForText("PAGE 1/" + std::to_string((vioOnly.size() + 9) / 10)))
      << tmux->Capture();
  EXPECT_EQ(NamesShown(), FirstTen(vioOnly));
  EXPECT_NE(Row(24).find("PgUp, PgDn, <-- or --> for more."), std::string::npos);
  EXPECT_NE(Row(25).find("F4-STANDARD MENU"), std::string::npos) << Row(25);

  // Browse: the next ten, another page, then Esc back to the criteria screen
  // exactly as it was, bar included.
  tmux->SendKey("PageDown");
  ASSERT_TRUE(tmux->WaitForText("PAGE 2/")) << tmux->Capture();
  EXPECT_EQ(NamesShown().front(), vioOnly[10]);
  tmux->SendKey("Tab");
  ASSERT_TRUE(tmux->WaitForText("DATA BOOK 2/6")) << tmux->Capture();
  tmux->SendKey("Escape");
  ASSERT_TRUE(ScreenIs(before)) << tmux->Capture();

  // C: the customer screen shows the choice made on the standard screen.
  tmux->SendText("c");
  ASSERT_TRUE(tmux->WaitForText("CUSTOMER SELECTION")) << tmux->Capture();
  ASSERT_TRUE(BarOn(8));
  EXPECT_EQ(Row(8, 24, 36), "ANY, ANY, ANY");
  EXPECT_EQ(Trimmed(Row(9, 24, 41)), vio500);
  EXPECT_EQ(Trimmed(Row(18, 3, 41)), "IOS (mA)...........  ANY");

  // A detailed criterion: short-circuit current of at least 40 mA.
  MoveBar(10, 18);
  Choose("IOS   (mA)", 1, 18, ios40);
  std::string customer = Settled();
  tmux->SendKey("F5");
  ASSERT_TRUE(tmux->WaitForText("DATA BOOK 1/6")) << tmux->Capture();
  ASSERT_TRUE(tmux->WaitForText("PAGE 1/" + std::to_string((withIos.size() + 9) / 10)))
      << tmux->Capture();
  EXPECT_EQ(NamesShown(), FirstTen(withIos));
  EXPECT_NE(Row(25).find("F4-CUSTOMER MENU"), std::string::npos) << Row(25);
  tmux->SendKey("F4");
  ASSERT_TRUE(ScreenIs(customer)) << tmux->Capture();

  // R: every criterion back to ANY, and the main menu.
  tmux->SendText("r");
  ASSERT_TRUE(tmux->WaitForText("MAIN MENU")) << tmux->Capture();
  tmux->SendKey("Down");
  tmux->SendKey("Enter");
  ASSERT_TRUE(tmux->WaitForText("CUSTOMER SELECTION")) << tmux->Capture();
  EXPECT_EQ(Trimmed(Row(9, 24, 41)), "ANY");
  EXPECT_EQ(Trimmed(Row(18, 24, 41)), "ANY");
  Leave();
}

TEST_F(SelectionEndToEnd, ASearchThatFindsNothingGivesTheScreenBack) {
  // No device has both an input bias current of at most 0.001 nA and a slew
  // rate of at least 7 V/us.
  ASSERT_TRUE(catalogue.Matching({{"IibTyp25", 0, 0.001}, {"SlewRatePos25", 7, 200000}}).empty());
  ASSERT_FALSE(catalogue.Matching({{"IibTyp25", 0, 0.001}}).empty());
  ASSERT_FALSE(catalogue.Matching({{"SlewRatePos25", 7, 200000}}).empty());

  tmux->SendKey("Enter");
  ASSERT_TRUE(tmux->WaitForText("STANDARD SELECTION")) << tmux->Capture();
  // The classic screen (N), whose search says no more than that it found
  // nothing.
  tmux->SendText("N");
  ASSERT_TRUE(tmux->WaitForScreen([&](const std::string&) {
    return Row(7).find("DEVICES") == std::string::npos;
  })) << tmux->Capture();
  MoveBar(2, 13);
  Choose("IIB  (nA)", 1, 13, std::string(kLessEqual) + " 0.001");
  MoveBar(2, 17);
  Choose("Slew Rate  (V/\xC2\xB5s)", 1, 17, std::string(kGreaterEqual) + " 7");

  std::string before = Settled();
  tmux->SendKey("F5");
  ASSERT_TRUE(tmux->WaitForText("NO DATA FOUND PRESS ANY KEY....")) << tmux->Capture();
  EXPECT_EQ(Row(15, 24, 54), "NO DATA FOUND PRESS ANY KEY....");
  tmux->SendKey("Space");
  ASSERT_TRUE(ScreenIs(before)) << tmux->Capture();

  // An extended key at the prompt is one key: Insert does not reset the
  // criteria, F9 does not open the customer screen.
  for (const char* key : {"IC", "F9"}) {
    tmux->SendKey("F5");
    ASSERT_TRUE(tmux->WaitForText("NO DATA FOUND PRESS ANY KEY....")) << tmux->Capture();
    tmux->SendKey(key);
    ASSERT_TRUE(ScreenIs(before)) << key << "\n" << tmux->Capture();
  }
  Leave();
}

}  // namespace
}  // namespace tessavar::testing
