// Start-up: the pre-load check with files missing, and the way from the
// notice screen to the MAIN MENU on the demonstration database.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "database/catalogue_build.h"
#include "database/lookups.h"
#include "platform/console/headless_console.h"
#include "platform/pc/keys.h"
#include "shell/program.h"
#include "testing/demo_sources.h"
#include "testing/page_probe.h"
#include "testing/temp_folder.h"

namespace tessavar::shell {
namespace {

namespace key = platform::key;
using testing::RowText;

// The order is used twice: DemoFolder pairs each name with the bytes at the same index, and the
// start-up messages are expected in this order.
const char* const kFiles[] = {"VELDRIN.DAT", "COPY", "VELDRIN.Q", "VELDRIN.ARR", "GHV.BIN"};

// A folder holding the demonstration database built from data/, less the
// files a test removes.
struct DemoFolder {
  std::filesystem::path dir = tessavar::testing::MakeTempFolder("startup");
  DemoFolder() {
    std::filesystem::create_directories(dir);
    database::CatalogueSources sources = testing::DemoSources();
    database::DatabaseImage image;
    database::Diagnostics d;
    // An ASSERT cannot be used in a constructor, so a failed build is recorded and the files are
    // written all the same.
    EXPECT_TRUE(database::BuildDatabaseImage(sources, image, d));
    // Must stay in the order of kFiles, or a file would get the contents of another. The pointers
    // refer to image, which lives until the constructor ends.
    const std::vector<uint8_t>* bytes[] = {&image.dat, &image.copy, &image.q, &image.arr,
                                           &image.ghv};
    for (int i = 0; i < 5; ++i)
      std::ofstream(dir / kFiles[i], std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes[i]->data()),
                 static_cast<std::streamsize>(bytes[i]->size()));
  }
  ~DemoFolder() { std::filesystem::remove_all(dir); }
};

// The lines must match in full and in order, and they are what the console is left with after the
// program ends.
struct MissingCase {
  std::vector<const char*> missing;
  size_t memory;
  std::vector<std::string> lines;
};

TEST(StartUp, FilesMissingEndTheProgramWithStatusOneAndTheirLines) {
  std::vector<MissingCase> cases;
  for (const char* name : kFiles)
    cases.push_back({{name}, 1 << 30, {std::string("ERROR WHILE OPENING ") + name + " ..."}});
  cases.push_back({{"COPY", "GHV.BIN"},
                   1 << 30,
                   {"ERROR WHILE OPENING COPY ...", "ERROR WHILE OPENING GHV.BIN ..."}});
  // The files are listed backwards here while the lines are expected in check order, so the order
  // of the messages cannot come from the order of removal.
  cases.push_back({{"GHV.BIN", "VELDRIN.ARR", "VELDRIN.Q", "COPY", "VELDRIN.DAT"},
                   1000,
                   {"...NOT ENOUGH MEMORY...", "ERROR WHILE OPENING VELDRIN.DAT ...",
                    "ERROR WHILE OPENING COPY ...", "ERROR WHILE OPENING VELDRIN.Q ...",
                    "ERROR WHILE OPENING VELDRIN.ARR ...", "ERROR WHILE OPENING GHV.BIN ..."}});
  // With every file in place, one byte below the limit of 200000 is enough to stop the program.
  cases.push_back({{}, 199999, {"...NOT ENOUGH MEMORY..."}});
  for (const auto& c : cases) {
    // The last expected line names the case. Each case has at least one line, so back() is valid.
    SCOPED_TRACE(c.lines.back());
    DemoFolder folder;
    for (const char* name : c.missing) std::filesystem::remove(folder.dir / name);
    platform::HeadlessConsole console;
    Program program(console, platform::FileSystem(folder.dir));
    // Has to be set before RunProgram, which makes the check. The lambda refers to c, which
    // outlives the program.
    program.platform.largestFreeBlock = [&] { return c.memory; };
    console.Press('x');  // never read: the program stops before any screen
    EXPECT_EQ(RunProgram(program), 1);
    EXPECT_TRUE(console.closed);
    EXPECT_EQ(console.leftLines, c.lines);
    EXPECT_EQ(console.keysRead, 0);
    // The check comes before loading, so the database is still empty.
    EXPECT_EQ(program.database.DeviceCount(), 0);
  }
}

// Files that open but disagree end the program as missing ones do, with a
// line naming the file and nothing loaded.
TEST(StartUp, DamagedFilesEndTheProgramWithStatusOneAndTheirLines) {
  struct DamageCase {
    const char* file;
    std::string bytes;  // the file's new contents; empty: cut to 60,000 bytes
    std::vector<std::string> lines;
  };
  // These bytes replace VELDRIN.Q, yet the expected line names VELDRIN.ARR: the counts are held
  // against the length of that file, which then looks cut short.
  std::string garbageCounts(39, '\xF0');
  // For the first case, 303 records of 198 bytes make 59994, so a file of 60000 bytes has 6 left
  // over and cannot be whole records.
  const DamageCase cases[] = {
      {"VELDRIN.DAT", "", {"DAMAGED VELDRIN.DAT: 60000 bytes, not whole records of 198"}},
      {"VELDRIN.Q", garbageCounts, {"DAMAGED VELDRIN.ARR: cut short: "}},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.file);
    DemoFolder folder;
    if (c.bytes.empty())
      std::filesystem::resize_file(folder.dir / c.file, 60000);
    else
      std::ofstream(folder.dir / c.file, std::ios::binary) << c.bytes;
    platform::HeadlessConsole console;
    Program program(console, platform::FileSystem(folder.dir));
    program.platform.largestFreeBlock = [] { return size_t{1} << 30; };
    console.Press('x');
    EXPECT_EQ(RunProgram(program), 1);
    EXPECT_TRUE(console.closed);
    // Each case expects one line, so a list that is not empty covers the index read below. An
    // EXPECT would go on and read past the end of an empty list.
    ASSERT_FALSE(console.leftLines.empty());
    // Only the start of each line is compared, because the message about VELDRIN.ARR goes on after
    // "cut short: ".
    for (size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_TRUE(console.leftLines[i].starts_with(c.lines[i])) << console.leftLines[i];
    EXPECT_EQ(console.keysRead, 0);
    EXPECT_EQ(program.database.DeviceCount(), 0);
  }
}

TEST(StartUp, TheNoticeScreenThenTheMainMenu) {
  DemoFolder folder;
  platform::HeadlessConsole console;
  Program program(console, platform::FileSystem(folder.dir));
  program.platform.largestFreeBlock = [] { return size_t{1} << 30; };
  std::vector<std::vector<std::string>> screens;
  // Copies the text of all 25 rows at each wait, since the same page is drawn over by the next
  // screen. The first entry is the notice and the second the main menu.
  console.onWait = [&](const platform::DisplaySource& source) {
    std::vector<std::string> rows;
    for (int row = 1; row <= 25; ++row) rows.push_back(RowText(source.video->Active(), row));
    screens.push_back(rows);
  };
  // The blank ends the notice and F3 then leaves the main menu.
  console.Press(' ');
  console.PressExtended(key::kF3);
  EXPECT_EQ(RunProgram(program), 0);
  // Stops the test here if a screen is missing, as screens[0] and screens[1] are read below.
  ASSERT_GE(screens.size(), 2u);
  const auto& notice = screens[0];
  // Indexes count from 0 and screen positions from 1: notice[24] is row 25, and 30 characters from
  // index 25 are columns 26 to 55.
  EXPECT_EQ(notice[24].substr(25, 30), "PRESS ANY KEY TO CONTINUE ....");
  // Gathered over all rows, because the two words may stand on different lines of the notice.
  bool saysDemonstration = false, saysFictional = false;
  for (const auto& row : notice) {
    saysDemonstration = saysDemonstration || row.find("DEMONSTRATION") != std::string::npos;
    saysFictional = saysFictional || row.find("fictional") != std::string::npos;
  }
  EXPECT_TRUE(saysDemonstration);
  EXPECT_TRUE(saysFictional);
  EXPECT_EQ(notice[0][0], '\xC9');
  EXPECT_EQ(screens[1][6].substr(35, 9), "MAIN MENU");
  // A lower bound, so the demonstration data can grow without a change here.
  EXPECT_GE(program.database.DeviceCount(), 500);
  EXPECT_EQ(database::DeviceName(program.database, 1).substr(0, 3), "HVN");
}

}  // namespace
}  // namespace tessavar::shell
