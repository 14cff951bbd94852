// tessavar-db build --catalogue and dump on the catalogue database: the
// demo sources to one SQLite file and back, the same file again from the
// dump, and the files a build will not replace or a dump will not read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "database/tests/tool_run.h"

namespace tessavar::tools {
namespace {

namespace fs = std::filesystem;
using database::testing::Entries;
using database::testing::FileText;
using database::testing::TempFolder;
using database::testing::Tool;
using database::testing::ToolRun;

const fs::path kData = fs::path(TESSAVAR_SOURCE_DIR) / "data";

TEST(CatalogueCommand, BuildDumpBuildGivesTheSameFile) {
  TempFolder scratch("catalogue");
  const fs::path first = scratch.dir / "demo.tvc", sources = scratch.dir / "sources",
                 second = scratch.dir / "again.tvc";
  ToolRun build = Tool(scratch, {"build", "--catalogue", kData.string(), first.string()});
  ASSERT_EQ(build.status, 0) << build.err;
  EXPECT_EQ(build.err, "");
  EXPECT_EQ(FileText(first).substr(0, 16), std::string("SQLite format 3\0", 16));
  // Nothing is left beside it.
  EXPECT_EQ(Entries(scratch.dir), (std::set<std::string>{"demo.tvc"}));

  ToolRun dump = Tool(scratch, {"dump", first.string(), sources.string()});
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(FileText(sources / "notice.txt"), FileText(kData / "notice.txt"));
  EXPECT_EQ(FileText(sources / "logo.txt"), FileText(kData / "logo.txt"));
  const std::string tsv = FileText(sources / "catalogue.tsv");
  EXPECT_TRUE(tsv.starts_with("PartNumber\tMaker\tPackage\t")) << tsv.substr(0, 80);
  EXPECT_NE(tsv.find("\nHVN1111CD\t\t\t1\tBIPOLAR\tYES\tDUAL\tYES\t\tYES\t"), std::string::npos);

  ToolRun again = Tool(scratch, {"build", "--catalogue", sources.string(), second.string()});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(FileText(second), FileText(first));
  // A second build replaces the file it wrote.
  ToolRun over = Tool(scratch, {"build", "--catalogue", kData.string(), second.string()});
  EXPECT_EQ(over.status, 0) << over.err;
  ToolRun toStdout = Tool(scratch, {"dump", second.string()});
  EXPECT_EQ(toStdout.status, 0);
  EXPECT_EQ(toStdout.out, tsv);
}

TEST(CatalogueCommand, WhatIsNoCatalogueIsNeitherReplacedNorDumped) {
  TempFolder scratch("catalogue");
  const fs::path mine = scratch.dir / "notes.tvc", built = scratch.dir / "built.tvc";
  std::ofstream(mine) << "my own notes\n";
  ToolRun build = Tool(scratch, {"build", "--catalogue", kData.string(), mine.string()});
  EXPECT_EQ(build.status, 1);
  EXPECT_NE(build.err.find(mine.string() + ": holds something other than what this command writes"),
            std::string::npos)
      << build.err;
  EXPECT_EQ(FileText(mine), "my own notes\n");
  EXPECT_EQ(Entries(scratch.dir), (std::set<std::string>{"notes.tvc"}));

  ASSERT_EQ(Tool(scratch, {"build", "--catalogue", kData.string(), built.string()}).status, 0);
  const std::string whole = FileText(built);
  std::ofstream(built, std::ios::binary | std::ios::trunc) << whole.substr(0, 4096);
  ToolRun dump = Tool(scratch, {"dump", built.string()});
  EXPECT_EQ(dump.status, 1);
  EXPECT_EQ(dump.out, "");
  EXPECT_EQ(dump.err, "tessavar-db: " + built.string() +
                          ": is damaged: 4096 bytes, its header says " +
                          std::to_string(whole.size()) + "\n");

  // A bad cell is told at its place and nothing is written.
  const fs::path source = scratch.dir / "source";
  fs::create_directories(source);
  for (const char* name : {"notice.txt", "logo.txt"}) fs::copy_file(kData / name, source / name);
  std::ofstream(source / "catalogue.tsv") << "PartNumber\tVioMax25\nA-1\tabc\n";
  const fs::path out = scratch.dir / "out.tvc";
  ToolRun bad = Tool(scratch, {"build", "--catalogue", source.string(), out.string()});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("catalogue.tsv:2:5: error: column VioMax25: \"abc\" is no number"),
            std::string::npos)
      << bad.err;
  EXPECT_FALSE(fs::exists(out));
  ToolRun lenient =
      Tool(scratch, {"build", "--catalogue", "--lenient", source.string(), out.string()});
  EXPECT_EQ(lenient.status, 0) << lenient.err;
  EXPECT_NE(lenient.err.find("warning: column VioMax25"), std::string::npos) << lenient.err;
}

}  // namespace
}  // namespace tessavar::tools
