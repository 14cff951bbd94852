// A catalogue database with the facts the classic record has no place for,
// built with tessavar-db build --catalogue from a small source written here:
// tessavar show prints the third data sheet, and the full screen shows it in
// a real terminal after the two classic sheets, with the device named in
// full under the information window.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "testing/temp_folder.h"
#include "testing/tmux_screen.h"
#include "testing/tmux_session.h"

namespace tessavar::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::milliseconds kStartWait{10000};

// Two devices: one with every fact, one that says nothing of its supply.
constexpr const char* kCatalogue =
    "PartNumber\tMaker\tPackage\tAmplifiersPerPackage\tTechnology\tRailToRailInput\t"
    "RailToRailOutput\tNoise1kHz\tDatasheetUrl\tSourcePartNumber\tVccSingleMin\tVccSingleMax\n"
    "OPA277UA/2K5(TOKMAS)\tTokmas\tSOIC-8\t2\tCMOS\tNO\tYES\t8.5\thttps://example.com/a.pdf\t"
    "C123456\t4\t36\n"
    "MCP6V11UT-E/LT\tMicroparts\tSC-70-5\t1\t\tYES\tYES\t12\t\t\t\t\n";

// The source folder and the database built from it, removed at the end.
struct BuiltCatalogue {
  fs::path root = MakeTempFolder("fact-sheet");
  fs::path file = root / "catalogue.db";
  std::string error;
  BuiltCatalogue() {
    fs::path src = root / "src";
    fs::create_directory(src);
    std::ofstream(src / "catalogue.tsv") << kCatalogue;
    for (const char* name : {"notice.txt", "logo.txt"})
      fs::copy_file(fs::path(TESSAVAR_SOURCE_DIR) / "data" / name, src / name);
    auto [status, output] =
        RunShell(ShellQuote(TESSAVAR_DB_TOOL) + " build --catalogue " + ShellQuote(src.string()) +
                 " " + ShellQuote(file.string()) + " 2>&1");
    if (status != 0) error = "the build failed: " + output;
  }
  ~BuiltCatalogue() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

std::string Show(const BuiltCatalogue& c, const std::string& name) {
  auto [status, output] = RunShell(ShellQuote(TESSAVAR_BINARY) + " --db " +
                                   ShellQuote(c.file.string()) + " show " + ShellQuote(name));
  EXPECT_EQ(status, 0) << output;
  return output;
}

TEST(FactSheetEndToEnd, ShowPrintsTheThirdSheetAndNoSupplyTypeWhereNoneIsKnown) {
  BuiltCatalogue c;
  ASSERT_TRUE(c.error.empty()) << c.error;
  std::string out = Show(c, "OPA277UA/2K5(TOKMAS)");
  for (const char* line :
       {"DATA SHEET 1/3\n", "DATA SHEET 3/3\n",
        "  Part Number                 OPA277UA/2K5(TOKMAS)\n"
        "      Part number: OPA277UA/2K5(TOKMAS).\n"
        "      The data book pages show it as OPA277UA/2\xC2\xBB.\n",
        "  Maker                       Tokmas\n", "  Amplifiers per package      2\n",
        "  Technology                  CMOS\n      Process technology: CMOS.\n",
        "  Rail-to-Rail Output         YES\n",
        "  Vn at 1KHz (nV/\xE2\x88\x9AHz)         8.5 nV/\xE2\x88\x9AHz\n",
        "  Datasheet                   https://example.com/a.pdf\n",
        "  Supply                      SINGLE\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  out = Show(c, "mcp6v11ut-e/lt");
  EXPECT_NE(out.find("  Supply                      \xE2\x80\x94\n"
                     "      Supply voltage type: The information is Not Available.\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("  Source Part Number          \xE2\x80\x94\n"
                     "      Distributor's part number: Not Available.\n"),
            std::string::npos)
      << out;
}

// compare sets the facts side by side, and marks the lower noise best.
TEST(FactSheetEndToEnd, CompareMarksTheLowerNoiseAtOneKilohertz) {
  BuiltCatalogue c;
  ASSERT_TRUE(c.error.empty()) << c.error;
  auto [status, out] =
      RunShell(ShellQuote(TESSAVAR_BINARY) + " --db " + ShellQuote(c.file.string()) +
               " compare --format csv 'OPA277UA/2K5(TOKMAS)' MCP6V11UT-E/LT");
  ASSERT_EQ(status, 0) << out;
  EXPECT_NE(out.find("\nMaker,,Tokmas,Microparts,\r\n"), std::string::npos) << out;
  EXPECT_NE(
      out.find(
          "\nVn at 1KHz (nV/\xE2\x88\x9AHz),nV/\xE2\x88\x9AHz,8.5,12,OPA277UA/2K5(TOKMAS)\r\n"),
      std::string::npos)
      << out;
}

TEST(FactSheetEndToEnd, TheFullScreenShowsTheThirdSheet) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  BuiltCatalogue c;
  ASSERT_TRUE(c.error.empty()) << c.error;
  TmuxOptions options;
  options.workingDirectory = c.root.string();
  options.command = ShellQuote(TESSAVAR_BINARY) + " --db " + ShellQuote(c.file.string());
  TmuxSession tmux(options);
  ASSERT_TRUE(tmux.started()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("PRESS ANY KEY TO CONTINUE ....", kStartWait)) << tmux.Capture();
  tmux.SendKey("Space");
  ASSERT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Capture();
  tmux.SendKeys({"Down", "Down", "Enter"});
  ASSERT_TRUE(tmux.WaitForText("DATA BOOK MENU")) << tmux.Capture();
  tmux.SendKey("Enter");
  ASSERT_TRUE(tmux.WaitForText("DATA BOOK 1/6")) << tmux.Capture();
  // Under the information window, the device of the cursor row in full.
  EXPECT_TRUE(tmux.WaitForText(" OPA277UA/2K5(TOKMAS) \xC2\xB7 Tokmas \xC2\xB7 SOIC-8 "))
      << tmux.Capture();
  tmux.SendKey("Enter");
  ASSERT_TRUE(tmux.WaitForText("DATA SHEET 1/3")) << tmux.Capture();
  tmux.SendKey("PageUp");
  ASSERT_TRUE(tmux.WaitForText("DATA SHEET 3/3")) << tmux.Capture();
  std::string sheet = tmux.Capture();
  for (const char* line :
       {"Part Number ................ OPA277UA/2K5(TOKMAS)", "Maker ...................... Tokmas",
        "Rail-to-Rail Input ......... NO", "Part number: OPA277UA/2K5(TOKMAS)."})
    EXPECT_NE(sheet.find(line), std::string::npos) << line << "\n" << sheet;
  tmux.SendKey("Down");
  EXPECT_TRUE(tmux.WaitForText("Maker: Tokmas.")) << tmux.Capture();
  tmux.SendKey("PageDown");
  ASSERT_TRUE(tmux.WaitForText("DATA SHEET 1/3")) << tmux.Capture();
  tmux.SendKey("F3");
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace tessavar::testing
