// The real program on a catalogue database: found as the folder's
// catalogue.db, it starts, shows the notice and lists every device in the
// data book; a file cut short, garbage, another schema version or another
// program's SQLite file is refused before anything is shown, and a file
// whose damage only its rows show once the title is taken down, each with
// the file's name and what is wrong, and the terminal is given back.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "testing/temp_folder.h"
#include "testing/tmux_session.h"
#include "tests/e2e/e2e_support.h"

namespace tessavar::testing::e2e {
namespace {

namespace fs = std::filesystem;

class CatalogueDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    std::string command = ShellQuote(TESSAVAR_DB_TOOL) + " build --catalogue " +
                          ShellQuote(std::string(TESSAVAR_SOURCE_DIR) + "/data") + " " +
                          ShellQuote(file.string()) + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  TmuxOptions Options() const {
    return WithoutDatabaseElsewhere(ProgramOptions(dir.string(), "xterm-256color"));
  }

  fs::path dir = MakeTempFolder("catalogue-e2e");
  fs::path file = dir / "catalogue.db";
};

TEST_F(CatalogueDatabaseTest, OpensAndTheDataBookListsItsDevices) {
  TmuxSession tmux(Options());
  ASSERT_TRUE(tmux.started()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("PRESS ANY KEY TO CONTINUE ....", kStartWait)) << tmux.Capture();
  tmux.SendBytes(" ");
  ASSERT_TRUE(tmux.WaitForText("CUSTOMER SELECTION")) << tmux.Capture();
  tmux.SendBytes("\x1bOB\x1bOB\r");  // DATA BOOK, DISPLAY ALL DEVICES
  ASSERT_TRUE(tmux.WaitForText("DISPLAY ALL DEVICES")) << tmux.Capture();
  tmux.SendBytes("\r");
  ASSERT_TRUE(tmux.WaitForText("DATA BOOK 1/6")) << tmux.Capture();
  tmux.SendBytes("\r");
  ASSERT_TRUE(tmux.WaitForText("DATA SHEET 1/2")) << tmux.Capture();
  tmux.SendBytes("\x1b\x1bOR");  // back to the data book, F3
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 0);
}

// SIGTERM as soon as the full screen is up, while the title shows and its
// rows are read: the run ends with the signal's status, the terminal given
// back, nothing of the catalogue shown.
TEST_F(CatalogueDatabaseTest, ASignalWhileTheTitleShowsEndsTheRun) {
  TmuxSession tmux(Options());
  ASSERT_TRUE(tmux.started()) << tmux.error();
  std::optional<pid_t> pid;
  for (int tries = 0; tries < 500 && !(pid && tmux.AlternateScreen()); ++tries) {
    pid = tmux.ProcessNamed("tessavar");
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(pid.has_value()) << tmux.Capture();
  ASSERT_EQ(kill(*pid, SIGTERM), 0);
  std::optional<int> status = tmux.WaitForExit(kStartWait);
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 128 + SIGTERM);
  EXPECT_EQ(tmux.Capture().find("PRESS ANY KEY"), std::string::npos) << tmux.Capture();
  ExpectTerminalRestored(tmux, dir.string());
}

void Patch(const fs::path& file, size_t offset, const std::string& bytes) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(static_cast<std::streamoff>(offset));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(CatalogueDatabaseTest, ADamagedOrForeignFileIsRefusedWithItsNameAndProblem) {
  const struct {
    const char* name;
    void (*spoil)(const fs::path&);
    const char* problem;
  } cases[] = {
      {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); },
       "is damaged"},
      {"garbage",
       [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(9000, 'x'); },
       "not an SQLite file"},
      // PRAGMA user_version is the big-endian word at offset 60 of the header.
      {"schema version 2", [](const fs::path& f) { Patch(f, 60, std::string("\0\0\0\x02", 4)); },
       "schema version 2"},
      // PRAGMA application_id, at offset 68.
      {"another program's", [](const fs::path& f) { Patch(f, 68, "ABCD"); },
       "no catalogue database"},
      // A page of the device table, which the title's first part never reads.
      {"garbage over a page in the middle",
       [](const fs::path& f) {
         const size_t pageSize = 4096, pages = fs::file_size(f) / pageSize;
         Patch(f, pages / 2 * pageSize, std::string(pageSize, '\xA5'));
       },
       "is damaged"},
  };
  const std::string pristine = ReadText(file);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << pristine;
    c.spoil(file);
    TmuxSession tmux(Options());
    ASSERT_TRUE(tmux.started()) << tmux.error();
    std::optional<int> status = tmux.WaitForExit(kStartWait);
    ASSERT_TRUE(status.has_value()) << tmux.Capture();
    EXPECT_EQ(*status, 1);
    EXPECT_EQ(RowOf(tmux, "ERROR WHILE OPENING " + file.string()), 1) << tmux.Capture();
    EXPECT_NE(tmux.Capture().find(c.problem), std::string::npos) << tmux.Capture();
    EXPECT_EQ(tmux.Capture().find("MAIN MENU"), std::string::npos);
    ExpectTerminalRestored(tmux, dir.string());
  }
}

}  // namespace
}  // namespace tessavar::testing::e2e
