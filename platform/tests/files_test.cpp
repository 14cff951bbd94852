/*
 * Checks name lookup and capped reading of a FileSystem against a real temporary folder, made
 * before each test and deleted after it. A test writes its files first, then opens a FileSystem on
 * the folder and asks for them by name.
 */
#include "platform/files.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace tessavar::platform {
namespace {

struct FilesTest : ::testing::Test {
  std::filesystem::path dir = tessavar::testing::MakeTempFolder("files");
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before a
    // FileSystem reads them.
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

}  // namespace
}  // namespace tessavar::platform
