// The whole import on fixtures: real rows of one distributor, the namings of
// two others, the options, the limits and what the report says.
#include "importer/importer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "database/catalogue_text.h"
#include "platform/text/cp437.h"

namespace tessavar::importer {
namespace {

// Built from TESSAVAR_SOURCE_DIR, so the path does not hang on the directory the tests are run in.
// The import gets this whole path as the file's name, and the checks on the report and the notice
// therefore look for parts of the text, not whole lines.
const std::string kFixture =
    std::string(TESSAVAR_SOURCE_DIR) + "/importer/tests/fixtures/precision_opamps.csv";

// Binary mode hands the reader the bytes as they lie in the file, with any byte-order mark and
// CRLF that the reader itself has to deal with. A file that cannot be opened gives an empty string
// and no failure here; the failure shows up later in the test.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each pair is a file's name and its text. The same table goes to each ReadCsv call, so rows of
// several files gather in one import. A file that cannot be read records a failure, but the loop
// goes on and the table is still returned.
SourceTable Table(const std::vector<std::pair<std::string, std::string>>& files) {
  SourceTable t;
  for (const auto& [name, text] : files) {
    std::string error;
    EXPECT_TRUE(ReadCsv(text, name, t, error)) << error;
  }
  return t;
}

// Looks up by the full part number, not by the shortened name in the catalogue: AD8552ARZ-REEL7,
// not AD8552ARZ. The reference points into the result, so the result must be a named variable that
// outlives it; a temporary would leave it dangling.
const ImportedDevice& Reading(const ImportResult& r, const std::string& part) {
  for (const ImportedDevice& d : r.devices)
    if (d.part == part) return d;
  // An ASSERT cannot be used in a function that returns a value. The failure is recorded here, and
  // a static empty device gives the caller a valid reference to go on with.
  ADD_FAILURE() << part << " not imported";
  static const ImportedDevice none;
  return none;
}

// The imported catalogue, a device's cells by column name (UTF-8).
class Imported {
 public:
  // Reads the catalogue text back through the database's own parser, so the tests see what the
  // database would read and not what the importer holds in memory. The cells are copied out, so a
  // temporary result may be passed.
  explicit Imported(const ImportResult& r) {
    database::Diagnostics d;
    std::vector<database::CatalogueRow> rows;
    EXPECT_TRUE(database::ParseCatalogueText(r.sources.catalogue, "catalogue.tsv", rows, d));
    const auto& columns = database::CatalogueColumns();
    for (const auto& row : rows) {
      std::map<std::string, std::string> cells;
      // Cells and columns go by the same index: cell c of a row belongs to column c of the
      // catalogue. A row with fewer cells than columns would be read past its end.
      for (size_t c = 0; c < columns.size(); ++c) {
        std::string text = row.cells[c].text;
        // Condition phrases are joined to the text with a bar, and without a leading one when the
        // text is empty: no text with phrases a and b gives "a|b".
        for (const auto& p : row.cells[c].phrases) text += (text.empty() ? "" : "|") + p;
        // The parsed cells are in code page 437, where a sign like √ is a single byte. Without the
        // conversion they would not match the UTF-8 literals of the tests.
        cells[std::string(columns[c].name)] = platform::Cp437ToUtf8(text);
      }
      // The names are kept in a vector because the map below sorts its keys and drops repeats.
      // Only the vector can show the order of the rows in the catalogue, or a name written twice.
      names_.push_back(cells["Name"]);
      devices_[cells["Name"]] = cells;
    }
  }
  const std::vector<std::string>& names() const { return names_; }
  // An unknown device records a failure and gives an empty string, so a check that expects an
  // empty cell cannot pass unnoticed for a device that is missing. An unknown column name throws
  // from at(), which ends the test as failed.
  std::string At(const std::string& name, const std::string& column) const {
    auto d = devices_.find(name);
    EXPECT_NE(d, devices_.end()) << name;
    return d == devices_.end() ? "" : d->second.at(column);
  }

 private:
  std::vector<std::string> names_;
  std::map<std::string, std::map<std::string, std::string>> devices_;
};

// Works on a copy of the options and sets a fixed date, replacing any the caller gave, so that the
// notice reads the same on every run.
ImportResult ImportFixture(const ImportOptions& options = {}, const std::string& file = kFixture) {
  ImportOptions o = options;
  o.date = "2026-01-02";
  return Import(Table({{file, FileText(file)}}), {file}, o);
}

std::string Fixture(const std::string& name) {
  return std::string(TESSAVAR_SOURCE_DIR) + "/importer/tests/fixtures/" + name;
}

// A small table of one file, imported.
ImportResult ImportText(const std::string& text, const ImportOptions& options = {}) {
  // The file is named x.csv here, and the report uses that name for its rows. Unlike
  // ImportFixture, this leaves the date as the options have it.
  return Import(Table({{"x.csv", text}}), {"x.csv"}, options);
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(Import, RealRowsOfADistributor) {
  ImportResult r = ImportFixture();
  // Stops the test here, since the checks below mean nothing without a catalogue. The message
  // tests for an empty list first, because front() on an empty vector is undefined.
  ASSERT_EQ(r.outcome, ImportOutcome::Done) << (r.errors.empty() ? "" : r.errors.front());
  Imported db(r);
  // Name order, the ordering codes gone.
  EXPECT_EQ(db.names(),
            (std::vector<std::string>{"AD712JRZ", "AD795JRZ", "AD8552ARZ", "AD8601ARTZ",
                                      "AD8602DRZ", "AD8604ARZ", "LT1490ACS8", "LT6230CS6",
                                      "LTC1050CS8", "OP07CSZ", "OP27GSZ", "OP90GSZ", "TS27L2IPT"}));
  // Offset voltages in microvolts, as the book gives them.
  const std::pair<const char*, const char*> vio[] = {
      {"AD8552ARZ", "1"},     {"LTC1050CS8", "0.5"}, {"AD8601ARTZ", "500"}, {"AD8602DRZ", "1300"},
      {"TS27L2IPT", "10000"}, {"LT1490ACS8", ""},    {"AD795JRZ", "500"},
  };
  for (auto [name, value] : vio) EXPECT_EQ(db.At(name, "VioMax25"), value) << name;
  // The full part number where the name lost it.
  EXPECT_EQ(db.At("AD8552ARZ", "DataBookPage"), "AD8552ARZ-REEL7");
  EXPECT_EQ(db.At("LT6230CS6", "DataBookPage"), "LT6230CS6#TRMPBF");
  EXPECT_EQ(db.At("AD712JRZ", "DataBookPage"), "");
  // Units: bias current in nA, bandwidth in MHz, slew rate in V/µs, supply
  // current in mA, a bare output current in amperes as mA.
  EXPECT_EQ(db.At("AD8552ARZ", "IibTyp25"), "0.16");
  EXPECT_EQ(db.At("AD8552ARZ", "IioTyp25"), "0.4");
  EXPECT_EQ(db.At("AD8552ARZ", "Bandwidth25"), "1.5");
  EXPECT_EQ(db.At("OP90GSZ", "SlewRatePos25"), "0.012");
  EXPECT_EQ(db.At("AD8552ARZ", "IccMax25"), "0.75");
  EXPECT_EQ(db.At("AD8552ARZ", "Ios25"), "10");
  EXPECT_EQ(db.At("AD8552ARZ", "AlphaVio"), "0.005");
  EXPECT_EQ(db.At("AD8552ARZ", "CmrrMin25"), "130");
  EXPECT_EQ(db.At("AD8552ARZ", "TemperatureMin"), "-40");
  EXPECT_EQ(db.At("AD8552ARZ", "TemperatureMax"), "125");
  // Noise by its frequency; at 1 kHz it is a condition phrase.
  EXPECT_EQ(db.At("OP27GSZ", "Noise10Hz"), "3.8");
  EXPECT_EQ(db.At("LT6230CS6", "Noise10kHz"), "1.1");
  EXPECT_EQ(db.At("AD8552ARZ", "Noise10Hz"), "");
  // The √ has been through code page 437 and back, so this also checks that the sign survives the
  // catalogue's encoding.
  EXPECT_EQ(db.At("AD8552ARZ", "NoiseConditions"), "en = 75 nV/√Hz at f = 1kHz");
  // Supplies and the supply type they give.
  EXPECT_EQ(db.At("AD8552ARZ", "VccSingleMin"), "2.7");
  EXPECT_EQ(db.At("AD8552ARZ", "VccSingleMax"), "5");
  EXPECT_EQ(db.At("AD8552ARZ", "SupplyType"), "SINGLE");
  EXPECT_EQ(db.At("OP07CSZ", "VccDualMin"), "3");
  EXPECT_EQ(db.At("OP07CSZ", "VccDualMax"), "18");
  EXPECT_EQ(db.At("OP07CSZ", "SupplyType"), "DUAL");
  EXPECT_EQ(db.At("OP90GSZ", "VccDualMin"), "0.8");
  EXPECT_EQ(db.At("OP90GSZ", "SupplyType"), "SINGL/DUAL");
  EXPECT_EQ(db.At("LT6230CS6", "VccDualMin"), "");  // "-5V~5V": the highest only
  EXPECT_EQ(db.At("LT6230CS6", "VccDualMax"), "5");
  // Packed fields.
  EXPECT_EQ(db.At("AD8604ARZ", "AmplifiersPerPackage"), "QUAD");
  EXPECT_EQ(db.At("AD8552ARZ", "AmplifiersPerPackage"), "DUAL");
  EXPECT_EQ(db.At("OP27GSZ", "Compensation"), "YES");
  EXPECT_EQ(db.At("AD8552ARZ", "Compensation"), "YES");
  EXPECT_EQ(db.At("AD8552ARZ", "ShortCircuitProtection"), "NA");
  EXPECT_EQ(db.At("AD8552ARZ", "Technology"), "");

  // The report.
  EXPECT_TRUE(Has(r.report, "Rows read: 14")) << r.report;
  EXPECT_TRUE(Has(r.report, "Devices imported: 13"));
  EXPECT_TRUE(Has(r.report, "row 15: no part number"));
  EXPECT_TRUE(Has(r.report, "AD8552ARZ-REEL7 -> AD8552ARZ"));
  // Twelve of the 13 devices: LT1490ACS8 is the one whose offset cell is empty above.
  EXPECT_TRUE(Has(r.report, "VioMax25: 12 devices with a value"));
  // AD795JRZ has an offset in two columns, 500 µV in the first and 100 µV in the second. The
  // catalogue has the 500; the test of --map below leaves out the first column and gets the 100.
  EXPECT_TRUE(Has(r.report, "conflicts between columns, the first kept: 1 (e.g. AD795JRZ-REEL"));
  EXPECT_TRUE(Has(r.report, "\"Vos - input offset voltage\": VioMax25"));
  // Kept counts the rows that pass --where and --limit, before part numbers are looked at. That is
  // why it is 14 here and not 13.
  EXPECT_TRUE(Has(r.summary, "14 rows read, 14 kept, 13 devices imported"));
  // The notice.
  EXPECT_TRUE(Has(r.sources.notice, "precision_opamps.csv"));
  EXPECT_TRUE(Has(r.sources.notice, "2026-01-02, 13 devices"));
  EXPECT_TRUE(Has(r.sources.notice, "as the source published them"));
  EXPECT_TRUE(Has(r.sources.notice, "datasheet before"));
}

TEST(Import, OtherDistributorsNamings) {
  // Semicolons between the fields, and empty or "-" cells for figures not given. The total supply
  // span, 7 V to 36 V, has to end up as the single supply range.
  const std::string semicolons =
      "Mfr Part #;Voltage - Input Offset;Current - Input Bias;Slew Rate;Gain Bandwidth "
      "Product;-3db Bandwidth;Current - Supply;Current - Output / Channel;Voltage - Supply Span "
      "(Min);Voltage - Supply Span (Max);Operating Temperature;Number of Circuits;Amplifier Type\n"
      "TL072CDR;3 mV;20 pA;13V/µs;3 MHz;-;1.4mA;10 mA;7 V;36 V;0°C ~ 70°C (TA);2;J-FET\n"
      "OP177GSZ;25 µV;1.5 nA;0.3V/µs;600 kHz;-;1.6mA;;6 V;36 V;-40°C ~ 85°C;1;Bipolar\n";
  // Tabs between the fields, spaces between sign, figure and unit, and supply cells that give a
  // single and a dual figure at once, as in "4.5 V, +/- 2.25 V".
  const std::string tabs =
      "Mfr. No\tVos - Input Offset Voltage\tIb - Input Bias Current\tSR - Slew Rate\tGBP - Gain "
      "Bandwidth Product\tCMRR - Common Mode Rejection Ratio\ten - Input Voltage Noise "
      "Density\tIos - Input Offset Current\tSupply Voltage - Min\tSupply Voltage - Max\tMinimum "
      "Operating Temperature\tMaximum Operating Temperature\tNumber of Channels\tOperating Supply "
      "Current\tOutput Current per Channel\n"
      "OPA192IDR\t5 uV\t5 pA\t20 V/us\t10 MHz\t140 dB\t5.5 nV/sqrt Hz\t2 pA\t4.5 V, +/- 2.25 "
      "V\t36 V, +/- 18 V\t- 40 C\t+ 125 C\t1 Channel\t1 mA\t65 mA\n";
  ImportOptions o;
  o.date = "2026-01-02";
  ImportResult r = Import(Table({{"a.csv", semicolons}, {"b.tsv", tabs}}), {"a.csv", "b.tsv"}, o);
  ASSERT_EQ(r.outcome, ImportOutcome::Done) << (r.errors.empty() ? "" : r.errors.front());
  Imported db(r);
  // One list in name order over both files: OPA192IDR from the second file stands between two
  // devices of the first.
  EXPECT_EQ(db.names(), (std::vector<std::string>{"OP177GSZ", "OPA192IDR", "TL072CDR"}));
  // 3 mV in the cell is 3000 in the microvolts of the field. In the same way 20 pA becomes 0.02 nA
  // and 600 kHz becomes 0.6 MHz.
  EXPECT_EQ(db.At("TL072CDR", "VioMax25"), "3000");
  EXPECT_EQ(db.At("TL072CDR", "Technology"), "JFET");
  EXPECT_EQ(db.At("OP177GSZ", "Technology"), "BIPOLAR");
  EXPECT_EQ(db.At("TL072CDR", "IibTyp25"), "0.02");
  EXPECT_EQ(db.At("TL072CDR", "Ios25"), "10");
  EXPECT_EQ(db.At("TL072CDR", "VccSingleMin"), "7");
  EXPECT_EQ(db.At("TL072CDR", "VccSingleMax"), "36");
  EXPECT_EQ(db.At("TL072CDR", "TemperatureMax"), "70");
  EXPECT_EQ(db.At("OP177GSZ", "Bandwidth25"), "0.6");
  EXPECT_EQ(db.At("OPA192IDR", "VioMax25"), "5");
  EXPECT_EQ(db.At("OPA192IDR", "SlewRatePos25"), "20");
  EXPECT_EQ(db.At("OPA192IDR", "CmrrMin25"), "140");
  EXPECT_EQ(db.At("OPA192IDR", "IioTyp25"), "0.002");
  EXPECT_EQ(db.At("OPA192IDR", "NoiseConditions"), "en = 5.5 nV/√Hz, frequency not given");
  // The cell "4.5 V, +/- 2.25 V" is split: 4.5 is the lowest single supply and 2.25 the lowest
  // dual one. Both kinds together make the supply type SINGL/DUAL.
  EXPECT_EQ(db.At("OPA192IDR", "VccSingleMin"), "4.5");
  EXPECT_EQ(db.At("OPA192IDR", "VccSingleMax"), "36");
  EXPECT_EQ(db.At("OPA192IDR", "VccDualMin"), "2.3");  // rounded to its three characters
  EXPECT_EQ(db.At("OPA192IDR", "VccDualMax"), "18");
  EXPECT_EQ(db.At("OPA192IDR", "SupplyType"), "SINGL/DUAL");
  EXPECT_EQ(db.At("OPA192IDR", "TemperatureMin"), "-40");
  EXPECT_EQ(db.At("OPA192IDR", "TemperatureMax"), "125");
  EXPECT_EQ(db.At("OPA192IDR", "AmplifiersPerPackage"), "SING");
  EXPECT_EQ(db.At("OPA192IDR", "IccMax25"), "1");
  EXPECT_EQ(db.At("OPA192IDR", "Ios25"), "65");
  // Only OPA192IDR counts, as the spans of the first file fill the single supply fields and no
  // dual ones.
  EXPECT_TRUE(Has(r.report, "VccDualMin: 1 device with a value")) << r.report;
  EXPECT_TRUE(Has(r.report, "rounded to fit the field: 1 (e.g. OPA192IDR: 2.25 as 2.3)"));
}

TEST(Import, WhereLimitAndMap) {
  ImportOptions where;
  where.where = {{"Manufacturer", "^STM"}};
  // The pattern is a regular expression searched for in the cell, so ^ ties it to the start of the
  // maker's name.
  EXPECT_EQ(Imported(ImportFixture(where)).names(), std::vector<std::string>{"TS27L2IPT"});
  ImportOptions both;
  // A row must satisfy both conditions. The second writes the column name with a small v where the
  // header has a capital, so names are matched without regard to case; uV$ leaves out offsets
  // given in mV.
  both.where = {{"Manufacturer", "Analog"}, {"vos - input offset voltage", "uV$"}};
  // The limit counts rows that have passed the conditions, not rows of the file. Applied first, it
  // could leave fewer than three.
  both.limit = 3;
  ImportResult limited = ImportFixture(both);
  EXPECT_EQ(Imported(limited).names(),
            (std::vector<std::string>{"AD8552ARZ", "AD8601ARTZ", "OP27GSZ"}));
  EXPECT_TRUE(Has(limited.report, "Rows kept (after --where and --limit): 3"));

  // The second offset column alone; the first left out.
  ImportOptions map;
  // A target of "-" leaves the column out. AD795JRZ then takes 100 from the second offset column,
  // and OP27GSZ, which has an offset in the first column only, gets none.
  map.maps = {{"Vos - input offset voltage", "-"}};
  Imported second(ImportFixture(map));
  EXPECT_EQ(second.At("AD795JRZ", "VioMax25"), "100");
  EXPECT_EQ(second.At("AD8552ARZ", "VioMax25"), "1");
  EXPECT_EQ(second.At("OP27GSZ", "VioMax25"), "");
  // A column put where the table would not: the maker's as the name.
  ImportOptions name;
  // The part number column is left out as well, so that the name can come only from the column
  // mapped to it.
  name.maps = {{"LCSC Part", "Name"}, {"Manufacturer Part Number", "-"}};
  EXPECT_EQ(Imported(ImportFixture(name)).names().front(), "C117366");
}

TEST(Import, BadOptionsAndInputs) {
  // Options with one mistake in them, and a piece of the message they must lead to.
  struct Case {
    ImportOptions options;
    const char* message;
  };
  // Sized in advance, so a new case needs a larger number here as well as its own index. Each case
  // must set its message: it starts as a null pointer, from which the check below would build a
  // string.
  std::vector<Case> cases(5);
  cases[0].options.maps = {{"Slew rate", "SlewRate"}};
  cases[0].message = "\"SlewRate\" is no catalogue column; use one of Name,";
  // "Slew" is only the beginning of "Slew rate". A column must be named in full, and the message
  // lists the columns there are.
  cases[1].options.maps = {{"Slew", "SlewRatePos25"}};
  cases[1].message = "the input has no column \"Slew\"; its columns are \"LCSC Part\",";
  cases[2].options.where = {{"Nothing", "x"}};
  cases[2].message = "--where Nothing=x: the input has no column \"Nothing\"";
  cases[3].options.where = {{"Manufacturer", "(unclosed"}};
  cases[3].message = "--where Manufacturer=(unclosed: not a regular expression";
  // Leaves out the column the names come from. No other column of the fixture is taken in its
  // place, so the import must stop.
  cases[4].options.maps = {{"Manufacturer Part Number", "-"}};
  cases[4].message = "no name column";
  for (const Case& c : cases) {
    ImportResult r = ImportFixture(c.options);
    EXPECT_EQ(r.outcome, ImportOutcome::BadInput) << c.message;
    ASSERT_FALSE(r.errors.empty()) << c.message;
    EXPECT_TRUE(Has(r.errors.front(), c.message)) << r.errors.front();
    // A refused import leaves the catalogue empty, so no partial one can be written out by
    // mistake.
    EXPECT_TRUE(r.sources.catalogue.empty());
  }
}

// Adding 100000 gives each part number six digits, so name order is also number order. PART and
// six digits make ten characters, which fit the name field uncut, so no two names fall together.
std::string ManyRows(int n, const std::function<std::string(int)>& vio) {
  std::string text = "Manufacturer Part Number,Vos - input offset voltage\n";
  for (int i = 1; i <= n; ++i) text += "PART" + std::to_string(100000 + i) + "," + vio(i) + "\n";
  return text;
}

TEST(Import, AThousandDevicesAtMost) {
  auto vio = [](int) { return std::string("5uV"); };
  ImportOptions o;
  // One device over the maximum. The import is refused rather than cut short, and the message
  // gives the count and the two options that can bring it down.
  ImportResult over = Import(Table({{"many.csv", ManyRows(1001, vio)}}), {"many.csv"}, o);
  EXPECT_EQ(over.outcome, ImportOutcome::BadInput);
  ASSERT_FALSE(over.errors.empty());
  EXPECT_TRUE(Has(over.errors.front(), "1001 devices"));
  EXPECT_TRUE(Has(over.errors.front(), "--where"));
  EXPECT_TRUE(Has(over.errors.front(), "--limit"));
  // With the limit the same 1001 rows give exactly 1000 devices, the largest number that is
  // accepted.
  o.limit = 1000;
  EXPECT_EQ(Import(Table({{"many.csv", ManyRows(1001, vio)}}), {"many.csv"}, o).outcome,
            ImportOutcome::Done);
}

TEST(Import, MoreThan255FiguresOfAColumnAreMerged) {
  // 400 distinct offsets: the closest are merged until 255 remain.
  auto vio = [](int i) { return std::to_string(100 + i * 7) + "uV"; };
  ImportOptions o;
  ImportResult r = Import(Table({{"dense.csv", ManyRows(400, vio)}}), {"dense.csv"}, o);
  ASSERT_EQ(r.outcome, ImportOutcome::Done) << (r.errors.empty() ? "" : r.errors.front());
  std::set<std::string> distinct;
  Imported db(r);
  for (const auto& name : db.names()) distinct.insert(db.At(name, "VioMax25"));
  EXPECT_EQ(distinct.size(), 255u);
  // Merging changes figures but drops none: all 400 devices still have an offset, with 255
  // different texts between them. The 145 in the report is 400 less 255.
  EXPECT_TRUE(Has(r.report, "VioMax25: 400 devices"));
  EXPECT_TRUE(Has(r.report, "more than 255 distinct texts: 145 merged into their nearest"))
      << r.report;
  EXPECT_TRUE(Has(r.report, "largest change"));
}

TEST(Import, AnAmplifierIsCompensatedUnlessItsFeaturesSayNot) {
  // A1 says nothing, A2 and A3 deny compensation in two different words, and A4 states it together
  // with a second feature in the same quoted cell.
  const std::string text =
      "Mfr Part #,Features\n"
      "A1,\n"
      "A2,\"Decompensated, stable at gains of 5 and more\"\n"
      "A3,Uncompensated\n"
      "A4,\"Built-in compensation, Short circuit protection\"\n";
  ImportOptions o;
  ImportResult r = Import(Table({{"x.csv", text}}), {"x.csv"}, o);
  ASSERT_EQ(r.outcome, ImportOutcome::Done);
  Imported db(r);
  // The field says YES although the source is silent, while the reading of the same device below
  // has no value. The default belongs to the catalogue field alone.
  EXPECT_EQ(db.At("A1", "Compensation"), "YES");
  EXPECT_EQ(db.At("A2", "Compensation"), "NO");
  EXPECT_EQ(db.At("A3", "Compensation"), "NO");
  EXPECT_EQ(db.At("A4", "Compensation"), "YES");
  EXPECT_EQ(db.At("A4", "ShortCircuitProtection"), "YES");
  EXPECT_EQ(db.At("A1", "ShortCircuitProtection"), "NA");
  // The reading states nothing the source does not.
  EXPECT_EQ(Reading(r, "A1").compensated, std::nullopt);
  // The member is optional, and one without a value does not equal false. This passes only if the
  // source's denial was really read.
  EXPECT_EQ(Reading(r, "A2").compensated, false);
  EXPECT_EQ(Reading(r, "A4").compensated, true);
  EXPECT_FALSE(Has(r.report, "tested with")) << r.report;
  EXPECT_FALSE(Has(r.sources.notice, "tested with"));
  EXPECT_FALSE(Has(r.sources.notice, "Edition"));
}

TEST(Import, RowsWithoutAPartAndRepeatedRows) {
  // Five data rows for two devices: row 3 has an empty part number and row 6 a dash, and row 4
  // repeats the part and maker of row 2.
  const std::string text =
      "Mfr Part #,Manufacturer,Vos - input offset voltage\n"
      "OP07,Maker A,60uV\n"
      ",Maker A,10uV\n"
      "OP07,Maker A,75uV\n"
      "OP07,Maker B,80uV\n"
      "-,Maker C,1uV\n";
  ImportOptions o;
  ImportResult r = Import(Table({{"x.csv", text}}), {"x.csv"}, o);
  ASSERT_EQ(r.outcome, ImportOutcome::Done);
  Imported db(r);
  // The same part from another maker is a device of its own and gets the suffix ~2. The same part
  // from the same maker is a repeat: the first row's 60 µV stays and the 75 µV is dropped.
  EXPECT_EQ(db.names(), (std::vector<std::string>{"OP07", "OP07~2"}));
  EXPECT_EQ(db.At("OP07", "VioMax25"), "60");
  EXPECT_EQ(db.At("OP07~2", "VioMax25"), "80");
  EXPECT_TRUE(Has(r.report, "x.csv row 3: no part number")) << r.report;
  EXPECT_TRUE(Has(r.report, "x.csv row 4: OP07 again, as in x.csv row 2"));
  EXPECT_TRUE(Has(r.report, "x.csv row 6: no part number"));
  EXPECT_TRUE(Has(r.report, "Rows not used: 3"));
}

TEST(Import, FiguresTheBookHasNoPlaceFor) {
  // Conditions stand after an @ in the cell or, for the first bandwidth column, in the header.
  // AMP2 and AMP3 have offsets at the two ends of what the field can hold.
  const std::string text =
      "Mfr Part #,-3db bandwidth(g=1),Bandwidth,Operating temperature,Vos - input offset voltage\n"
      "AMP1,5MHz,,-40℃~+85℃@VS=5V,2uV@VS=5V\n"
      "AMP2,,90MHz@G=2,25℃,1.5kV\n"
      "AMP3,,,,0.0001uV\n";
  ImportOptions o;
  ImportResult r = Import(Table({{"x.csv", text}}), {"x.csv"}, o);
  ASSERT_EQ(r.outcome, ImportOutcome::Done) << (r.errors.empty() ? "" : r.errors.front());
  Imported db(r);
  EXPECT_EQ(db.At("AMP1", "Bandwidth25"), "5");  // unity gain, as the header says
  EXPECT_EQ(db.At("AMP1", "VioMax25"), "2");
  EXPECT_EQ(db.At("AMP1", "VioConditions"), "VS=5V");
  EXPECT_EQ(db.At("AMP2", "Bandwidth25"), "");
  // A bandwidth at a gain of 2 is not the unity-gain figure of the book, so the number field stays
  // empty and the figure moves to the conditions.
  EXPECT_EQ(db.At("AMP2", "BandwidthConditions"), "B = 90 MHz at G=2");
  EXPECT_EQ(db.At("AMP2", "TemperatureMin"), "");  // a single figure is no range
  // Plain decimal cannot hold 1.5 kV in µV in five characters, nor 0.0001 µV.
  EXPECT_EQ(db.At("AMP2", "VioMax25"), "1.5E9");
  EXPECT_EQ(db.At("AMP3", "VioMax25"), "1E-4");
  EXPECT_FALSE(Has(r.report, "too large for the field")) << r.report;
  EXPECT_FALSE(Has(r.report, "too small for the field"));
  EXPECT_TRUE(Has(r.report, "a single figure where a range is asked for: 1"));
  EXPECT_TRUE(Has(r.report, "figures at another condition, kept as condition phrases: 1"));
}

TEST(Import, DecimalCommasOfASpreadsheet) {
  // Semicolons, a byte-order mark and CRLF, as a European spreadsheet saves.
  ImportResult r = ImportFixture({}, Fixture("european_semicolons.csv"));
  ASSERT_EQ(r.outcome, ImportOutcome::Done) << (r.errors.empty() ? "" : r.errors.front());
  Imported db(r);
  EXPECT_EQ(db.At("TLV9062IDR", "IccMax25"), "1.4");
  // 0.05 pA in nA. Written out it would be 0.00005, so the exponent form is used here too.
  EXPECT_EQ(db.At("TLV9062IDR", "IibTyp25"), "5E-5");
  EXPECT_EQ(db.At("TLV9062IDR", "VccSingleMin"), "2.7");
  EXPECT_EQ(db.At("TLV9062IDR", "VccSingleMax"), "5.5");
  EXPECT_EQ(db.At("TLV9062IDR", "VioMax25"), "1600");
  EXPECT_EQ(db.At("TLV9062IDR", "SlewRatePos25"), "6.5");
  EXPECT_EQ(db.At("OPA2333AIDR", "IibTyp25"), "0.07");
  EXPECT_EQ(db.At("OPA2333AIDR", "VioMax25"), "10");
  // "1.234,5uA" may be 1.2345 or 1234.5: the cell is named, not guessed.
  EXPECT_EQ(db.At("LMV358IDR", "IccMax25"), "");
  EXPECT_TRUE(Has(r.report,
                  "left out, a comma that may be a decimal point or a thousands separator: 1 "
                  "(e.g. "))
      << r.report;
  // The report gives the file, the row, the column and the cell as it was written, so the figure
  // can be found and settled by hand.
  EXPECT_TRUE(Has(r.report, "european_semicolons.csv row 5, \"Current - Supply\": 1.234,5uA"));
}

TEST(Import, UnitsInTheHeader) {
  ImportResult r = ImportFixture({}, Fixture("manufacturer_table.csv"));
  ASSERT_EQ(r.outcome, ImportOutcome::Done) << (r.errors.empty() ? "" : r.errors.front());
  Imported db(r);
  // The cells hold bare numbers, so the scale comes from the header alone. Taken as V/s, the
  // figure would be a million times too small.
  EXPECT_EQ(db.At("OPA2192IDR", "SlewRatePos25"), "20");  // V/µs, not V/s
  EXPECT_EQ(db.At("OPA2192IDR", "Bandwidth25"), "10");
  EXPECT_EQ(db.At("TLV9002IDR", "IccMax25"), "0.06");  // mA, not A
  EXPECT_EQ(db.At("OPA2192IDR", "VioMax25"), "25");
  EXPECT_EQ(db.At("TLV9002IDR", "VccSingleMin"), "1.8");
  EXPECT_EQ(db.At("OPA1678IDR", "VccSingleMax"), "36");
  EXPECT_TRUE(Has(r.report, "bare figures in the unit the header names: 15")) << r.report;
  EXPECT_TRUE(Has(r.report, "(e.g. OPA1678IDR: \"Slew rate (typ) (V/µs)\" 9 in V/µs)"));

  // --map gives the unit where the header has none; a unit of another
  // dimension is refused.
  const std::string bare = "Mfr Part #,SR\nA1,13\nA2,0.5V/us\n";
  ImportOptions map;
  // The unit follows the column name after a colon. It applies to cells without a unit of their
  // own: A1 gets 13 V/µs from its bare 13, while A2 keeps the unit in its cell.
  map.maps = {{"SR", "SlewRatePos25:V/us"}};
  Imported mapped(ImportText(bare, map));
  EXPECT_EQ(mapped.At("A1", "SlewRatePos25"), "13");
  EXPECT_EQ(mapped.At("A2", "SlewRatePos25"), "0.5");
  // A unit of current for a slew rate ends the import as bad input; it is not ignored and the
  // figures are not read without it.
  map.maps = {{"SR", "SlewRatePos25:mA"}};
  ImportResult wrong = ImportText(bare, map);
  ASSERT_EQ(wrong.outcome, ImportOutcome::BadInput);
  EXPECT_TRUE(Has(wrong.errors.front(), "\"mA\" is no unit of slew rate")) << wrong.errors.front();
}

TEST(Import, RowsWithMoreOrFewerFieldsThanTheHeader) {
  // An unquoted comma in a description shifts the channel count into CMRR.
  ImportResult r = ImportFixture({}, Fixture("shifted_fields.csv"));
  ASSERT_EQ(r.outcome, ImportOutcome::Done) << (r.errors.empty() ? "" : r.errors.front());
  Imported db(r);
  // A row whose number of fields differs from the header's is left out whole, since there is no
  // telling which fields have moved. Two of the four rows go that way, one too long and one too
  // short.
  EXPECT_EQ(db.names(), (std::vector<std::string>{"LM358DR", "OPA2277UA"}));
  EXPECT_EQ(db.At("OPA2277UA", "CmrrMin25"), "130");
  EXPECT_TRUE(Has(r.report, "shifted_fields.csv row 3: 6 fields where the header has 5"))
      << r.report;
  EXPECT_TRUE(Has(r.report, "shifted_fields.csv row 5: 4 fields where the header has 5"));
  EXPECT_TRUE(Has(r.report, "Rows read: 4"));
  EXPECT_TRUE(Has(r.report, "Rows not used: 2"));
}

TEST(Import, LimitsRoundTowardTheSafeSide) {
  const std::string text =
      "Mfr Part #,Single supply,Offset Voltage,Gain Bandwidth Product,Operating Temperature\n"
      "AMP1,2.21V~15.5V,1.23456mV,1.23456MHz,-40.5℃~+85.5℃\n";
  ImportResult r = ImportText(text);
  ASSERT_EQ(r.outcome, ImportOutcome::Done) << (r.errors.empty() ? "" : r.errors.front());
  Imported db(r);
  // 2.21 V is rounded up. The nearest text, 2.2, would promise operation below the lowest supply
  // the source gives.
  EXPECT_EQ(db.At("AMP1", "VccSingleMin"), "2.3");
  EXPECT_EQ(db.At("AMP1", "VccSingleMax"), "15");  // not 16: vccmax>=16 must not find it
  EXPECT_EQ(db.At("AMP1", "VioMax25"), "1235");    // a maximum offset never down
  // Rounded down, where the nearest would be 1.235: a bandwidth must not come out higher than the
  // source has it.
  EXPECT_EQ(db.At("AMP1", "Bandwidth25"), "1.234");
  // Both ends of the temperature range move inward, from -40.5 to -40 and from 85.5 to 85, so the
  // range never claims more than the source. With the two supplies, the offset and the bandwidth
  // this makes the six in the report.
  EXPECT_EQ(db.At("AMP1", "TemperatureMin"), "-40");
  EXPECT_EQ(db.At("AMP1", "TemperatureMax"), "85");
  EXPECT_TRUE(Has(r.report, "rounded toward the side that cannot make a device look better: 6"))
      << r.report;
}

TEST(Import, SupplyListsOfTwoRangesAndATotalSpan) {
  // The fields are separated by commas although the supply cells contain semicolons, and the dual
  // supply with a comma in it is quoted.
  const std::string text =
      "Mfr Part #,Supply voltage,Dual supply,Maximum power supply range (vdd-vss)\n"
      "LM2904,5V~36V;2.5V~18V,,\n"
      "OPA2134,,\"-18V~-2.5V, 2.5V~18V\",36V\n"
      "MCP6001,,,5.5V\n"
      "TLV333,1.8V~5.5V;2.5V~18V,,\n"
      "NOSUPPLY,,,\n";
  ImportResult r = ImportText(text);
  ASSERT_EQ(r.outcome, ImportOutcome::Done) << (r.errors.empty() ? "" : r.errors.front());
  Imported db(r);
  // Single 5-36 V and dual ±2.5-±18 V, not one single range from 2.5 V.
  EXPECT_EQ(db.At("LM2904", "VccSingleMin"), "5");
  EXPECT_EQ(db.At("LM2904", "VccSingleMax"), "36");
  EXPECT_EQ(db.At("LM2904", "VccDualMin"), "2.5");
  EXPECT_EQ(db.At("LM2904", "VccDualMax"), "18");
  EXPECT_EQ(db.At("LM2904", "SupplyType"), "SINGL/DUAL");
  EXPECT_EQ(Reading(r, "LM2904").supply, SupplyKind::SingleAndDual);
  // A dual range beside a total span stays whole; no single range appears.
  EXPECT_EQ(db.At("OPA2134", "VccDualMin"), "2.5");
  EXPECT_EQ(db.At("OPA2134", "VccDualMax"), "18");
  // The 36 V span is the same supply measured from rail to rail, 18 V on each side. It must not
  // turn up as a single supply as well.
  EXPECT_EQ(db.At("OPA2134", "VccSingleMax"), "");
  EXPECT_EQ(db.At("OPA2134", "SupplyType"), "DUAL");
  // A span alone is the highest single supply.
  EXPECT_EQ(db.At("MCP6001", "VccSingleMax"), "5.5");
  EXPECT_EQ(Reading(r, "MCP6001").supply, SupplyKind::Single);
  // Two ranges that are no single-and-half pair stay one single range.
  EXPECT_EQ(db.At("TLV333", "VccSingleMin"), "1.8");
  EXPECT_EQ(db.At("TLV333", "VccSingleMax"), "18");
  EXPECT_EQ(db.At("TLV333", "VccDualMax"), "");
}

TEST(Import, ASupplyNotGivenIsUnknown) {
  ImportResult r = ImportText("Mfr Part #,Single supply\nA1,2.7V~5.5V\nA2,\nA3,-\n");
  ASSERT_EQ(r.outcome, ImportOutcome::Done) << (r.errors.empty() ? "" : r.errors.front());
  EXPECT_EQ(Reading(r, "A1").supply, SupplyKind::Single);
  // An empty cell and a dash both count as not given. These two devices are the 2 in the report's
  // line.
  EXPECT_EQ(Reading(r, "A2").supply, SupplyKind::Unknown);
  EXPECT_EQ(Reading(r, "A3").supply, SupplyKind::Unknown);
  // The classic field has no unknown; the report counts what it says.
  EXPECT_TRUE(
      Has(r.report, "no supply range given; written as SINGLE, the field has no unknown: 2"))
      << r.report;
}

TEST(Import, TheReadingKeepsFullPrecision) {
  ImportResult r =
      ImportText("Mfr Part #,Offset Voltage,Single supply\nA1,1.23456mV,2.21V~15.5V\n");
  ASSERT_EQ(r.outcome, ImportOutcome::Done) << (r.errors.empty() ? "" : r.errors.front());
  const ImportedDevice& d = Reading(r, "A1");
  // Kept in the unit of the field, µV, but not rounded: the catalogue would have 1235 here and 15
  // for the supply below. The comparison allows for the tiny error of scaling a floating-point
  // number.
  EXPECT_DOUBLE_EQ(d.figures.at("VioMax25"), 1234.56);
  EXPECT_DOUBLE_EQ(d.figures.at("VccSingleMax"), 15.5);
  EXPECT_EQ(d.name, "A1");
}

TEST(Import, NegativeFiguresWhereTheMagnitudeIsMeant) {
  const std::string text =
      "Mfr Part #,Common Mode Rejection,Offset Voltage,Current - Supply,Open Loop Gain\n"
      "AMP1,-100dB,-3mV,1mA,120dB\n"
      "AMP2,90dB,2mV,-1.1mA,-110dB\n";
  ImportResult r = ImportText(text);
  ASSERT_EQ(r.outcome, ImportOutcome::Done) << (r.errors.empty() ? "" : r.errors.front());
  Imported db(r);
  EXPECT_EQ(db.At("AMP1", "CmrrMin25"), "100");
  EXPECT_EQ(db.At("AMP1", "VioMax25"), "3000");
  EXPECT_EQ(db.At("AMP2", "CmrrMin25"), "90");
  EXPECT_EQ(db.At("AMP2", "IccMax25"), "1.1");
  // The field counts in V/mV: 110 dB is a gain of about 316,000, or 316 V/mV. With the minus sign
  // kept the gain would be far below one.
  EXPECT_EQ(db.At("AMP2", "AvdMin25"), "316");  // 110 dB, not a loss of 110 dB
  // Two from each row: the rejection and the offset of AMP1, the supply current and the gain of
  // AMP2.
  EXPECT_TRUE(Has(r.report, "negative figures read as their magnitude: 4")) << r.report;
  EXPECT_TRUE(Has(r.report, "(e.g. AMP1: \"Common Mode Rejection\" -100dB)"));
}

TEST(Import, MakersTagsAndPackageCodesArePartOfThePartNumber) {
  const std::string text =
      "Mfr Part #,Manufacturer,Offset Voltage\n"
      "OP07CDR,Texas Instruments,75uV\n"
      "OP07CDR(UMW),UMW,150uV\n"
      "MCP6002-I/SN,Microchip,4.5mV\n"
      "MCP6002-I/MS,Microchip,4.5mV\n";
  ImportResult r = ImportText(text);
  ASSERT_EQ(r.outcome, ImportOutcome::Done) << (r.errors.empty() ? "" : r.errors.front());
  Imported db(r);
  // Names are cut to eleven characters, which takes the last one from each of the three longer
  // part numbers. They still differ after the cut, and the whole part number goes to DataBookPage.
  EXPECT_EQ(db.names(),
            (std::vector<std::string>{"MCP6002-I/M", "MCP6002-I/S", "OP07CDR", "OP07CDR(UMW"}));
  EXPECT_EQ(db.At("OP07CDR", "VioMax25"), "75");
  EXPECT_EQ(db.At("OP07CDR(UMW", "VioMax25"), "150");
  EXPECT_EQ(db.At("OP07CDR(UMW", "DataBookPage"), "OP07CDR(UMW)");
  EXPECT_EQ(db.At("MCP6002-I/S", "DataBookPage"), "MCP6002-I/SN");
}

TEST(Import, NoiseAtEveryFrequencyIsRead) {
  ImportResult r = ImportFixture();
  ASSERT_EQ(r.outcome, ImportOutcome::Done);
  // 75nV/√Hz@1kHz: no classic column, so a condition phrase there; the
  // reading keeps it as a figure at its frequency.
  const ImportedDevice& d = Reading(r, "AD8552ARZ-REEL7");
  // Noise is kept by its frequency in Hz. The count is asserted first because at() throws for a
  // frequency that is not there.
  ASSERT_EQ(d.noise.count(1000), 1u);
  EXPECT_DOUBLE_EQ(d.noise.at(1000), 75);
  EXPECT_EQ(Reading(r, "OP27GSZ-REEL7").noise.at(10), 3.8);
  EXPECT_TRUE(Has(r.report, "Noise at other frequencies than 10 Hz and 10 kHz: ")) << r.report;
}

TEST(Import, ConflictsBetweenColumnsOfEveryField) {
  // Each pair of columns feeds one field. AMP1 contradicts itself in all three pairs, while AMP2
  // says the same thing twice, once as "4" and "Four channels", and must not be counted as a
  // conflict.
  const std::string text =
      "Mfr Part #,Number of circuits,Number of channels,Operating Temperature,Maximum Operating "
      "Temperature,Voltage Noise Density,Input Voltage Noise\n"
      "AMP1,2,1,-40℃~+125℃,85℃,8nV/√Hz@10kHz,9nV/√Hz@10kHz\n"
      "AMP2,4,Four channels,-40℃~+85℃,85℃,8nV/√Hz@10kHz,8nV/√Hz@10kHz\n";
  ImportResult r = ImportText(text);
  ASSERT_EQ(r.outcome, ImportOutcome::Done) << (r.errors.empty() ? "" : r.errors.front());
  Imported db(r);
  EXPECT_EQ(db.At("AMP1", "AmplifiersPerPackage"), "DUAL");  // the first column wins
  EXPECT_EQ(db.At("AMP1", "TemperatureMax"), "125");
  // The first line shows that a device with a conflict still counts as having a value. The other
  // three name both readings, the kept one first.
  const char* conflicts[] = {
      "AmplifiersPerPackage: 2 devices with a value",
      "conflicts between columns, the first kept: 1 (e.g. AMP1: \"Number of circuits\" 2, "
      "\"Number of channels\" 1)",
      "conflicts between columns, the first kept: 1 (e.g. AMP1: \"Operating Temperature\" 125, "
      "\"Maximum Operating Temperature\" 85)",
      "conflicts between columns, the first kept: 1 (e.g. AMP1: 8 and 9nV/√Hz@10kHz)",
  };
  for (const char* c : conflicts) EXPECT_TRUE(Has(r.report, c)) << c << "\n" << r.report;
}

TEST(Import, AColumnMappedToATextFieldFillsThatFieldAlone) {
  ImportOptions o;
  o.maps = {{"LCSC Part", "DataBookPage"}};
  ImportResult r = ImportFixture(o);
  ASSERT_EQ(r.outcome, ImportOutcome::Done) << (r.errors.empty() ? "" : r.errors.front());
  Imported db(r);
  // The names still come from the part numbers; the page is the mapped text.
  EXPECT_EQ(db.names(), Imported(ImportFixture()).names());
  // Without the mapping this field has AD8552ARZ-REEL7, and for AD712JRZ it is empty. The mapped
  // column replaces the one and fills the other.
  EXPECT_EQ(db.At("AD8552ARZ", "DataBookPage"), "C9642");
  EXPECT_EQ(db.At("AD712JRZ", "DataBookPage"), "C9679");
  EXPECT_TRUE(Has(r.report, "\"LCSC Part\": DataBookPage (--map)")) << r.report;
}

TEST(Import, TheLayoutsOfDistributorsAndMakers) {
  // A distributor's parametric export: units in the cells.
  ImportResult parametric = ImportFixture({}, Fixture("distributor_parametric.csv"));
  ASSERT_EQ(parametric.outcome, ImportOutcome::Done)
      << (parametric.errors.empty() ? "" : parametric.errors.front());
  Imported d(parametric);
  EXPECT_EQ(d.names(), (std::vector<std::string>{"LMV324IDR", "OPA2192IDR", "TL072CDR"}));
  EXPECT_EQ(d.At("TL072CDR", "Bandwidth25"), "3");
  EXPECT_EQ(d.At("TL072CDR", "SlewRatePos25"), "13");
  EXPECT_EQ(d.At("TL072CDR", "VioMax25"), "3000");
  EXPECT_EQ(d.At("TL072CDR", "IibTyp25"), "0.065");
  EXPECT_EQ(d.At("TL072CDR", "VccSingleMin"), "10");
  EXPECT_EQ(d.At("TL072CDR", "VccSingleMax"), "30");
  EXPECT_EQ(d.At("TL072CDR", "Technology"), "JFET");
  EXPECT_EQ(d.At("LMV324IDR", "AmplifiersPerPackage"), "QUAD");
  EXPECT_EQ(d.At("LMV324IDR", "IccMax25"), "0.41");
  EXPECT_EQ(d.At("OPA2192IDR", "TemperatureMax"), "125");
  // The header alone shows which field the column was matched to; no --map is given here.
  EXPECT_TRUE(Has(parametric.report, "\"Output Type\": RailToRailOutput"));

  // A maker's parametric table: the units in the headers, bare figures.
  Imported m(ImportFixture({}, Fixture("manufacturer_table.csv")));
  EXPECT_EQ(m.At("OPA1678IDR", "Bandwidth25"), "16");
  EXPECT_EQ(m.At("OPA1678IDR", "VioMax25"), "500");
  EXPECT_EQ(m.At("OPA1678IDR", "IccMax25"), "2");

  // The same maker's table as a European spreadsheet saves it.
  Imported e(ImportFixture({}, Fixture("european_semicolons.csv")));
  EXPECT_EQ(e.At("MCP6002T-I/", "VccSingleMin"), "1.8");
  EXPECT_EQ(e.At("MCP6002T-I/", "VioMax25"), "4500");
  EXPECT_EQ(e.At("MCP6002T-I/", "SlewRatePos25"), "0.6");
}

TEST(Import, ControlCharactersAndFileEndsOfASourceAreNoText) {
  // A NUL and a line break inside part numbers and an arrow, whose code
  // would end the text of a database file, in a condition.
  const std::string nul(1, '\0');
  const std::string text = "Mfr Part #,Offset Voltage\n\"OPA2333AI" + nul + nul +
                           "DR\",2uV\n\"TL07\n2CDR\",3mV@VS = 5V → 15V\n";
  ImportResult r = ImportText(text);
  ASSERT_EQ(r.outcome, ImportOutcome::Done) << (r.errors.empty() ? "" : r.errors.front());
  Imported db(r);
  // Each control character becomes one space. The two spaces bring the first name to eleven
  // characters, so its DR is cut off and appears only in DataBookPage.
  EXPECT_EQ(db.names(), (std::vector<std::string>{"OPA2333AI  ", "TL07 2CDR"}));
  EXPECT_EQ(db.At("OPA2333AI  ", "DataBookPage"), "OPA2333AI  DR");
  // In code page 437 the arrow has code 26, which is also the old end-of-file mark, so a question
  // mark takes its place.
  EXPECT_EQ(db.At("TL07 2CDR", "VioConditions"), "VS = 5V ? 15V");
}

}  // namespace
}  // namespace tessavar::importer
