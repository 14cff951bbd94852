// tessavar-db on the command line: exit status, messages, and that a failed
// build leaves the output folder as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "database/tests/temp_folder.h"

namespace tessavar::database {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

const fs::path kData = fs::path(TESSAVAR_SOURCE_DIR) / "data";
const char* const kOutputs[] = {"VELDRIN.Q", "VELDRIN.ARR", "VELDRIN.DAT", "COPY", "GHV.BIN"};

struct ToolRun {
  int status = -1;
  std::string out, err;
};

// Runs the tool with these arguments (each quoted) and keeps what it wrote.
ToolRun Tool(const TempFolder& scratch, const std::vector<std::string>& args) {
  std::string command = std::string("'") + TESSAVAR_DB_TOOL + "'";
  for (const auto& a : args) command += " '" + a + "'";
  const fs::path out = scratch.dir / "stdout.txt", err = scratch.dir / "stderr.txt";
  command += " >'" + out.string() + "' 2>'" + err.string() + "'";
  int raw = std::system(command.c_str());
  ToolRun r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = scratch.Read("stdout.txt");
  r.err = scratch.Read("stderr.txt");
  return r;
}

std::set<std::string> Entries(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ToolCommand, Help) {
  TempFolder scratch("tool");
  ToolRun r = Tool(scratch, {"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("tessavar-db build [--lenient] SRC_DIR OUT_DIR"), std::string::npos);
  EXPECT_NE(r.out.find("tessavar-db dump DB_DIR"), std::string::npos);
  ToolRun wrong = Tool(scratch, {"compile", "data"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.err.find("tessavar-db: unknown command \"compile\"\nUsage:"), 0u) << wrong.err;
}

TEST(ToolCommand, BuildDumpBuildGivesTheSameFiles) {
  TempFolder scratch("tool");
  const fs::path first = scratch.dir / "first", sources = scratch.dir / "sources",
                 second = scratch.dir / "second";
  ToolRun build = Tool(scratch, {"build", kData.string(), first.string()});
  ASSERT_EQ(build.status, 0) << build.err;
  EXPECT_EQ(build.err, "");
  EXPECT_EQ(Entries(first), (std::set<std::string>(std::begin(kOutputs), std::end(kOutputs))));
  EXPECT_EQ(fs::file_size(first / "VELDRIN.Q"), 39u);
  EXPECT_EQ(fs::file_size(first / "GHV.BIN"), 3360u);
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
  size_t row3 = catalogue.find('\n', catalogue.find('\n') + 1) + 1;
  size_t cell = row3;
  for (int c = 1; c < 15; ++c) cell = catalogue.find('\t', cell) + 1;
  catalogue.replace(cell, catalogue.find('\t', cell) - cell, "123456");
  std::ofstream(source / "catalogue.tsv", std::ios::binary) << catalogue;
  // What the folder held before must survive the failed build.
  fs::create_directories(output);
  std::ofstream(output / "VELDRIN.DAT", std::ios::binary) << "old records";
  ToolRun r = Tool(scratch, {"build", source.string(), output.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.find((source / "catalogue.tsv").string() + ":3:"), 0u) << r.err;
  EXPECT_NE(r.err.find(": error: column 15 (VioMax25): value \"123456\" has 6 characters"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("nothing written"), std::string::npos);
  EXPECT_EQ(Entries(output), std::set<std::string>{"VELDRIN.DAT"});
  EXPECT_EQ(FileText(output / "VELDRIN.DAT"), "old records");

  fs::remove(source / "logo.txt");
  ToolRun missing = Tool(scratch, {"build", source.string(), (scratch.dir / "none").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find((source / "logo.txt").string() +
                             ": error: cannot be read: No such file or directory"),
            std::string::npos)
      << missing.err;
  EXPECT_FALSE(fs::exists(scratch.dir / "none"));
}

// Other spellings of the database's own names are the old database and are
// replaced; anything else in the folder stops the build, and stays.
TEST(ToolCommand, ABuildReplacesOtherSpellingsOfItsFilesAndNothingElse) {
  TempFolder scratch("tool");
  const fs::path output = scratch.dir / "output";
  fs::create_directories(output);
  std::ofstream(output / "copy") << "an old notice";
  std::ofstream(output / "veldrin.q") << "old counts";
  std::ofstream(output / "README") << "kept";
  ToolRun refused = Tool(scratch, {"build", kData.string(), output.string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "tessavar-db: " + output.string() +
                             ": holds \"README\" besides the files written here; move it away "
                             "or name another folder (nothing of it is moved or deleted); "
                             "nothing written\n");
  EXPECT_EQ(Entries(output), (std::set<std::string>{"README", "copy", "veldrin.q"}));
  EXPECT_EQ(FileText(output / "README"), "kept");

  fs::remove(output / "README");
  ToolRun r = Tool(scratch, {"build", kData.string(), output.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Entries(output), (std::set<std::string>(std::begin(kOutputs), std::end(kOutputs))));
}

TEST(ToolCommand, AnOutputThatIsNoFolder) {
  TempFolder scratch("tool");
  std::ofstream(scratch.dir / "plain") << "a file";
  ToolRun r = Tool(scratch, {"build", kData.string(), (scratch.dir / "plain").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("plain: is not a folder"), std::string::npos) << r.err;
  EXPECT_EQ(FileText(scratch.dir / "plain"), "a file");
}

TEST(ToolCommand, DumpOfAFolderWithoutTheFiles) {
  TempFolder scratch("tool");
  const fs::path db = scratch.dir / "db";
  fs::create_directories(db);
  std::ofstream(db / "VELDRIN.Q") << std::string(39, '\0');
  ToolRun r = Tool(scratch, {"dump", db.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find((db / "VELDRIN.ARR").string() + ": error: missing"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find((db / "GHV.BIN").string() + ": error: missing"), std::string::npos);
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace tessavar::database
