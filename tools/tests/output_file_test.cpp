// Writing one file in one step: the name holds the old bytes or the new
// ones, never a mix; nothing is left beside it; what may not be replaced (a
// folder, a link, a file the caller does not recognise) is left alone.
#include "tools/tessavar_db/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "testing/tool_test.h"

namespace tessavar::tools {
namespace {

namespace fs = std::filesystem;
using OutputFile = testing::ToolTest;

bool Anything(const fs::path&) {
  return true;
}
bool Nothing(const fs::path&) {
  return false;
}

TEST_F(OutputFile, ANewFileAndAReplacedOneKeepNothingBeside) {
  const fs::path path = scratch.dir / "sub" / "cat.tvc";
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, "first", Anything, error)) << error;
  EXPECT_EQ(FileText(path), "first");
  fs::permissions(path, fs::perms(0640));
  ASSERT_TRUE(WriteFileAtomically(path, std::string(100000, 'x'), Anything, error)) << error;
  EXPECT_EQ(FileText(path), std::string(100000, 'x'));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0640));
  EXPECT_EQ(Entries(path.parent_path()), (std::set<std::string>{"cat.tvc"}));
}

TEST_F(OutputFile, WhatMayNotBeReplacedIsLeftAlone) {
  const fs::path mine = scratch.dir / "mine", folder = scratch.dir / "folder",
                 link = scratch.dir / "link";
  std::ofstream(mine) << "mine";
  fs::create_directory(folder);
  fs::create_symlink(mine, link);
  struct Case {
    fs::path path;
    Replaceable replaceable;
    std::string error;
  };
  const Case cases[] = {
      {mine, Nothing, mine.string() + ": holds something other than what this command writes"},
      {folder, Anything, folder.string() + ": is a folder"},
      {link, Anything, link.string() + ": is a link; name the file itself"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(c.path, "new", c.replaceable, error));
    EXPECT_TRUE(error.starts_with(c.error)) << error;
  }
  EXPECT_EQ(FileText(mine), "mine");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Entries(scratch.dir), (std::set<std::string>{"mine", "folder", "link"}));
}

}  // namespace
}  // namespace tessavar::tools
