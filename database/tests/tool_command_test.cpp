// tessavar-db on the command line: exit status, messages, and that a failed
// build leaves the output folder as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "database/tests/tool_run.h"

namespace tessavar::database {
namespace {

namespace fs = std::filesystem;
using testing::Entries;
using testing::FileText;
using testing::TempFolder;
using testing::Tool;
using testing::ToolRun;

// The project's own sources, used both as input and as the text a dump must give back.
const fs::path kData = fs::path(TESSAVAR_SOURCE_DIR) / "data";
// The five files a build writes. The list has to be complete, as a built folder's entries are
// compared with it as a set.
const char* const kOutputs[] = {"VELDRIN.Q", "VELDRIN.ARR", "VELDRIN.DAT", "COPY", "GHV.BIN"};

TEST(ToolCommand, Help) {
  TempFolder scratch("tool");
  ToolRun r = Tool(scratch, {"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("tessavar-db build SRC_DIR OUT_DIR"), std::string::npos);
  EXPECT_NE(r.out.find("tessavar-db dump DB_DIR"), std::string::npos);
  // A word that is no command gives status 2 and the usage text on standard error; a build or dump
  // that fails gives 1.
  ToolRun wrong = Tool(scratch, {"compile", "data"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("Usage:"), std::string::npos);
}

// Goes from sources to database, back to sources and to a database again. Comparing the sources as
// well as the database files shows that neither direction changes a byte.
TEST(ToolCommand, BuildDumpBuildGivesTheSameFiles) {
  TempFolder scratch("tool");
  // None of these folders exists yet: build and dump have to make their own output folders.
  const fs::path first = scratch.dir / "first", sources = scratch.dir / "sources",
                 second = scratch.dir / "second";
  ToolRun build = Tool(scratch, {"build", kData.string(), first.string()});
  ASSERT_EQ(build.status, 0) << build.err;
  EXPECT_EQ(build.err, "");
  EXPECT_EQ(Entries(first), (std::set<std::string>(std::begin(kOutputs), std::end(kOutputs))));
  EXPECT_EQ(fs::file_size(first / "VELDRIN.Q"), 39u);
  EXPECT_EQ(fs::file_size(first / "GHV.BIN"), 3360u);
  // Only the remainder is checked, so the test does not depend on how many 198-byte blocks the
  // file has.
  EXPECT_EQ(fs::file_size(first / "VELDRIN.DAT") % 198, 0u);

  ToolRun dump = Tool(scratch, {"dump", first.string(), sources.string()});
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(dump.err, "");
  EXPECT_EQ(Entries(sources), (std::set<std::string>{"catalogue.tsv", "notice.txt", "logo.txt"}));
  for (const char* name : {"catalogue.tsv", "notice.txt", "logo.txt"})
    EXPECT_EQ(FileText(sources / name), FileText(kData / name)) << name;

  ToolRun again = Tool(scratch, {"build", sources.string(), second.string()});
  ASSERT_EQ(again.status, 0) << again.err;
  for (const char* name : kOutputs)
    EXPECT_EQ(FileText(second / name), FileText(first / name)) << name;

  // Without an output folder, dump writes the catalogue alone to standard output.
  ToolRun toStdout = Tool(scratch, {"dump", first.string()});
  EXPECT_EQ(toStdout.status, 0);
  EXPECT_EQ(toStdout.out, FileText(kData / "catalogue.tsv"));
}

TEST(ToolCommand, ABadCatalogueWritesNothing) {
  TempFolder scratch("tool");
  const fs::path source = scratch.dir / "source", output = scratch.dir / "output";
  fs::create_directories(source);
  for (const char* name : {"catalogue.tsv", "notice.txt", "logo.txt"})
    fs::copy_file(kData / name, source / name);
  // Row 3 gets a VIO of six characters.
  std::string catalogue = FileText(source / "catalogue.tsv");
  // The inner find gives the end of row 1, the header, and the outer one the end of row 2; one
  // further on, row 3 starts.
  size_t row3 = catalogue.find('\n', catalogue.find('\n') + 1) + 1;
  size_t cell = row3;
  // Passes fourteen tabs to get from column 1 to column 15.
  for (int c = 1; c < 15; ++c) cell = catalogue.find('\t', cell) + 1;
  // The tabs around the cell stay in place, so the row keeps its number of columns and only the
  // value's length is wrong.
  catalogue.replace(cell, catalogue.find('\t', cell) - cell, "123456");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // tool reads it.
  std::ofstream(source / "catalogue.tsv", std::ios::binary) << catalogue;
  // What the folder held before must survive the failed build.
  fs::create_directories(output);
  std::ofstream(output / "VELDRIN.DAT", std::ios::binary) << "old records";
  ToolRun r = Tool(scratch, {"build", source.string(), output.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find((source / "catalogue.tsv").string() +
                       ": row 3, column 15 (VioMax25): value \"123456\" has 6 characters"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("nothing written"), std::string::npos);
  // The whole set is compared, so a temporary file left behind would show as well.
  EXPECT_EQ(Entries(output), std::set<std::string>{"VELDRIN.DAT"});
  EXPECT_EQ(FileText(output / "VELDRIN.DAT"), "old records");

  fs::remove(source / "logo.txt");
  ToolRun missing = Tool(scratch, {"build", source.string(), (scratch.dir / "none").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find((source / "logo.txt").string() + ": cannot be read"),
            std::string::npos);
  // A build that fails over its sources must not even make the output folder.
  EXPECT_FALSE(fs::exists(scratch.dir / "none"));
}

// On a file system that tells case apart, "copy" would stay beside the new "COPY" unless the build
// removed it. README is no spelling of an output file and has to stay.
TEST(ToolCommand, ABuildReplacesOtherSpellingsOfItsFiles) {
  TempFolder scratch("tool");
  const fs::path output = scratch.dir / "output";
  fs::create_directories(output);
  std::ofstream(output / "copy") << "an old notice";
  std::ofstream(output / "README") << "kept";
  ToolRun r = Tool(scratch, {"build", kData.string(), output.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  auto entries = Entries(output);
  EXPECT_FALSE(entries.count("copy"));
  EXPECT_TRUE(entries.count("COPY"));
  EXPECT_TRUE(entries.count("README"));
  // The five outputs and README.
  EXPECT_EQ(entries.size(), 6u);
}

TEST(ToolCommand, AnOutputThatIsNoFolder) {
  TempFolder scratch("tool");
  std::ofstream(scratch.dir / "plain") << "a file";
  ToolRun r = Tool(scratch, {"build", kData.string(), (scratch.dir / "plain").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot make the folder"), std::string::npos) << r.err;
  EXPECT_EQ(FileText(scratch.dir / "plain"), "a file");
}

TEST(ToolCommand, DumpOfAFolderWithoutTheFiles) {
  TempFolder scratch("tool");
  const fs::path db = scratch.dir / "db";
  fs::create_directories(db);
  std::ofstream(db / "VELDRIN.Q") << std::string(39, '\0');
  ToolRun r = Tool(scratch, {"dump", db.string()});
  EXPECT_EQ(r.status, 1);
  // Both missing files are named in one run: the dump does not stop at the first.
  EXPECT_NE(r.err.find((db / "VELDRIN.ARR").string() + ": cannot be read"), std::string::npos);
  EXPECT_NE(r.err.find((db / "GHV.BIN").string() + ": cannot be read"), std::string::npos);
  EXPECT_EQ(r.out, "");
}

// The database keeps the order of the catalogue it is built from: a user's
// own order stays theirs (the demo catalogue is written in name order).
TEST(ToolCommand, BuildKeepsTheOrderOfTheCatalogue) {
  TempFolder scratch("tool");
  const fs::path sources = scratch.dir / "sources", db = scratch.dir / "db";
  fs::create_directories(sources);
  std::string demo = FileText(kData / "catalogue.tsv");
  size_t header = demo.find('\n') + 1;
  std::vector<std::string> rows;
  for (size_t at = header; at < demo.size();) {
    // Each row keeps its newline, so the rows can be joined in another order as they are. This
    // counts on the catalogue's last row ending in one too.
    size_t end = demo.find('\n', at) + 1;
    rows.push_back(demo.substr(at, end - at));
    at = end;
  }
  // A single row would read the same in reverse and prove nothing about the order.
  ASSERT_GT(rows.size(), 2u);
  std::string reversed = demo.substr(0, header);
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) reversed += *row;
  std::ofstream(sources / "catalogue.tsv", std::ios::binary) << reversed;
  for (const char* name : {"notice.txt", "logo.txt"})
    std::ofstream(sources / name, std::ios::binary) << FileText(kData / name);

  ToolRun build = Tool(scratch, {"build", sources.string(), db.string()});
  ASSERT_EQ(build.status, 0) << build.err;
  ToolRun dump = Tool(scratch, {"dump", db.string()});
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(dump.out, reversed);
}

}  // namespace
}  // namespace tessavar::database
