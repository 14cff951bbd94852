// tessavar-db build --catalogue and dump on the catalogue database: the
// demo sources to one SQLite file and back, the same file again from the
// dump, and the files a build will not replace or a dump will not read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testing/tool_test.h"

namespace tessavar::tools {
namespace {

namespace fs = std::filesystem;
using CatalogueCommand = testing::ToolTest;

// A round trip: the demo sources are built into a file, dumped to a folder and built again, and
// both built files must match byte for byte. That holds only if the dump keeps what the build
// stores and the build adds nothing that changes from run to run, such as a time.
TEST_F(CatalogueCommand, BuildDumpBuildGivesTheSameFile) {
  const fs::path first = scratch.dir / "demo.tvc", sources = scratch.dir / "sources",
                 second = scratch.dir / "again.tvc";
  ToolRun build = Run({"build", "--catalogue", kDemoSources.string(), first.string()});
  ASSERT_EQ(build.status, 0) << build.err;
  EXPECT_EQ(build.err, "");
  // The length is given because the 16-byte SQLite signature ends in a NUL, at which a plain
  // literal would stop.
  EXPECT_EQ(FileText(first).substr(0, 16), std::string("SQLite format 3\0", 16));
  // Nothing is left beside it.
  EXPECT_EQ(Entries(scratch.dir), (std::set<std::string>{"demo.tvc"}));

  ToolRun dump = Run({"dump", first.string(), sources.string()});
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(FileText(sources / "notice.txt"), FileText(kDemoSources / "notice.txt"));
  EXPECT_EQ(FileText(sources / "logo.txt"), FileText(kDemoSources / "logo.txt"));
  const std::string tsv = FileText(sources / "catalogue.tsv");
  EXPECT_TRUE(tsv.starts_with("PartNumber\tMaker\tPackage\t")) << tsv.substr(0, 80);
  // Adjacent tabs are empty cells, which the dump has to keep so that later values stay in their
  // columns.
  EXPECT_NE(tsv.find("\nHVN1111CD\t\t\t1\tBIPOLAR\tYES\tDUAL\tYES\t\tYES\t"), std::string::npos);

  ToolRun again = Run({"build", "--catalogue", sources.string(), second.string()});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(FileText(second), FileText(first));
  // A second build replaces the file it wrote.
  ToolRun over = Run({"build", "--catalogue", kDemoSources.string(), second.string()});
  EXPECT_EQ(over.status, 0) << over.err;
  // Without a folder, dump writes the table to standard output; it must equal the earlier
  // catalogue.tsv, although the file has since been rebuilt from the demo sources.
  ToolRun toStdout = Run({"dump", second.string()});
  EXPECT_EQ(toStdout.status, 0);
  EXPECT_EQ(toStdout.out, tsv);
}

TEST_F(CatalogueCommand, WhatIsNoCatalogueIsNeitherReplacedNorDumped) {
  const fs::path mine = scratch.dir / "notes.tvc", built = scratch.dir / "built.tvc";
  std::ofstream(mine) << "my own notes\n";
  ToolRun build = Run({"build", "--catalogue", kDemoSources.string(), mine.string()});
  EXPECT_EQ(build.status, 1);
  EXPECT_NE(build.err.find(mine.string() + ": holds something other than what this command writes"),
            std::string::npos)
      << build.err;
  EXPECT_EQ(FileText(mine), "my own notes\n");
  EXPECT_EQ(Entries(scratch.dir), (std::set<std::string>{"notes.tvc"}));

  // Built only now, since the listing above expects notes.tvc alone.
  ASSERT_EQ(Run({"build", "--catalogue", kDemoSources.string(), built.string()}).status, 0);
  const std::string whole = FileText(built);
  // Cut to 4096 bytes, the file keeps its SQLite header, which still tells the full size, so dump
  // can name both numbers.
  std::ofstream(built, std::ios::binary | std::ios::trunc) << whole.substr(0, 4096);
  ToolRun dump = Run({"dump", built.string()});
  EXPECT_EQ(dump.status, 1);
  EXPECT_EQ(dump.out, "");
  EXPECT_EQ(dump.err, "tessavar-db: " + built.string() +
                          ": is damaged: 4096 bytes, its header says " +
                          std::to_string(whole.size()) + "\n");

  // A bad cell is told at its place and nothing is written.
  const fs::path source = CopyOfDemoSources();
  std::ofstream(source / "catalogue.tsv") << "PartNumber\tVioMax25\nA-1\tabc\n";
  const fs::path out = scratch.dir / "out.tvc";
  ToolRun bad = Run({"build", "--catalogue", source.string(), out.string()});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("catalogue.tsv:2:5: error: column VioMax25: \"abc\" is no number"),
            std::string::npos)
      << bad.err;
  EXPECT_FALSE(fs::exists(out));
  // The same source passes with --lenient: the bad cell becomes a warning and the status is 0.
  ToolRun lenient = Run({"build", "--catalogue", "--lenient", source.string(), out.string()});
  EXPECT_EQ(lenient.status, 0) << lenient.err;
  EXPECT_NE(lenient.err.find("warning: column VioMax25"), std::string::npos) << lenient.err;
}

}  // namespace
}  // namespace tessavar::tools
