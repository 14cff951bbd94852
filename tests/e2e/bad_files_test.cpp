// The real program on bad files beside it: empty, one byte, far too large,
// one endless line, counts that ask for lines that are not there, binary
// garbage, a folder or a pipe where a file should be. It either starts and
// runs (the MAIN MENU, the data book, F3 to the closing text) or refuses with
// its start-up messages; it never crashes or hangs, and never shows files
// that disagree in part.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "testing/tmux_runtime.h"
#include "testing/tmux_session.h"
#include "tests/e2e/e2e_support.h"

namespace tessavar::testing::e2e {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Garbage(unsigned seed, size_t size) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

struct BadFiles {
  const char* name;
  // Spoils the files of a folder that holds the demo database.
  std::function<void(const fs::path&)> spoil;
  // What the data book's list of all devices shows: a text of its first
  // page, or the message that there is nothing to show.
  const char* dataBook;
  // Empty when the program starts; else the start-up check's line.
  const char* refusal = "";
};

void PrintTo(const BadFiles& b, std::ostream* out) {
  *out << b.name;
}

constexpr const char* kNoData = "NO DATA FOUND PRESS ANY KEY....";

const BadFiles kBadFiles[] = {
    {"AllEmpty",
     [](const fs::path& dir) {
       for (const char* name : RuntimeFolder::kFileNames) Write(dir / name, "");
     },
     kNoData},
    {"OneByteEach",
     [](const fs::path& dir) {
       for (const char* name : RuntimeFolder::kFileNames) Write(dir / name, "\x01");
     },
     "", "DAMAGED VELDRIN.Q: 1 byte, its counts need 38"},
    {"FiveThousandDevices",
     [](const fs::path& dir) {
       std::string dat = ReadText(dir / "VELDRIN.DAT");
       std::string big;
       while (big.size() < 5000 * 198) big += dat;
       big.resize(5000 * 198);
       Write(dir / "VELDRIN.DAT", big);
     },
     "", "DAMAGED VELDRIN.DAT: 5000 records, at most 1000"},
    {"OneEndlessValueLine",
     [](const fs::path& dir) { Write(dir / "VELDRIN.ARR", std::string(20 << 20, '7')); }, "",
     "DAMAGED VELDRIN.ARR: cut short: 1 line, VELDRIN.Q counts "},
    {"CountsBeyondTheLines",
     [](const fs::path& dir) {
       std::string q(39, '\xFF');
       Write(dir / "VELDRIN.Q", q);
     },
     "", "DAMAGED VELDRIN.ARR: cut short: "},
    {"BinaryGarbageInEveryFile",
     [](const fs::path& dir) {
       unsigned seed = 7;
       for (const char* name : RuntimeFolder::kFileNames)
         Write(dir / name, Garbage(seed++, 5000 + 198 * 12));
     },
     "", "DAMAGED VELDRIN.ARR: cut short: "},
    {"HugeSparseFiles",
     [](const fs::path& dir) {
       // A gigabyte each, without the disk space: holes read as zeros.
       for (const char* name : {"VELDRIN.DAT", "VELDRIN.ARR", "COPY", "GHV.BIN"})
         fs::resize_file(dir / name, std::uintmax_t{1} << 30);
     },
     "", "DAMAGED VELDRIN.DAT: 1073741824 bytes, not whole records of 198"},
    {"SpareLinesAndCtrlZAfterTheDictionaries",
     [](const fs::path& dir) {
       Write(dir / "VELDRIN.ARR", ReadText(dir / "VELDRIN.ARR") + "spare\r\nlines\r\n\x1A");
     },
     "DATA BOOK 1/6"},
    {"AFolderNamedCopy",
     [](const fs::path& dir) {
       fs::remove(dir / "COPY");
       fs::create_directory(dir / "COPY");
     },
     "", "ERROR WHILE OPENING COPY ..."},
    {"APipeNamedLikeTheValueFile",
     [](const fs::path& dir) {
       fs::remove(dir / "VELDRIN.ARR");
       ASSERT_EQ(mkfifo((dir / "VELDRIN.ARR").c_str(), 0600), 0);
     },
     "", "ERROR WHILE OPENING VELDRIN.ARR ..."},
};

class BadFilesTest : public ::testing::TestWithParam<BadFiles> {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(folder.ok()) << folder.error();
  }

  RuntimeFolder folder{TESSAVAR_DB_TOOL, std::string(TESSAVAR_SOURCE_DIR) + "/data"};
};

TEST_P(BadFilesTest, TheProgramRunsOrRefusesWithItsMessages) {
  const BadFiles& b = GetParam();
  b.spoil(folder.path());
  if (HasFatalFailure()) return;
  TmuxSession tmux(ProgramOptions(folder.path(), "xterm-256color"));
  ASSERT_TRUE(tmux.started()) << tmux.error();

  if (*b.refusal != '\0') {
    std::optional<int> status = tmux.WaitForExit(kStartWait);
    ASSERT_TRUE(status.has_value()) << tmux.Capture();
    EXPECT_EQ(*status, 1);
    EXPECT_EQ(RowOf(tmux, b.refusal), 1) << tmux.Capture();
    ExpectTerminalRestored(tmux, folder.path());
    return;
  }

  ASSERT_TRUE(tmux.WaitForText("PRESS ANY KEY TO CONTINUE ....", kStartWait)) << tmux.Capture();
  tmux.SendBytes(" ");
  ASSERT_TRUE(tmux.WaitForText("CUSTOMER SELECTION")) << tmux.Capture();
  // DATA BOOK, DISPLAY ALL DEVICES.
  tmux.SendBytes("\x1bOB\x1bOB\r");
  ASSERT_TRUE(tmux.WaitForText("DISPLAY ALL DEVICES")) << tmux.Capture();
  tmux.SendBytes("\r");
  ASSERT_TRUE(tmux.WaitForText(b.dataBook)) << tmux.Capture();
  if (std::string(b.dataBook) != kNoData) {
    // A data sheet of the first device, and the last group of the list.
    tmux.SendBytes("\r");
    ASSERT_TRUE(tmux.WaitForText("DATA SHEET 1/2")) << tmux.Capture();
    tmux.SendBytes("\x1b");
    ASSERT_TRUE(tmux.WaitForText("DATA BOOK 1/6")) << tmux.Capture();
    tmux.SendBytes("\x1bOF");  // End
  } else {
    tmux.SendBytes(" ");  // any key leaves the message
    ASSERT_TRUE(tmux.WaitForScreen([](const std::string& text) {
      return text.find(kNoData) == std::string::npos;
    })) << tmux.Capture();
  }
  tmux.SendBytes("\x1bOR");  // F3
  std::optional<int> status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 0);
  ExpectTerminalRestored(tmux, folder.path());
  EXPECT_EQ(RowOf(tmux, "Thank you for using"), 1) << tmux.Capture();
}

INSTANTIATE_TEST_SUITE_P(BadFiles, BadFilesTest, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFiles>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tessavar::testing::e2e
