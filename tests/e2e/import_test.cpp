// An imported catalogue in the real program: a fixture of real rows is
// imported with tessavar-db import and built; a standard search for a VIO of
// at most 500 µV finds exactly the fixture's devices whose offset is at most
// 500 µV, and the data book and data sheets show their real names, figures
// in the book's units and full part numbers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "testing/tmux_runtime.h"
#include "testing/tmux_screen.h"
#include "testing/tmux_session.h"

namespace tessavar::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::milliseconds kStartWait{10000};
constexpr int kGrey256 = 248;  // the criteria screen's bar
constexpr const char* kLessEqual = "\xE2\x89\xA4";

const std::string kFixture =
    std::string(TESSAVAR_SOURCE_DIR) + "/importer/tests/fixtures/precision_opamps.csv";

// The fixture's devices in name order, with the offset voltage of their
// first offset column (µV); LT1490ACS8 gives none.
struct Row {
  const char* name;
  const char* vio;
};
constexpr Row kRows[] = {
    {"AD712JRZ", "300"},    {"AD795JRZ", "500"},  {"AD8552ARZ", "1"}, {"AD8601ARTZ", "500"},
    {"AD8602DRZ", "1300"},  {"AD8604ARZ", "600"}, {"LT1490ACS8", ""}, {"LT6230CS6", "500"},
    {"LTC1050CS8", "0.5"},  {"OP07CSZ", "60"},    {"OP27GSZ", "100"}, {"OP90GSZ", "450"},
    {"TS27L2IPT", "10000"},
};

// The import's own source folder, removed at the end.
struct ImportedSources {
  std::string path;
  std::string error;
  ImportedSources() {
    std::string pattern = (fs::temp_directory_path() / "tessavar-import-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      error = "cannot make a temporary folder";
      return;
    }
    path = pattern;
    auto [status, output] =
        RunShell(ShellQuote(TESSAVAR_DB_TOOL) + " import --classic " + ShellQuote(kFixture) + " " +
                 ShellQuote(path + "/src") + " 2>&1");
    if (status != 0) error = "the import failed (" + std::to_string(status) + "): " + output;
  }
  ~ImportedSources() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
};

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

class ImportEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(sources.error.empty()) << sources.error;
    folder = std::make_unique<RuntimeFolder>(TESSAVAR_DB_TOOL, sources.path + "/src");
    ASSERT_TRUE(folder->ok()) << folder->error();
    ASSERT_TRUE(folder->built());
    TmuxOptions options;
    options.workingDirectory = folder->path();
    options.command = ShellQuote(TESSAVAR_BINARY);
    tmux = std::make_unique<TmuxSession>(options);
    ASSERT_TRUE(tmux->started()) << tmux->error();
  }

  TerminalScreen Screen() const { return {tmux->CaptureWithColours(), 80, 25}; }
  std::string Row(int row, int first = 1, int last = 80) const {
    return Screen().RowText(row, first, last);
  }
  bool BarOn(int row) const {
    return tmux->WaitForScreen([&](const std::string&) {
      TerminalScreen s = Screen();
      return s.At(2, row).background == kGrey256 && s.At(23, row).background == kGrey256;
    });
  }
  std::vector<std::string> NamesShown() const {
    std::vector<std::string> names;
    for (int row = 9; row <= 18; ++row) {
      std::string name = Trimmed(Row(row, 2, 12));
      if (!name.empty()) names.push_back(name);
    }
    return names;
  }

  ImportedSources sources;
  std::unique_ptr<RuntimeFolder> folder;
  std::unique_ptr<TmuxSession> tmux;
};

TEST_F(ImportEndToEnd, SearchFindsTheImportedDevicesWithTheirRealFigures) {
  // The notice tells where the data came from.
  ASSERT_TRUE(tmux->WaitForText("PRESS ANY KEY TO CONTINUE ....", kStartWait)) << tmux->Capture();
  EXPECT_TRUE(tmux->WaitForText("IMPORTED CATALOGUE")) << tmux->Capture();
  EXPECT_TRUE(tmux->WaitForText("precision_opamps.csv")) << tmux->Capture();
  EXPECT_TRUE(tmux->WaitForText("13 devices")) << tmux->Capture();
  tmux->SendKey("Space");
  ASSERT_TRUE(tmux->WaitForText("MAIN MENU")) << tmux->Capture();

  // The devices with a VIO of at most 500 µV, in name order.
  std::vector<std::string> expected;
  for (const auto& r : kRows) {
    std::string vio = r.vio;
    if (!vio.empty() && std::stod(vio) <= 500) expected.push_back(r.name);
  }
  ASSERT_EQ(expected.size(), 9u);

  tmux->SendKey("Enter");
  ASSERT_TRUE(tmux->WaitForText("STANDARD SELECTION")) << tmux->Capture();
  tmux->SendKey("Down");
  ASSERT_TRUE(BarOn(11)) << tmux->Capture();
  tmux->SendKey("Enter");
  ASSERT_TRUE(tmux->WaitForText("VIO  (\xC2\xB5V)")) << tmux->Capture();
  tmux->SendKey("Down");
  tmux->SendKey("Enter");
  const std::string vio500 = std::string(kLessEqual) + " 500";
  ASSERT_TRUE(tmux->WaitForScreen([&](const std::string&) {
    return Row(11, 24).rfind(vio500, 0) == 0;
  })) << tmux->Capture();
  tmux->SendKey("Escape");
  ASSERT_TRUE(BarOn(11)) << tmux->Capture();
  tmux->SendKey("F5");
  ASSERT_TRUE(tmux->WaitForText("DATA BOOK 1/6")) << tmux->Capture();
  ASSERT_TRUE(tmux->WaitForText("PAGE 1/1")) << tmux->Capture();
  EXPECT_EQ(NamesShown(), expected);

  // Page 2: each device's VIO in µV, as the source gave it.
  tmux->SendKey("Tab");
  ASSERT_TRUE(tmux->WaitForText("DATA BOOK 2/6")) << tmux->Capture();
  for (int row = 9; row < 9 + static_cast<int>(expected.size()); ++row) {
    std::string name = Trimmed(Row(row, 2, 12));
    const char* vio = "";
    for (const auto& r : kRows)
      if (name == r.name) vio = r.vio;
    EXPECT_EQ(Trimmed(Row(row, 33, 40)), vio) << Row(row);
  }

  // The data sheets of AD8552ARZ (third row): its figures and its full
  // part number.
  tmux->SendKeys({"Down", "Down", "Enter"});
  ASSERT_TRUE(tmux->WaitForText("DATA SHEET 1/2")) << tmux->Capture();
  EXPECT_TRUE(tmux->WaitForText("AD8552ARZ")) << tmux->Capture();
  EXPECT_NE(tmux->Capture().find("2.7 / 5"), std::string::npos) << tmux->Capture();
  EXPECT_NE(tmux->Capture().find("-40 / 125"), std::string::npos) << tmux->Capture();
  tmux->SendKey("PageDown");
  ASSERT_TRUE(tmux->WaitForText("DATA SHEET 2/2")) << tmux->Capture();
  EXPECT_TRUE(tmux->WaitForText("AD8552ARZ-REEL7")) << tmux->Capture();
  std::string sheet = tmux->Capture();
  EXPECT_NE(sheet.find("CMRR (dB) Min at 25 \xC2\xB0"
                       "C ..        130"),
            std::string::npos)
      << sheet;
  EXPECT_NE(sheet.find("Typ B1 (MHz) at 25 \xC2\xB0"
                       "C ...        1.5"),
            std::string::npos)
      << sheet;

  tmux->SendKey("F3");
  std::optional<int> status = tmux->WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux->Capture();
  EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace tessavar::testing
