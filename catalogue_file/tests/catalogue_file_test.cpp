// The catalogue database: the text sources to rows, rows to the SQLite file
// and back, every figure at full precision and every unknown as NULL; and
// the files it refuses at open, each with its name and what is wrong.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "catalogue_file/catalogue_schema.h"
#include "catalogue_file/catalogue_sqlite.h"
#include "catalogue_file/catalogue_tsv.h"
#include "catalogue_file/tests/catalogue_fixture.h"
#include "catalogue_file/tests/run_sql.h"
#include "testing/demo_sources.h"
#include "testing/temp_folder.h"

namespace tessavar::catalogue_file {
namespace {

namespace fs = std::filesystem;

struct Folder : tessavar::testing::TempFolder {
  Folder() : TempFolder("catalogue") {}
};

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  // The stream is a temporary, so the file is flushed and closed when this statement ends, and the
  // caller can open it at once.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Parses a text that is meant to be good. A failure is recorded without ending the test, so the
// caller still gets whatever was parsed and should check the number of devices before it indexes
// them.
Catalogue Parsed(std::string_view tsv, NumberTexts numbers = NumberTexts::Refused) {
  Catalogue c;
  database::Diagnostics d;
  EXPECT_TRUE(ParseCatalogueTsv(tsv, "t.tsv", numbers, c, d));
  for (const auto& e : d.errors) ADD_FAILURE() << database::FormatDiagnostic(e, "error");
  return c;
}

// The catalogue written to a file and opened again.
Catalogue ThroughFile(const Catalogue& c, const fs::path& path) {
  std::string error;
  auto bytes = CatalogueFileBytes(c, error);
  EXPECT_TRUE(bytes) << error;
  // EXPECT_TRUE does not leave the function, so this keeps the missing bytes from being
  // dereferenced; the empty catalogue then fails the caller's comparison.
  if (!bytes) return {};
  WriteBytes(path, *bytes);
  CatalogueOpening opened = OpenCatalogueFile(path);
  EXPECT_TRUE(opened.catalogue) << opened.error;
  return opened.catalogue ? *opened.catalogue : Catalogue{};
}

// Looks a cell up by its column's name. A negative index would become a huge one in the cast, and
// at() would throw on it rather than read outside the row.
const CatalogueValue& Cell(const Catalogue& c, size_t device, std::string_view column) {
  return c.devices.at(device).at(static_cast<size_t>(ColumnIndex(column)));
}

// A NULL of the database is the variant's std::monostate, which keeps an unknown apart from a 0 or
// an empty text.
bool IsNull(const CatalogueValue& v) {
  return std::holds_alternative<std::monostate>(v);
}

TEST(CatalogueFile, TheDemoCatalogueGoesThroughTheFileUnchanged) {
  database::CatalogueSources sources = tessavar::testing::DemoSources();
  Catalogue c = Parsed(sources.catalogue);
  // The notice and the logo are no part of the tab-separated text, so they are added by hand
  // before the catalogue is written.
  c.notice = sources.notice;
  c.logo = sources.logo;
  // Guards the comparisons below: two empty catalogues would also be equal.
  ASSERT_GT(c.devices.size(), 500u);
  Folder folder;
  Catalogue back = ThroughFile(c, folder.dir / "demo.tvc");
  EXPECT_EQ(back.devices, c.devices);
  EXPECT_EQ(back.notice, sources.notice);
  EXPECT_EQ(back.logo, sources.logo);
  // The first row of data/catalogue.tsv: figures as numbers, 999 and empty
  // cells unknown, the classic texts mapped to their values.
  EXPECT_EQ(std::get<std::string>(Cell(back, 0, "PartNumber")), "HVN1111CD");
  EXPECT_EQ(std::get<std::string>(Cell(back, 0, "MeasuredSupply")), "DUAL");
  EXPECT_EQ(std::get<int64_t>(Cell(back, 0, "AmplifiersPerPackage")), 1);
  EXPECT_EQ(std::get<int64_t>(Cell(back, 0, "Compensation")), 1);
  EXPECT_TRUE(IsNull(Cell(back, 0, "LatchUpProtection")));  // NA
  EXPECT_EQ(std::get<double>(Cell(back, 0, "VioMax25")), 6000);
  EXPECT_EQ(std::get<double>(Cell(back, 0, "SlewRatePos25")), 0.5);
  EXPECT_TRUE(IsNull(Cell(back, 0, "VccSingleMin")));  // 999
  EXPECT_TRUE(IsNull(Cell(back, 0, "Maker")));         // no such column in the classic text
  // The expected text is UTF-8. The literal is split before "15 V" because a hex escape takes
  // every hex digit that follows, and \xB1 would otherwise swallow the 1 and the 5.
  EXPECT_EQ(std::get<std::string>(Cell(back, 0, "VioConditions")),
            "VCC\xC2\xB1 = \xC2\xB1"
            "15 V\nVIC = 0\nVO = 0\nRS = 50 \xCE\xA9");
}

// Three rows under 15 columns: the first fills every cell, the second leaves some empty, and the
// third has only its part number and IibTyp25. In a conditions cell " | " parts two lines, and the
// broken bar \xC2\xA6 stands for a bar that belongs to the text.
constexpr std::string_view kRealRows =
    "PartNumber\tMaker\tPackage\tAmplifiersPerPackage\tRailToRailInput\tRailToRailOutput\t"
    "IibTyp25\tIccMax25\tNoise1kHz\tVccSingleMin\tVccSingleMax\tMeasuredSupply\tDatasheetUrl\t"
    "SourceRow\tNoiseConditions\n"
    "ADA4077-2BRZ-R7\tMaker A\tSOIC-8\t2\tNO\tYES\t0.000003\t0.00045\t6.9\t"
    "3\t36\tSINGLE\thttps://example.com/a.pdf\t17\tf = 1 kHz | a \xC2\xA6 b\n"
    "OPA192IDR(TOKMAS)\tMaker B\tSOIC-8\t1\tYES\tYES\t0.000005\t1.15\t\t4.5\t36\t\t\t18\t\n"
    "OP07CDR(LX)\t\t\t\t\t\t1.8\t\t\t\t\t\t\t\t\n";

TEST(CatalogueFile, FullPartNumbersFullPrecisionAndTheNewFacts) {
  Catalogue c = Parsed(kRealRows);
  ASSERT_EQ(c.devices.size(), 3u);
  Folder folder;
  Catalogue back = ThroughFile(c, folder.dir / "real.tvc");
  // An ASSERT, because the lines below index these rows and would throw if any were missing.
  ASSERT_EQ(back.devices, c.devices);
  EXPECT_EQ(std::get<std::string>(Cell(back, 1, "PartNumber")), "OPA192IDR(TOKMAS)");
  // Compared with == on purpose: the text and the literal have to give the very same double, and a
  // near miss means that precision was lost on the way.
  EXPECT_EQ(std::get<double>(Cell(back, 0, "IibTyp25")), 0.000003);  // 3 fA in nA
  EXPECT_EQ(std::get<double>(Cell(back, 0, "IccMax25")), 0.00045);
  EXPECT_EQ(std::get<double>(Cell(back, 0, "Noise1kHz")), 6.9);
  // NO is stored as 0 and YES as 1, so a known NO stays distinct from an unknown, which is NULL.
  EXPECT_EQ(std::get<int64_t>(Cell(back, 0, "RailToRailInput")), 0);
  EXPECT_EQ(std::get<int64_t>(Cell(back, 1, "RailToRailInput")), 1);
  EXPECT_EQ(std::get<int64_t>(Cell(back, 0, "SourceRow")), 17);
  EXPECT_EQ(std::get<std::string>(Cell(back, 0, "NoiseConditions")), "f = 1 kHz\na | b");
  EXPECT_TRUE(IsNull(Cell(back, 1, "Noise1kHz")));
  for (std::string_view column : {"Maker", "Package", "AmplifiersPerPackage", "RailToRailOutput",
                                  "IccMax25", "VccSingleMin", "SourceRow"})
    EXPECT_TRUE(IsNull(Cell(back, 2, column))) << column;
  // The text form of every column reads back to the same rows.
  database::Diagnostics d;
  // Goes the other way, from rows to text. Parsing that text again must give equal devices, so
  // every column has to be written in a form the parser takes back.
  std::string dumped = FormatCatalogueTsv(back, d);
  EXPECT_TRUE(d.warnings.empty());
  EXPECT_EQ(Parsed(dumped).devices, c.devices);
  // The tabs on both sides show that this is the whole cell: the small figure is written as a
  // plain decimal, not as 3e-06.
  EXPECT_NE(dumped.find("\t0.000003\t"), std::string::npos) << dumped;
  EXPECT_NE(dumped.find("f = 1 kHz | a \xC2\xA6 b"), std::string::npos) << dumped;
}

// A few thousand generated rows among real part numbers of the kind
// distributors list (clones under the same base number, reel suffixes,
// slashes): every one its own device, under its full number, with its
// figures exact.
TEST(CatalogueFile, ThousandsOfDevicesUnderTheirFullPartNumbers) {
  // Several of these differ only in their ends, and ADA4077-2BRZ is the whole beginning of
  // ADA4077-2BRZ-R7, so a number cut short anywhere on the way would show as a wrong name or a
  // duplicate.
  const std::vector<std::string> real = {"MCP6V11UT-E/LT", "OPA277UA/2K5(TOKMAS)", "OP07CDR(LX)",
                                         "OP07CDR(UMW)",   "ADA4077-2BRZ-R7",      "ADA4077-2BRZ",
                                         "MCP6002T-I/SN",  "OPA192IDR(TOKMAS)"};
  std::string tsv = "PartNumber\tMaker\tPackage\tIibTyp25\tNoise1kHz\n";
  // Row i gets the figure (i + 1) / 1000, from 0.001 to 0.008. The digit is simply appended to
  // "0.00", so this holds for at most nine names: a tenth would give 0.0010, not 0.010.
  for (size_t i = 0; i < real.size(); ++i)
    tsv += real[i] + "\tMaker " + std::to_string(i) + "\tSOIC-8\t0.00" + std::to_string(i + 1) +
           "\t" + std::to_string(i + 3) + "\n";
  // The number after GEN keeps the names unique while 0 to 39 X's vary their length. The figures
  // use an exponent: the last row's 3999.125e-3 is 3.999125. Maker, Package and Noise1kHz stay
  // empty.
  for (int i = 0; i < 4000; ++i)
    tsv += "GEN" + std::to_string(i) + "-" + std::string(i % 40, 'X') + "\t\t\t" +
           std::to_string(i) + ".125e-3\t\n";
  Catalogue c = Parsed(tsv);
  ASSERT_EQ(c.devices.size(), real.size() + 4000);
  Folder folder;
  Catalogue back = ThroughFile(c, folder.dir / "many.tvc");
  ASSERT_EQ(back.devices, c.devices);
  for (size_t i = 0; i < real.size(); ++i) {
    EXPECT_EQ(std::get<std::string>(Cell(back, i, "PartNumber")), real[i]);
    EXPECT_EQ(std::get<std::string>(Cell(back, i, "Maker")), "Maker " + std::to_string(i));
    // The division rounds to the double nearest to the decimal, which is also what an exact
    // reading of the text gives, so == holds.
    EXPECT_EQ(std::get<double>(Cell(back, i, "IibTyp25")), (i + 1) / 1000.0);
  }
  EXPECT_EQ(std::get<double>(Cell(back, real.size() + 3999, "IibTyp25")), 3999.125e-3);
  EXPECT_TRUE(IsNull(Cell(back, real.size(), "Noise1kHz")));
}

struct ParseCase {
  const char* name;
  std::string tsv;
  // Decides what a figure that is no number does: Refused makes it an error, Taken a warning with
  // the cell left unknown.
  NumberTexts numbers;
  bool ok;
  std::string message;  // the first error, or the first warning when ok
};

TEST(CatalogueFile, CellsThatCannotBeTheirColumnsValuesAreErrorsAtTheirPlace) {
  // Messages give line and column, both counted from 1: in "PartNumber\tColour" the name takes
  // columns 1 to 10 and the tab 11, so Colour is at 1:12. Faults of a whole line, such as a
  // missing cell, give the line alone. Name is taken as PartNumber, hence the column that comes
  // twice.
  const ParseCase cases[] = {
      {"unknown column", "PartNumber\tColour\nA\tred\n", NumberTexts::Refused, false,
       "t.tsv:1:12: error: unknown column \"Colour\""},
      {"no part number column", "Maker\nA\n", NumberTexts::Refused, false,
       "t.tsv:1: error: no column PartNumber (or Name)"},
      {"a column twice", "Name\tPartNumber\nA\tA\n", NumberTexts::Refused, false,
       "t.tsv:1:6: error: column \"PartNumber\" comes twice"},
      {"a part number twice", "PartNumber\nA\nB\nA\n", NumberTexts::Refused, false,
       "t.tsv:4: error: part number \"A\" is also on line 2"},
      {"an empty part number", "PartNumber\tMaker\n\tX\n", NumberTexts::Refused, false,
       "t.tsv:2:1: error: column PartNumber: no part number"},
      {"a cell too few", "PartNumber\tMaker\nA\n", NumberTexts::Refused, false,
       "t.tsv:2: error: 1 cells, the header has 2"},
      {"a flag that is none", "PartNumber\tRailToRailInput\nA\tmaybe\n", NumberTexts::Refused,
       false, "t.tsv:2:3: error: column RailToRailInput: \"maybe\" is none of YES, NO, NA"},
      {"no amplifiers", "PartNumber\tAmplifiersPerPackage\nA\t0\n", NumberTexts::Refused, false,
       "t.tsv:2:3: error: column AmplifiersPerPackage: \"0\" is no count of at least 1"},
      {"a figure that is no number", "PartNumber\tVioMax25\nA\t1.2.3\n", NumberTexts::Refused,
       false, "t.tsv:2:3: error: column VioMax25: \"1.2.3\" is no number"},
      {"the same, lenient", "PartNumber\tVioMax25\nA\t1.2.3\n", NumberTexts::Taken, true,
       "t.tsv:2:3: warning: column VioMax25: \"1.2.3\" is no number; written as unknown"},
      {"a supply type that is none", "Name\tSupplyType\nA\tAC\n", NumberTexts::Refused, false,
       "t.tsv:2:3: error: column MeasuredSupply: \"AC\" is no supply type"},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Catalogue catalogue;
    database::Diagnostics d;
    EXPECT_EQ(ParseCatalogueTsv(c.tsv, "t.tsv", c.numbers, catalogue, d), c.ok);
    const auto& list = c.ok ? d.warnings : d.errors;
    // front() of an empty list is undefined, so the test stops here, and the cases after this one
    // are then not run.
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(database::FormatDiagnostic(list.front(), c.ok ? "warning" : "error"), c.message);
  }
}

struct RefusalCase {
  const char* name;
  // Writes the spoiled file to the path, from the valid file's bytes or from nothing; writing no
  // file at all is the "missing" case.
  std::function<void(const fs::path&, const std::vector<uint8_t>&)> make;
  std::string problem;  // what follows "PATH: "
};

TEST(CatalogueFile, FilesThatAreNoCatalogueOrDamagedAreRefusedByName) {
  // A valid file of a few thousand devices, to spoil.
  const Catalogue c = testing::PartCatalogue(3000);
  std::string error;
  const std::vector<uint8_t> valid = *CatalogueFileBytes(c, error);
  // The "cut short" case keeps the first 8192 bytes, which is a cut only when the file is longer
  // than that.
  ASSERT_GT(valid.size(), 8192u);
  // Makes a case that overwrites bytes in place. The inner lambda copies at and bytes because it
  // outlives this call, and at + bytes.size() must stay within the file, as std::copy does not
  // grow the vector. Offset 60 is where an SQLite header holds user_version, high byte first, so
  // {0, 0, 0, 2} reads as version 2.
  auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
    return [at, bytes](const fs::path& p, const std::vector<uint8_t>& v) {
      std::vector<uint8_t> copy = v;
      std::copy(bytes.begin(), bytes.end(), copy.begin() + static_cast<std::ptrdiff_t>(at));
      WriteBytes(p, copy);
    };
  };
  // With the right application_id and version the file passes for a catalogue, so that the refusal
  // can only come from its tables.
  const std::string prefix =
      "PRAGMA application_id = " + std::to_string(kApplicationId) + "; PRAGMA user_version = 1;";
  const RefusalCase cases[] = {
      {"missing", [](const fs::path&, const std::vector<uint8_t>&) {}, ""},
      {"empty", [](const fs::path& p, const std::vector<uint8_t>&) { WriteBytes(p, {}); },
       "is no catalogue database (not an SQLite file)"},
      {"a text",
       [](const fs::path& p, const std::vector<uint8_t>&) {
         // Longer than the 100 bytes of an SQLite header, so the text is refused for what it holds
         // and not for being too short.
         std::ofstream(p) << std::string(200, 'x');
       },
       "is no catalogue database (not an SQLite file)"},
      {"another program's SQLite file",
       [](const fs::path& p, const std::vector<uint8_t>&) {
         testing::RunSql(p, "CREATE TABLE t (x); INSERT INTO t VALUES (1);");
       },
       "is an SQLite file but no catalogue database"},
      {"a newer schema version", patched(60, {0, 0, 0, 2}),
       "has schema version 2; this program reads version 1"},
      {"cut short",
       [](const fs::path& p, const std::vector<uint8_t>& v) {
         // The header is kept as it was and still tells the full size, so the message can name
         // both sizes.
         WriteBytes(p, std::vector<uint8_t>(v.begin(), v.begin() + 8192));
       },
       "is damaged: 8192 bytes, its header says " + std::to_string(valid.size())},
      {"garbage over a page", patched(4096 * 3, std::vector<uint8_t>(4096, 0xA5)), "is damaged: "},
      {"the catalogue's tables missing",
       [&](const fs::path& p, const std::vector<uint8_t>&) {
         testing::RunSql(p, prefix + "CREATE TABLE other (x);");
       },
       "does not hold the catalogue's tables: no such table: catalogue"},
      {"a value its column cannot hold",
       [&](const fs::path& p, const std::vector<uint8_t>&) {
         testing::RunSql(p, SchemaStatements() +
                                "PRAGMA ignore_check_constraints = ON; INSERT INTO device (Number, "
                                "PartNumber, AmplifiersPerPackage) VALUES (1, 'A', 0);");
       },
       "is damaged: "},
      {"conditions that are not there",
       [&](const fs::path& p, const std::vector<uint8_t>&) {
         testing::RunSql(p, SchemaStatements() +
                                "INSERT INTO device (Number, PartNumber, VioConditions) VALUES (1, "
                                "'A', 5);");
       },
       "is damaged: device 1: VioConditions holds a value its column cannot hold"},
      {"a part number twice, written without the unique index",
       [&](const fs::path& p, const std::vector<uint8_t>&) {
         std::string schema = SchemaStatements();
         // 31 is the length of the text searched for, so UNIQUE goes with it. Were the schema
         // worded otherwise, find would give npos and replace would throw, rather than leave the
         // index in place unnoticed.
         schema.replace(schema.find("PartNumber TEXT NOT NULL UNIQUE"), 31,
                        "PartNumber TEXT NOT NULL");
         // The message counts rows and does not use Number: the second B has Number 5 but is the
         // fourth device. It is also the first repeat met, as A comes again only in the fifth row.
         testing::RunSql(p, schema +
                                "INSERT INTO device (Number, PartNumber) VALUES (1, 'A'), (2, "
                                "'B'), (3, 'C'), (5, 'B'), (7, 'A');");
       },
       "is damaged: device 4: part number \"B\" comes twice"},
  };
  for (const RefusalCase& k : cases) {
    SCOPED_TRACE(k.name);
    Folder folder;
    const fs::path path = folder.dir / "cat.tvc";
    k.make(path, valid);
    CatalogueOpening opened = OpenCatalogueFile(path);
    EXPECT_FALSE(opened.catalogue);
    // Only the beginning is compared, so a case may leave out the end of a message; an empty
    // problem asks for no more than the path.
    EXPECT_TRUE(opened.error.starts_with(path.string() + ": " + k.problem)) << opened.error;
  }
}

}  // namespace
}  // namespace tessavar::catalogue_file
