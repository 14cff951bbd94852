/*
 * Checks FileSystem against real files: name matching, the cap on reads and exact contents. Each
 * test gets a folder that is removed afterwards, and writes its file before building a FileSystem
 * on it.
 */
#include "platform/pc/files.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace tessavar::platform {
namespace {

struct FilesTest : ::testing::Test {
  std::filesystem::path dir = tessavar::testing::MakeTempFolder("files");
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& name, const std::string& text) {
    // The unnamed stream closes at the end of the statement, so the text is in the file before a
    // test reads it.
    std::ofstream(dir / name, std::ios::binary) << text;
  }
};

TEST_F(FilesTest, NamesMatchWhateverTheLetterCase) {
  Write("copy", "notice");
  FileSystem files(dir);
  ASSERT_TRUE(files.Find("COPY"));
  auto bytes = files.Read("Copy", 100);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "notice");
  EXPECT_FALSE(files.CanOpen("GHV.BIN"));
  EXPECT_FALSE(files.Size("GHV.BIN"));
  std::vector<uint8_t> into(4);
  EXPECT_FALSE(files.ReadInto("GHV.BIN", into));
}

TEST_F(FilesTest, ReadsStopAtTheCapAndNamesStayInTheFolder) {
  Write("BIG", std::string(1000, 'x'));
  FileSystem files(dir);
  EXPECT_EQ(files.Read("BIG", 10)->size(), 10u);
  EXPECT_FALSE(files.Find("../BIG"));
  EXPECT_FALSE(files.Find(".."));
  std::filesystem::create_directory(dir / "SUB");
  EXPECT_FALSE(files.CanOpen("SUB"));  // a folder is not a file
}

// Whole files of every size around the cap come back byte for byte.
TEST_F(FilesTest, ReadsWholeFilesByteForByte) {
  std::string big;
  // The pattern repeats every 251 bytes, which does not divide 65536, so a block of that size put
  // in the wrong place would not match.
  for (int i = 0; i < 200000; ++i) big += static_cast<char>(i * 7 % 251);
  for (size_t size : {size_t{0}, size_t{1}, size_t{65536}, size_t{65537}, big.size()}) {
    Write("DATA", big.substr(0, size));
    FileSystem files(dir);
    for (size_t cap : {size, size + 1, size_t{1} << 24}) {
      auto bytes = files.Read("DATA", cap);
      ASSERT_TRUE(bytes);
      EXPECT_EQ(std::string(bytes->begin(), bytes->end()), big.substr(0, size))
          << size << " " << cap;
    }
    // An empty file is left out because size - 1 would wrap round to the largest size_t.
    if (size > 0) {
      EXPECT_EQ(files.Read("DATA", size - 1)->size(), size - 1);
    }
    EXPECT_EQ(files.Size("data"), size);
    // For sizes 0 and 1 the buffer is one byte and holds the whole file; for 65536 it is 32769
    // bytes and the read must stop at its end.
    std::vector<uint8_t> into(size / 2 + 1, 0);
    EXPECT_EQ(files.ReadInto("data", into), std::min(size, into.size()));
    EXPECT_EQ(std::string(into.begin(), into.begin() + std::min(size, into.size())),
              big.substr(0, std::min(size, into.size())));
  }
}

}  // namespace
}  // namespace tessavar::platform
