// tessavar-db import on the command line: the files it writes, the exit
// statuses and messages, and that every failure leaves SRC_DIR as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "testing/tool_test.h"

namespace tessavar::importer {
namespace {

namespace fs = std::filesystem;
using ImportCommand = testing::ToolTest;

// Built from the source folder given at compile time, so the fixture is found whatever folder the
// test is run from.
const std::string kFixture =
    std::string(TESSAVAR_SOURCE_DIR) + "/importer/tests/fixtures/precision_opamps.csv";

TEST_F(ImportCommand, ImportsAndTheBuildTakesIt) {
  const fs::path src = scratch.dir / "src", db = scratch.dir / "db";
  ToolRun r = Run({"import", kFixture, src.string()});
  // Asserted, since the rest reads the files this run writes and would only add failures that
  // follow from the first.
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Has(r.err, "14 rows read, 14 kept, 13 devices imported")) << r.err;
  // The summary goes to the error stream and leaves standard output empty.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(Entries(src), (std::set<std::string>{"catalogue.tsv", "notice.txt", "logo.txt",
                                                 "import-report.txt"}));
  EXPECT_TRUE(Has(FileText(src / "import-report.txt"), "Devices imported: 13"));
  ToolRun build = Run({"build", src.string(), db.string()});
  ASSERT_EQ(build.status, 0) << build.err;
  // The built file holds 198 bytes for each device: 13 devices make 2574 bytes, with nothing
  // before or after them.
  EXPECT_EQ(fs::file_size(db / "VELDRIN.DAT"), 13u * 198);
  // The import of the same rows again gives the same sources.
  const std::string first = FileText(src / "catalogue.tsv");
  const fs::path again = scratch.dir / "again";
  ASSERT_EQ(Run({"import", kFixture, again.string()}).status, 0);
  // The catalogue has to be the same byte for byte, so nothing that changes from run to run or
  // with the target folder may get into it.
  EXPECT_EQ(FileText(again / "catalogue.tsv"), first);
}

// SRC_DIR may be given with --columns, as in the first run, or left out, as in the later ones.
// When it is given, it is not even created.
TEST_F(ImportCommand, ColumnsPrintsTheMappingAndWritesNothing) {
  const fs::path src = scratch.dir / "src";
  ToolRun r = Run({"import", "--columns", kFixture, src.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Has(r.out,
                  "\"Vos - input offset voltage\" -> VioMax25, bare figures in V; 13 with a "
                  "value, e.g. "
                  "\"1uV\", \"100uV\", \"500uV\""))
      << r.out;
  EXPECT_TRUE(Has(r.out, "\"LCSC Part\" -> -; 14 with a value"));
  EXPECT_TRUE(Has(r.out, "\"Manufacturer Part Number\" -> Name, DataBookPage; 13 with a value"));
  EXPECT_FALSE(fs::exists(src));
  ToolRun mapped = Run({"import", "--columns", "--map", "LCSC Part=VioMax25", kFixture});
  ASSERT_EQ(mapped.status, 0) << mapped.err;
  // The first run showed this column as mapped to nothing. The option overrides that, and the mark
  // tells the user that the mapping came from the command line and not from the header.
  EXPECT_TRUE(Has(mapped.out, "\"LCSC Part\" -> VioMax25 (--map)")) << mapped.out;
  // The unit each column's bare figures are read in: the header's, --map's.
  const fs::path table =
      fs::path(TESSAVAR_SOURCE_DIR) / "importer/tests/fixtures/manufacturer_table.csv";
  // The part after the colon is the unit for bare figures. The header itself says V, so mV in the
  // output shows that --map wins over the header.
  ToolRun units =
      Run({"import", "--columns", "--map", "Supply voltage (V)=VccSingle:mV", table.string()});
  ASSERT_EQ(units.status, 0) << units.err;
  EXPECT_TRUE(Has(units.out, "\"Slew rate (typ) (V/µs)\" -> SlewRatePos25, bare figures in V/µs"))
      << units.out;
  EXPECT_TRUE(Has(units.out, "-> VccSingleMin, VccSingleMax (--map), bare figures in mV"));
}

// Control characters in a CSV header or cell reach no terminal raw: the
// column list, the messages and the report show them escaped.
TEST_F(ImportCommand, ControlCharactersFromTheFileAreShownEscaped) {
  std::string csv = FileText(kFixture);
  // A header and a cell of the export carry a terminal's escape sequences.
  csv.replace(csv.find("LCSC Part"), 9, "LCSC\x1b[31mPart");
  // The literal is split because a hex escape takes in all hex digits that follow it: without the
  // break, the D and e of "Devices" would be read as part of \x07.
  csv.replace(csv.find("Analog Devices"), 14,
              "Analog\x1b]0;t\x07"
              "Devices");
  const fs::path file = scratch.dir / "escapes.csv", src = scratch.dir / "src";
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // tool opens it. Binary mode keeps the bytes as they are.
  std::ofstream(file, std::ios::binary) << csv;
  ToolRun columns = Run({"import", "--columns", file.string()});
  ASSERT_EQ(columns.status, 0) << columns.err;
  ToolRun imported = Run({"import", file.string(), src.string()});
  ASSERT_EQ(imported.status, 0) << imported.err;
  std::string report = FileText(src / "import-report.txt");
  // Covers each way out for text from the file: the column list, the messages of both runs and the
  // report on disk.
  for (const std::string* text : {&columns.out, &columns.err, &imported.err, &report})
    EXPECT_EQ(text->find('\x1b'), std::string::npos) << *text;
  EXPECT_TRUE(Has(columns.out, "\"LCSC\\e[31mPart\" -> -")) << columns.out;
  EXPECT_TRUE(Has(report, "LCSC\\e[31mPart")) << report;
  // Text from the command line is repeated in messages too, so an unknown column name given to
  // --map has to be escaped in the same way as a header.
  ToolRun mapped = Run({"import", "--columns", "--map", "No\x1b[2JSuch=VioMax25", file.string()});
  EXPECT_NE(mapped.status, 0);
  EXPECT_EQ(mapped.err.find('\x1b'), std::string::npos) << mapped.err;
  EXPECT_TRUE(Has(mapped.err, "No\\e[2JSuch")) << mapped.err;
}

TEST_F(ImportCommand, EveryFailureWritesNothing) {
  const fs::path src = scratch.dir / "src";
  fs::create_directories(src);
  // Stands for the result of an earlier import. Its text is compared after each failing run, so a
  // tool that emptied or replaced the file before noticing the fault would be caught.
  std::ofstream(src / "catalogue.tsv") << "an earlier catalogue";
  scratch.Write("noname.csv", "Slew rate,Vos - input offset voltage\n1V/us,5uV\n");
  scratch.Write("broken.csv", "Mfr Part #,Vos\n\"OP07,5uV\n");
  std::string many = "Mfr Part #\n";
  // 1200 different names, so that no two rows can be merged into one device and the count in the
  // message is exact.
  for (int i = 0; i < 1200; ++i) many += "P" + std::to_string(i) + "\n";
  scratch.Write("many.csv", many);
  scratch.Write("header.csv", "Mfr Part #,Vos\r\n");
  const std::string dir = scratch.dir.string();
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // Status 2 is for faults in the command line itself, status 1 for those found while doing the
  // work. An oversized pattern counts among the first, one that does not compile among the second.
  // The nested pattern has only 401 characters, well under the limit of 1000, so it is the depth
  // of 200 against 100 that refuses it.
  const Case cases[] = {
      {{"import", dir + "/missing.csv", src.string()}, 1, "missing.csv: cannot be read"},
      {{"import", dir, src.string()}, 1, "is a folder, not a text file"},
      {{"import", dir + "/broken.csv", src.string()}, 1, "broken.csv: not a CSV table"},
      {{"import", dir + "/noname.csv", src.string()}, 1, "no name column"},
      {{"import", dir + "/many.csv", src.string()}, 1, "1200 devices to import"},
      {{"import", dir + "/header.csv", src.string()},
       1,
       "no device to import: the input has no row"},
      {{"import", "--where", "Manufacturer=^Nobody$", kFixture, src.string()},
       1,
       "no device to import: 0 of 14 rows kept"},
      {{"import", "--map", "Slew rate=Fast", kFixture, src.string()}, 1, "is no catalogue column"},
      {{"import", "--where", "Nope=x", kFixture, src.string()}, 1, "no column \"Nope\""},
      {{"import", "--where", "Manufacturer=[", kFixture, src.string()},
       1,
       "not a regular expression"},
      {{"import"}, 2, "give one or more CSV files and the folder SRC_DIR"},
      {{"import", kFixture}, 2, "give one or more CSV files and the folder SRC_DIR"},
      {{"import", "--fast", kFixture, src.string()}, 2, "unknown option --fast"},
      {{"import", "--limit", "ten", kFixture, src.string()}, 2, "--limit needs a number"},
      {{"import", "--limit", "0", kFixture, src.string()}, 2, "--limit needs a number"},
      {{"import", "--where", "Manufacturer", kFixture, src.string()},
       2,
       "--where needs COLUMN=REGEX"},
      // Patterns that exhausted the stack of the regular expression compiler.
      {{"import", "--where", "Manufacturer=" + std::string(100000, 'a'), kFixture, src.string()},
       2,
       "--where Manufacturer: the pattern has 100000 characters, more than the 1000"},
      {{"import", "--where", "Manufacturer=" + std::string(200, '(') + "a" + std::string(200, ')'),
        kFixture, src.string()},
       2,
       "--where Manufacturer: the pattern nests groups 200 deep"},
      {{"import", "--where", "Manufacturer=(T)\\1", kFixture, src.string()},
       1,
       "back-references such as \\1 are not taken"},
      {{"import", kFixture, src.string(), "--map"}, 2, "--map needs a value"},
  };
  for (const Case& c : cases) {
    ToolRun r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.message << "\n" << r.err;
    EXPECT_TRUE(Has(r.err, c.message)) << r.err;
    // The closing text depends on the status: a failed import says that nothing was written, a
    // wrong command line gets the usage.
    const char* closing = c.status == 1 ? "nothing written" : "Usage: tessavar-db import";
    EXPECT_TRUE(Has(r.err, closing)) << r.err;
    // The folder must hold the earlier file alone, so a report or a half-written temporary file
    // left behind fails as well.
    EXPECT_EQ(Entries(src), std::set<std::string>{"catalogue.tsv"}) << c.message;
    EXPECT_EQ(FileText(src / "catalogue.tsv"), "an earlier catalogue") << c.message;
  }
  // Run once more because a case holds a single message, and this refusal also has to tell the
  // user how to get below the limit.
  ToolRun many1200 = Run({"import", dir + "/many.csv", src.string()});
  EXPECT_TRUE(Has(many1200.err, "--where COLUMN=REGEX or --limit N")) << many1200.err;
}

TEST_F(ImportCommand, HelpNamesTheCommand) {
  ToolRun own = Run({"import", "--help"});
  EXPECT_EQ(own.status, 0) << own.err;
  EXPECT_TRUE(Has(own.out, "Usage: tessavar-db import [OPTIONS] CSV... SRC_DIR")) << own.out;
  // Help that was asked for is a result and not an error: it goes to standard output with status
  // 0, while the usage after a wrong command line goes to the error stream.
  EXPECT_TRUE(own.err.empty()) << own.err;
  ToolRun r = Run({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(Has(r.out, "tessavar-db import [OPTIONS] CSV... SRC_DIR"));
  EXPECT_TRUE(Has(r.out, "--where COLUMN=REGEX"));
  EXPECT_TRUE(Has(r.out, "--columns"));
}

}  // namespace
}  // namespace tessavar::importer
