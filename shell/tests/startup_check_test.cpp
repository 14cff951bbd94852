/*
 * Checks PreloadCheck, which looks at free memory and at the five program files and writes one
 * line on the page for each problem. Each test fills a temporary folder, sets the memory figure
 * through largestFreeBlock and then reads the result, the page and the cursor.
 */
#include "shell/startup_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/tests/temp_folder.h"
#include "platform/console/headless_console.h"
#include "testing/page_probe.h"

namespace tessavar::shell {
namespace {

using database::testing::TempFolder;

// PreloadCheck: the lines it writes, in check order.
struct PreloadCase {
  // The files to create; a file left out of this list is the one the check has to report.
  std::vector<const char*> present;
  size_t memory;
  bool ok;
  std::vector<std::string> lines;
};

TEST(PreloadCheck, WritesAMessageForEveryProblemInCheckOrder) {
  const std::vector<const char*> all = {"VELDRIN.DAT", "COPY", "VELDRIN.Q", "VELDRIN.ARR",
                                        "GHV.BIN"};
  // The memory limit is inclusive: 200000 passes and 199999 fails. A problem does not stop the
  // checks after it, so the last case gives the memory line and then all five file lines.
  const PreloadCase cases[] = {
      {all, 200000, true, {}},
      {all, 199999, false, {"...NOT ENOUGH MEMORY..."}},
      {{"VELDRIN.DAT", "COPY", "VELDRIN.ARR", "GHV.BIN"},
       1 << 30,
       false,
       {"ERROR WHILE OPENING VELDRIN.Q ..."}},
      {{"VELDRIN.DAT", "VELDRIN.Q", "VELDRIN.ARR"},
       1 << 30,
       false,
       {"ERROR WHILE OPENING COPY ...", "ERROR WHILE OPENING GHV.BIN ..."}},
      {{},
       100,
       false,
       {"...NOT ENOUGH MEMORY...", "ERROR WHILE OPENING VELDRIN.DAT ...",
        "ERROR WHILE OPENING COPY ...", "ERROR WHILE OPENING VELDRIN.Q ...",
        "ERROR WHILE OPENING VELDRIN.ARR ...", "ERROR WHILE OPENING GHV.BIN ..."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.size());
    TempFolder folder;
    // Empty files are enough, as only their presence counts here.
    for (const char* name : c.present) folder.Write(name, "");
    platform::HeadlessConsole console;
    platform::Platform p(console, platform::FileSystem(folder.dir));
    // Text and a cursor left in the middle of the page show that the check clears the page and
    // starts again at the top, even when it has nothing to report.
    p.text.GotoXY(10, 10);
    p.text.Write("stale");
    p.largestFreeBlock = [&] { return c.memory; };
    EXPECT_EQ(PreloadCheck(p), c.ok);
    const auto& page = p.video.Active();
    for (int row = 1; row <= 25; ++row) {
      // Rows below the expected lines must be blank, so a message too many fails as well as one
      // missing.
      std::string expected = row <= static_cast<int>(c.lines.size()) ? c.lines[row - 1] : "";
      expected.resize(80, ' ');
      EXPECT_EQ(tessavar::testing::RowText(page, row), expected) << "row " << row;
    }
    EXPECT_EQ(p.text.WhereX(), 1);
    // The cursor waits on the row after the last message: row 3 after two lines, row 1 after none.
    EXPECT_EQ(p.text.WhereY(), static_cast<int>(c.lines.size()) + 1);
  }
}

TEST(PreloadCheck, NamesAreMatchedWithoutRegardToCase) {
  TempFolder folder;
  for (const char* name : {"veldrin.dat", "copy", "Veldrin.Q", "VELDRIN.arr", "ghv.bin"})
    folder.Write(name, "");
  platform::HeadlessConsole console;
  platform::Platform p(console, platform::FileSystem(folder.dir));
  // Plenty of memory, so that the result depends on the names alone.
  p.largestFreeBlock = [] { return size_t{1} << 20; };
  EXPECT_TRUE(PreloadCheck(p));
}

TEST(PreloadCheck, AFolderIsNotAFile) {
  TempFolder folder;
  for (const char* name : {"VELDRIN.DAT", "COPY", "VELDRIN.Q", "VELDRIN.ARR"})
    folder.Write(name, "");
  // The other four exist as files, so the folder's line is the first on the page.
  std::filesystem::create_directory(folder.dir / "GHV.BIN");
  platform::HeadlessConsole console;
  platform::Platform p(console, platform::FileSystem(folder.dir));
  p.largestFreeBlock = [] { return size_t{1} << 20; };
  EXPECT_FALSE(PreloadCheck(p));
  EXPECT_EQ(tessavar::testing::RowText(p.video.Active(), 1, 1, 31),
            "ERROR WHILE OPENING GHV.BIN ...");
}

}  // namespace
}  // namespace tessavar::shell
