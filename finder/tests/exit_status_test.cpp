// Exit statuses and messages: 0 when a device passes (or every name is
// found), 1 when none does, 2 on wrong usage or a database that cannot be
// read; messages on standard error as "tessavar: ...". And the program
// itself: a command word runs the finder, never the full screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "catalogue_file/catalogue_schema.h"
#include "catalogue_file/catalogue_sqlite.h"
#include "finder/finder.h"
#include "finder/tests/finder_run.h"
#include "finder/tests/fixture_database.h"
#include "testing/program_pipe.h"
#include "testing/temp_folder.h"

namespace tessavar::finder {
namespace {

namespace fs = std::filesystem;
using testing::DemoFolder;
using testing::RunOn;

// One run of the finder with its expected end. An empty err is a check too: it demands silence on
// standard error, not merely that the text is of no interest.
struct StatusCase {
  std::vector<std::string> args;  // --db of the demo is put after the command word
  int status;
  std::string_view err;  // a part of standard error; empty: nothing there
};

class Statuses : public ::testing::TestWithParam<StatusCase> {};

// Checks the status, then the form of the message: the program's name in front, the expected part
// somewhere within, a line end at the end.
TEST_P(Statuses, AreAsDocumented) {
  const StatusCase& c = GetParam();
  testing::FinderResult r = RunOn(DemoFolder(), c.args);
  EXPECT_EQ(r.status, c.status) << r.err;
  if (c.err.empty()) {
    EXPECT_EQ(r.err, "") << r.err;
  } else {
    EXPECT_TRUE(r.err.starts_with("tessavar: ")) << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_TRUE(r.err.ends_with("\n")) << r.err;
  }
  // Wrong usage must be noticed before anything is listed, so that a reader of the output never
  // takes a part for the whole.
  if (c.status == 2) {
    EXPECT_EQ(r.out, "");
  }
}

// "vio<=3" with "vio>=4" can match no device, yet each is a good criterion, so the status is 1.
// The range "gbw=2..1" contradicts itself within one criterion and is wrong usage, status 2. Near
// misses do not count as a find: "--near 1" leaves the status at 1. A find without a match says
// nothing on standard error, while show names the device it does not know. --columns and --near
// belong to find, so show and compare refuse them as unknown.
INSTANTIATE_TEST_SUITE_P(
    Table, Statuses,
    ::testing::Values(
        StatusCase{{"find"}, 0, ""}, StatusCase{{"find", "vio<=500", "supply=dual"}, 0, ""},
        StatusCase{{"find", "vio<=0.0001"}, 1, ""},
        StatusCase{{"find", "vio<=0.0001", "--near", "1"}, 1, ""},
        StatusCase{{"find", "vio<=3", "vio>=4"}, 1, ""},
        StatusCase{{"find", "foo<=3"}, 2, "unknown criterion 'foo'"},
        StatusCase{{"find", "vio<=3", "gbw=2..1"}, 2, "'gbw=2..1'"},
        StatusCase{{"find", "--choice", "vio=9"}, 2, "no such choice"},
        StatusCase{{"find", "--selection", "1,2"}, 2, "16 slot numbers"},
        StatusCase{{"find", "--format", "xml"}, 2, "table, csv or json"},
        StatusCase{{"find", "--columns", "name,nosuch"}, 2, "unknown column 'nosuch'"},
        StatusCase{{"find", "--sort", "nosuch"}, 2, "unknown column 'nosuch'"},
        StatusCase{{"find", "--limit", "-1"}, 2, "--limit"},
        StatusCase{{"find", "--near", "17"}, 2, "--near"},
        StatusCase{{"find", "--near"}, 2, "needs a value"},
        StatusCase{{"find", "--bogus"}, 2, "unknown option '--bogus'"},
        StatusCase{{"find", "--help=x"}, 2, "takes no value"},
        StatusCase{{"find", "--help"}, 0, ""}, StatusCase{{"show", "--help"}, 0, ""},
        StatusCase{{"compare", "-h"}, 0, ""}, StatusCase{{"show"}, 2, "needs at least one"},
        StatusCase{{"compare"}, 2, "needs at least one"},
        StatusCase{{"show", "NOSUCH"}, 1, "no device named 'NOSUCH'"},
        StatusCase{{"show", "HVN1111CD", "--columns", "name"}, 2, "unknown option"},
        StatusCase{{"compare", "HVN1111CD", "--near", "1"}, 2, "unknown option"},
        StatusCase{{"show", "HVN1111CD"}, 0, ""},
        StatusCase{{"compare", "HVN1111CD", "HVN1111CP", "--format", "csv"}, 0, ""}));

TEST(Statuses, HelpListsEveryShortNameWithItsUnit) {
  // No --db is given: help must come without a database.
  testing::FinderResult r = testing::Run({"find", "--help"});
  EXPECT_EQ(r.status, 0);
  // Each piece is looked for on its own, so the order of the lines is free. The unit piece ends
  // with a line end, which holds the unit to the end of its line.
  for (std::string_view line :
       {"  vio       input offset voltage", "(\xC2\xB5V)\n", "  gbw ", "  vn10khz ", "  amps ",
        "  tech ", "VioMaxTemp (", "--near N", "--selection"}) {
    EXPECT_NE(r.out.find(line), std::string::npos) << line;
  }
}

TEST(Statuses, ADatabaseThatCannotBeReadIsStatusTwo) {
  testing::FinderResult missing = RunOn("/nonexistent/tessavar", {"find"});
  EXPECT_EQ(missing.status, 2);
  // The whole message is compared, so nothing may follow from an attempt to go on without the
  // folder.
  EXPECT_EQ(missing.err, "tessavar: no database folder '/nonexistent/tessavar'\n");
  ::tessavar::testing::DeviceFixture f = testing::Devices({{"A", "DUAL", "1", "1"}});
  // The folder is written whole and then loses one file, so the missing file is the only reason
  // for the error.
  testing::DatabaseFolder folder(f.db);
  fs::remove(folder.path() / "VELDRIN.ARR");
  testing::FinderResult partial = RunOn(folder.path(), {"show", "A"});
  EXPECT_EQ(partial.status, 2);
  EXPECT_NE(partial.err.find("cannot read VELDRIN.ARR"), std::string::npos) << partial.err;
  // The names of the files are matched without regard to case, as the
  // program opens them.
  testing::DatabaseFolder lower(f.db);
  // Only this one file is renamed; the other two keep their capitals, so a folder of mixed names
  // must open as well.
  fs::rename(lower.path() / "VELDRIN.DAT", lower.path() / "veldrin.dat");
  EXPECT_EQ(RunOn(lower.path(), {"find"}).status, 0);
}

// Files that disagree: status 2 naming the file, and nothing listed from
// the part that could be read.
TEST(Statuses, ADamagedDatabaseIsStatusTwoNamingTheFile) {
  ::tessavar::testing::DeviceFixture f =
      testing::Devices({{"A", "DUAL", "1", "1"}, {"B", "SINGLE", "2", "3"}});
  // The file to change, the length in bytes it is set to, and the message that must follow.
  struct Damage {
    const char* file;
    size_t size;
    std::string_view err;
  };
  // 300 bytes are one record of 198 and 102 bytes of another. Three bytes of VELDRIN.ARR leave a
  // single line where VELDRIN.Q counts 4, so that damage shows only when the two files are held
  // against each other.
  const Damage cases[] = {
      {"VELDRIN.DAT", 300, "VELDRIN.DAT: 300 bytes, not whole records of 198"},
      {"VELDRIN.ARR", 3, "VELDRIN.ARR: cut short: 1 line, VELDRIN.Q counts 4"},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case gets a fresh folder, or the second would still carry the damage of the first and
    // could report that instead.
    testing::DatabaseFolder folder(f.db);
    fs::resize_file(folder.path() / c.file, c.size);
    // All three commands must refuse the database. The first list is spelled out as a vector to
    // give the braces their type; the others convert to it.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"find"}, {"show", "A"}, {"compare", "A", "B"}}) {
      testing::FinderResult r = RunOn(folder.path(), args);
      EXPECT_EQ(r.status, 2);
      EXPECT_EQ(r.out, "");
      // Equality, not a search: the message names the folder and the file once and adds nothing.
      EXPECT_EQ(r.err, "tessavar: damaged database in '" + folder.path().string() +
                           "': " + std::string(c.err) + "\n");
    }
  }
}

// A catalogue database named by --db: its devices by their full part
// numbers; cut short, status 2 naming the file and nothing listed.
TEST(Statuses, ACatalogueDatabaseOpensOrIsRefusedWhole) {
  // Two devices with a slash or parentheses in their part numbers, which must reach the finder
  // unshortened.
  catalogue_file::Catalogue c;
  for (const char* part : {"OPA277UA/2K5(TOKMAS)", "OP07CDR(LX)"}) {
    // A record has one cell for every column of the schema, even when only the first, the part
    // number, is filled.
    catalogue_file::CatalogueRecord row(catalogue_file::CatalogueColumns().size());
    row[0] = std::string(part);
    c.devices.push_back(row);
  }
  std::string error;
  auto bytes = catalogue_file::CatalogueFileBytes(c, error);
  ASSERT_TRUE(bytes) << error;
  const fs::path dir = ::tessavar::testing::MakeTempFolder("finder-catalogue");
  const fs::path file = dir / "parts.db";
  // The unnamed stream closes at the end of this statement; the finder would otherwise open a file
  // whose last bytes may still be in the buffer.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes->data()),
             static_cast<std::streamsize>(bytes->size()));
  testing::FinderResult shown = RunOn(file, {"show", "OPA277UA/2K5(TOKMAS)"});
  EXPECT_EQ(shown.status, 0) << shown.err;
  // The first line of what show prints is the part number alone.
  EXPECT_EQ(shown.out.substr(0, shown.out.find('\n')), "OPA277UA/2K5(TOKMAS)");
  // The cut is at the end of the file, so its beginning still looks like a catalogue database and
  // the loss must be found by other means.
  fs::resize_file(file, bytes->size() - 100);
  for (std::vector<std::string> args :
       {std::vector<std::string>{"find"}, {"show", "OP07CDR(LX)"}}) {
    testing::FinderResult r = RunOn(file, args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // rfind from position 0 can match only there, so this tests how the message starts and leaves
    // the rest open.
    EXPECT_EQ(r.err.rfind("tessavar: " + file.string() + ": is damaged", 0), 0u) << r.err;
  }
  fs::remove_all(dir);
}

// A database without devices is a good one: the status is 1, as for any search without a match,
// and not 2. The JSON is still written, with a total of 0 and an empty list.
TEST(Statuses, AnEmptyDatabaseFindsNothing) {
  ::tessavar::testing::DeviceFixture f;
  testing::DatabaseFolder folder(f.db);
  testing::FinderResult r = RunOn(folder.path(), {"find", "--format", "json"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("\"total\": 0,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"devices\": [],"), std::string::npos) << r.out;
}

using tessavar::testing::ProgramRun;

// Runs the built program as a process of its own. The arguments are one string with shell quoting,
// so a criterion with < or > needs quotes or it would be taken for a redirection.
ProgramRun RunProgram(const std::string& arguments) {
  return tessavar::testing::RunProgram(TESSAVAR_PROGRAM, arguments);
}

// Repeats a few of the cases above through the real program, to show that the command word gets
// there and the status comes back out.
TEST(Program, ACommandWordRunsTheFinderOnce) {
  std::string db = "--db '" + DemoFolder().string() + "'";
  ProgramRun help = RunProgram("find --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: tessavar find")) << help.out;
  // A pipe is no terminal: CSV.
  ProgramRun found = RunProgram("find " + db + " 'vio<=500' --columns name,vio");
  EXPECT_EQ(found.status, 0);
  EXPECT_TRUE(found.out.starts_with("name,vio (\xC2\xB5V)\r\n")) << found.out;
  // RunOn reports no terminal by default, as the pipe does, so both write CSV. Equal output also
  // shows that the program ran the finder once and added nothing of its own.
  EXPECT_EQ(found.out, RunOn(DemoFolder(), {"find", "vio<=500", "--columns", "name,vio"}).out);
  EXPECT_EQ(RunProgram("find " + db + " 'vio<=0.0001'").status, 1);
  EXPECT_EQ(RunProgram("find " + db + " 'vio<'").status, 2);
  EXPECT_EQ(RunProgram("show " + db + " NOSUCH").status, 1);
}

// With no database anywhere it says where it looked, and nothing of the
// current folder, which it only falls back on.
TEST(Program, NoDatabaseAnywhereSaysWhereItLooked) {
  const std::string dir = ::tessavar::testing::MakeTempFolder("nowhere").string();
  // A shell of its own is needed to change the folder and the environment first. TESSAVAR_DB is
  // unset, and HOME, both XDG variables and the current folder point into one new folder, so no
  // database installed on the machine can be found. The 2>&1 brings the message into r.out.
  ProgramRun r = tessavar::testing::RunProgram(
      "/bin/sh", "-c 'cd \"" + dir + "\" && env -u TESSAVAR_DB HOME=\"" + dir +
                     "\" XDG_DATA_HOME=\"" + dir + "/data\" XDG_DATA_DIRS=\"" + dir + "/dirs\" \"" +
                     TESSAVAR_PROGRAM + "\" find vio:..1 2>&1'");
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.out.starts_with("tessavar: no database found; looked in: " + dir + ", ")) << r.out;
  EXPECT_EQ(r.out.find("cannot read"), std::string::npos) << r.out;
  fs::remove_all(dir);
}

TEST(Program, TheFullScreensOptionsGoBeforeOrAfterTheCommandWord) {
  std::string db = "--db '" + DemoFolder().string() + "'";
  std::string expected = RunProgram("find " + db + " vio:..500 --columns name").out;
  // An empty output here would let the comparisons below pass on nothing.
  ASSERT_FALSE(expected.empty());
  // The screen's options stand before the command word, on both sides of --db and at the very end,
  // and --db takes its folder as the next word or after "=". None of this may change a byte of the
  // output.
  for (const std::string& line :
       {db + " find vio:..500 --columns name", "--mono " + db + " find vio:..500 --columns name",
        db + " --color find vio:..500 --columns name", "find vio:..500 --columns name --mono " + db,
        "--db='" + DemoFolder().string() + "' find vio:..500 --columns name"}) {
    ProgramRun r = RunProgram(line);
    EXPECT_EQ(r.status, 0) << line;
    EXPECT_EQ(r.out, expected) << line;
  }
  // Help and version to a full disk fail.
  for (const char* option : {"--help", "--version", "-h"})
    EXPECT_EQ(RunProgram(std::string(option) + " >/dev/full").status, 1) << option;
  ProgramRun help = RunProgram("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* word : {"find", "show", "compare", "--db DIR", "--mono", "--color"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

// The arguments as the program gets them, and what the finder must be handed.
struct ArgumentsCase {
  std::vector<std::string> args;
  std::optional<std::vector<std::string>> finder;  // nothing: the full screen
};

TEST(Program, ArgumentsGoToTheFinderWhenACommandWordFollowsTheScreensOptions) {
  using Words = std::vector<std::string>;
  // The command word moves to the front and the options that stood before it follow in their
  // order: "--db d find vio:..5" becomes "find --db d vio:..5". The value of --db is skipped, so
  // in "--color --db show show A" the first show is a folder and the second the command. An
  // unknown option, --version or a stray word in front ends the search, and a later "find" no
  // longer counts.
  const ArgumentsCase cases[] = {
      {{}, std::nullopt},
      {{"--mono"}, std::nullopt},
      {{"--db", "find"}, std::nullopt},  // "find" is the folder
      {{"--db", "d", "--bogus", "find"}, std::nullopt},
      {{"--version", "find"}, std::nullopt},
      {{"x", "find"}, std::nullopt},
      {{"find"}, Words{"find"}},
      {{"show", "A", "--db", "d"}, Words{"show", "A", "--db", "d"}},
      {{"--db", "d", "find", "vio:..5"}, Words{"find", "--db", "d", "vio:..5"}},
      {{"--db=d", "--mono", "compare", "A"}, Words{"compare", "--db=d", "--mono", "A"}},
      {{"--color", "--db", "show", "show", "A"}, Words{"show", "--color", "--db", "show", "A"}},
  };
  for (const ArgumentsCase& c : cases)
    EXPECT_EQ(FinderArguments(c.args), c.finder) << ::testing::PrintToString(c.args);
}

}  // namespace
}  // namespace tessavar::finder
