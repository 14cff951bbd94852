// The full screen started on a catalogue database as the program's entry
// starts it: the file checked before anything is shown, its rows read on a
// thread of their own while the title shows. A file refused by the rows
// takes the title down and leaves the lines a refusal before the title
// leaves; a run ended while the title shows waits for the rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue_file/catalogue_loading.h"
#include "catalogue_file/tests/catalogue_fixture.h"
#include "database/lookups.h"
#include "platform/console/headless_console.h"
#include "platform/pc/keys.h"
#include "shell/program.h"
#include "testing/page_probe.h"
#include "testing/temp_folder.h"

namespace tessavar::shell {
namespace {

namespace fs = std::filesystem;
namespace key = platform::key;
using catalogue_file::testing::WriteCatalogue;

struct Folder : tessavar::testing::TempFolder {
  Folder() : TempFolder("catalogue-startup") {}
  fs::path file = dir / "catalogue.db";
};

std::string LogoText() {
  std::ifstream in(fs::path(TESSAVAR_SOURCE_DIR) / "data" / "logo.txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The headless console with a look at the title while it pauses.
class TitleConsole : public platform::HeadlessConsole {
 public:
  using HeadlessConsole::HeadlessConsole;
  void Pause(const platform::DisplaySource& source, int milliseconds) override {
    HeadlessConsole::Pause(source, milliseconds);
    if (onPause) onPause(source);
  }
  std::function<void(const platform::DisplaySource&)> onPause;
};

// A program on the file, set up as the program's entry sets it up; between
// runs after the first part has begun, before the rows are read.
struct CatalogueProgram {
  explicit CatalogueProgram(const Folder& folder, bool graphics = true,
                            std::function<void()> between = {})
      : console(platform::Adapter::Colour, graphics),
        program(console, platform::FileSystem(folder.dir)) {
    program.platform.largestFreeBlock = [] { return size_t{1} << 30; };
    auto start = std::make_shared<catalogue_file::CatalogueFileStart>();
    program.catalogueParts.begin = [file = folder.file, start, between](auto& files, auto& error) {
      const bool begun = catalogue_file::BeginOnCatalogue(file, *start, files, error);
      if (begun && between) between();
      return begun;
    };
    program.catalogueParts.rows = [start](auto& db, auto& error) {
      const bool loaded = catalogue_file::FinishOnCatalogue(*start, db, error);
      *start = {};
      return loaded;
    };
    console.onWait = [this](const platform::DisplaySource&) { ++screensShown; };
  }
  TitleConsole console;
  Program program;
  int screensShown = 0;  // screens that waited for a key
};

// The lines the program leaves when the file is opened whole before the
// title, as the page opens it.
std::vector<std::string> LinesOfAWholeOpening(const Folder& folder) {
  platform::HeadlessConsole console;
  Program program(console, platform::FileSystem(folder.dir));
  program.platform.largestFreeBlock = [] { return size_t{1} << 30; };
  program.openCatalogue = [file = folder.file](auto& db, auto& files, auto& error) {
    return catalogue_file::StartOnCatalogue(file, db, files, error);
  };
  EXPECT_EQ(RunProgram(program), 1);
  EXPECT_EQ(console.pausedMilliseconds, 0);
  return console.leftLines;
}

TEST(CatalogueStartUp, TheTitleShowsTheCataloguesLogoThenTheNoticeOnItsDevices) {
  Folder folder;
  WriteCatalogue(folder.file, 3000, "OUR OWN CATALOGUE\n\n", LogoText());
  for (bool graphics : {true, false}) {
    SCOPED_TRACE(graphics ? "graphics title" : "text title");
    CatalogueProgram run(folder, graphics);
    int inkShown = 0;
    run.console.onPause = [&](const platform::DisplaySource&) {
      for (uint8_t pixel : run.program.platform.framebuffer.pixels) inkShown += pixel == 2;
    };
    std::vector<std::string> notice;
    run.console.onWait = [&](const platform::DisplaySource& source) {
      for (int row = 1; notice.empty() && row <= 25; ++row)
        if (testing::RowText(source.video->Active(), row).find("OUR OWN CATALOGUE") !=
            std::string::npos)
          notice.push_back(testing::RowText(source.video->Active(), row));
    };
    run.console.Press(' ');
    run.console.PressExtended(key::kF3);
    EXPECT_EQ(RunProgram(run.program), 0);
    EXPECT_EQ(run.console.pausedMilliseconds, 1000);
    EXPECT_EQ(inkShown > 0, graphics);
    EXPECT_EQ(notice.size(), 1u);
    EXPECT_EQ(run.program.database.DeviceCount(), 3000);
    EXPECT_EQ(database::PartNumber(run.program.database, 3000), "PART-3000");
    EXPECT_FALSE(run.program.platform.display.graphicsMode);
  }
}

// Refused by the first part: nothing is shown, not even the title.
TEST(CatalogueStartUp, AFileRefusedBeforeTheTitleShowsNothing) {
  Folder folder;
  WriteCatalogue(folder.file, 3000);
  fs::resize_file(folder.file, fs::file_size(folder.file) / 2);
  const std::vector<std::string> whole = LinesOfAWholeOpening(folder);
  ASSERT_EQ(whole.size(), 2u);
  EXPECT_EQ(whole[0], "ERROR WHILE OPENING " + folder.file.string());
  EXPECT_TRUE(whole[1].starts_with("is damaged: ")) << whole[1];

  CatalogueProgram run(folder);
  run.console.Press('x');
  EXPECT_EQ(RunProgram(run.program), 1);
  EXPECT_TRUE(run.console.closed);
  EXPECT_EQ(run.console.leftLines, whole);
  EXPECT_EQ(run.console.pausedMilliseconds, 0);
  EXPECT_EQ(run.console.keysRead, 0);
  EXPECT_EQ(run.program.database.DeviceCount(), 0);
}

// Damage that only the integrity check and the rows find: the title was up;
// it is taken down and the lines are those of a refusal before it.
TEST(CatalogueStartUp, AFileRefusedByItsRowsTakesTheTitleDownAndSaysWhy) {
  const struct {
    const char* name;
    void (*spoil)(const fs::path&);
    const char* problem;
  } cases[] = {
      {"garbage over a page in the middle", catalogue_file::testing::SpoilMiddlePage,
       "is damaged: "},
      {"a row without its conditions", catalogue_file::testing::WriteRowWithoutItsConditions,
       "is damaged: device 1: VioConditions holds a value its column cannot hold"},
      {"a part number twice", catalogue_file::testing::WritePartNumberTwice,
       "is damaged: device 4: part number \"B\" comes twice"},
  };
  for (const auto& c : cases) {
    Folder folder;
    WriteCatalogue(folder.file, 3000);
    c.spoil(folder.file);
    const std::vector<std::string> whole = LinesOfAWholeOpening(folder);
    ASSERT_GE(whole.size(), 2u);
    EXPECT_TRUE(whole[1].starts_with(c.problem)) << whole[1];
    for (bool graphics : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (graphics ? ", graphics title" : ", text title"));
      CatalogueProgram run(folder, graphics);
      run.console.Press('x');
      EXPECT_EQ(RunProgram(run.program), 1);
      EXPECT_TRUE(run.console.closed);
      EXPECT_EQ(run.console.leftLines, whole);
      EXPECT_EQ(run.console.pausedMilliseconds, 1000);  // the title was shown
      EXPECT_EQ(run.screensShown, 0);
      EXPECT_EQ(run.console.keysRead, 0);
      EXPECT_FALSE(run.program.platform.display.graphicsMode);
      EXPECT_EQ(run.program.database.DeviceCount(), 0);
    }
  }
}

// The name made to stand for another catalogue after the first part: its
// notice was never read, so its rows are never shown either.
TEST(CatalogueStartUp, AFileReplacedBetweenThePartsIsRefused) {
  Folder folder;
  WriteCatalogue(folder.file, 3000);
  CatalogueProgram run(folder, true, [&] {
    WriteCatalogue(folder.dir / "other.db", 20, "ANOTHER NOTICE\n\n");
    fs::rename(folder.dir / "other.db", folder.file);
  });
  run.console.Press('x');
  EXPECT_EQ(RunProgram(run.program), 1);
  EXPECT_EQ(run.console.leftLines,
            (std::vector<std::string>{"ERROR WHILE OPENING " + folder.file.string(),
                                      "was replaced or removed while it was opened"}));
  EXPECT_EQ(run.screensShown, 0);
  EXPECT_EQ(run.program.database.DeviceCount(), 0);
}

// The console closed while the title shows (the rows perhaps still being
// read): the run ends with the console's status once the thread is done,
// and nothing of the catalogue reaches the program's database.
TEST(CatalogueStartUp, AConsoleClosedWhileTheTitleShowsEndsTheRunAfterTheRows) {
  Folder folder;
  WriteCatalogue(folder.file, 6000);
  CatalogueProgram run(folder);
  run.console.onPause = [](const platform::DisplaySource&) { throw platform::ConsoleClosed{129}; };
  EXPECT_EQ(RunProgram(run.program), 129);
  EXPECT_TRUE(run.console.closed);
  EXPECT_TRUE(run.console.leftLines.empty());
  EXPECT_EQ(run.screensShown, 0);
  EXPECT_EQ(run.program.database.DeviceCount(), 0);
}

}  // namespace
}  // namespace tessavar::shell
