// The catalogue compiler: the bytes it writes, the limits it checks and the
// way back from the files to the text.
#include "database/catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "database/catalogue_build.h"
#include "database/catalogue_text.h"
#include "database/loading.h"
#include "database/lookups.h"
#include "database/tests/temp_folder.h"
#include "platform/console/headless_console.h"

namespace tessavar::database {
namespace {

using testing::TempFolder;

// The column names, as the format fixes them.
const char* const kHeader[] = {"Name",
                               "Technology",
                               "Compensation",
                               "SupplyType",
                               "AmplifiersPerPackage",
                               "ShortCircuitProtection",
                               "LatchUpProtection",
                               "OffsetAdjust",
                               "TemperatureMin",
                               "TemperatureMax",
                               "VccDualMin",
                               "VccDualMax",
                               "VccSingleMin",
                               "VccSingleMax",
                               "VioMax25",
                               "VioMaxTemp",
                               "AlphaVio",
                               "OffsetDrift",
                               "IioTyp25",
                               "IioMaxTemp",
                               "IibTyp25",
                               "IibMaxTemp",
                               "VicrNeg25",
                               "VicrPos25",
                               "VicrNegTemp",
                               "VicrPosTemp",
                               "AvdMin25",
                               "AvdMinTemp",
                               "ChopperFrequency",
                               "InputResistance",
                               "OutputResistance",
                               "CmrrMin25",
                               "CmrrMinTemp",
                               "Ios25",
                               "IccMax25",
                               "IccMaxTemp",
                               "Bandwidth25",
                               "BandwidthTemp",
                               "SlewRatePos25",
                               "SlewRatePosTemp",
                               "SlewRateNeg25",
                               "SlewRateNegTemp",
                               "Noise10Hz",
                               "Noise10kHz",
                               "DataBookPage",
                               "VioConditions",
                               "AlphaVioConditions",
                               "DriftConditions",
                               "IioConditions",
                               "IibConditions",
                               "VicrConditions",
                               "AvdConditions",
                               "CmrrConditions",
                               "IosConditions",
                               "IccConditions",
                               "BandwidthConditions",
                               "SlewRateConditions",
                               "NoiseConditions"};
// Must equal the number of entries in kHeader, because the loops index that array up to this
// bound.
constexpr int kColumns = 58;

using Row = std::map<std::string, std::string>;

// A valid device; tests change cells by column name.
Row BaseRow(const std::string& name = "HVN101") {
  // Columns missing here become empty cells. The packed texts have to be present because some of
  // them, such as Compensation, accept no empty text.
  return {{"Name", name},
          {"Technology", "BIPOLAR"},
          {"Compensation", "YES"},
          {"SupplyType", "DUAL"},
          {"AmplifiersPerPackage", "SING"},
          {"ShortCircuitProtection", "YES"},
          {"LatchUpProtection", "NA"},
          {"OffsetAdjust", "YES"},
          {"TemperatureMin", "0"},
          {"TemperatureMax", "70"}};
}

// Writes the header and one line per row in the order of kHeader. Cells are looked up by column
// name, so a misspelled key in a Row is silently dropped and the test would run on an unchanged
// cell.
std::string CatalogueText(const std::vector<Row>& rows) {
  std::string text;
  for (int c = 0; c < kColumns; ++c) text += std::string(c ? "\t" : "") + kHeader[c];
  text += "\n";
  for (const Row& row : rows) {
    // The tab goes before a cell, not after it, so a row has 57 tabs even when its last cells are
    // empty.
    for (int c = 0; c < kColumns; ++c) {
      auto it = row.find(kHeader[c]);
      text += std::string(c ? "\t" : "") + (it == row.end() ? "" : it->second);
    }
    text += "\n";
  }
  return text;
}

// Lays out 45 rows of 65 cells. With its line end a row takes 66 bytes, so the tests reach row r,
// column c (both from 0) at r * 66 + c.
std::string Logo(char ink = '.') {
  std::string logo;
  for (int r = 0; r < 45; ++r) logo += std::string(65, ink) + "\n";
  return logo;
}

std::string Text(const Diagnostic& e) {
  return FormatDiagnostic(e, "error");
}

// Runs a whole build in its constructor and keeps the results. A test looks at ok first, then at
// image after a success or at d after a failure. The defaults for notice and logo are valid, so a
// test of the catalogue gets errors from the catalogue alone.
struct Built {
  explicit Built(const std::string& catalogue, const std::string& notice = "NOTICE\n",
                 const std::string& logo = Logo()) {
    sources.catalogue = catalogue;
    sources.notice = notice;
    sources.logo = logo;
    ok = BuildDatabaseImage(sources, image, d);
  }
  std::string Errors() const {
    std::string all;
    for (const auto& e : d.errors) all += Text(e) + "\n";
    return all;
  }
  CatalogueSources sources;
  DatabaseImage image;
  Diagnostics d;
  bool ok = false;
};

std::string AsText(const std::vector<uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

TEST(Catalogue, ColumnsAreTheFormatsColumns) {
  const auto& columns = CatalogueColumns();
  // Asserted rather than expected, because the loop below would index past the end of a shorter
  // list.
  ASSERT_EQ(columns.size(), static_cast<size_t>(kColumns));
  for (int c = 0; c < kColumns; ++c) EXPECT_EQ(columns[c].name, kHeader[c]);
}

TEST(Catalogue, CompilesToTheBytesOfTheFormat) {
  // The two devices share some values and differ in others, so the expected bytes show both the
  // reuse of an entry and the adding of a new one.
  Row a = BaseRow("HVN101");
  a["Technology"] = "TERVALO";
  a["Compensation"] = "NO";
  a["SupplyType"] = "SINGL/DUAL";
  a["AmplifiersPerPackage"] = "QUAD";
  a["ShortCircuitProtection"] = "NO";
  a["LatchUpProtection"] = "YES";
  a["OffsetAdjust"] = "NA";
  a["TemperatureMin"] = "-40";
  a["TemperatureMax"] = "85";
  a["VccDualMin"] = "1.5";
  a["VccDualMax"] = "8";
  a["VccSingleMin"] = "3";
  a["VccSingleMax"] = "16";
  a["VioMax25"] = "500";
  a["DataBookPage"] = "3-12";
  a["VioConditions"] = "VDD = 5 V | RS = 50 \xCE\xA9";  // Ω
  a["AlphaVioConditions"] = "RS = 50 \xE2\x84\xA6";     // the ohm sign reads as Ω too
  Row b = BaseRow("HVN102");
  b["Technology"] = "JFET";
  b["LatchUpProtection"] = "YES";
  // The minimum of this range stays empty. The two ends of the dual supply lie in separate
  // sections, 1 and 3, so this device has 0 at byte 15 and 2 at byte 17.
  b["VccDualMax"] = "18";
  b["VioMax25"] = "500";
  b["VioMaxTemp"] = "999";
  b["IioConditions"] =
      "  TA = 25\xC2\xB0"
      "C  ";  // blanks around a phrase are not part of it
  Built built(CatalogueText({a, b}), "LINE 1\nL\xC3\xAFNE 2\n");
  ASSERT_TRUE(built.ok) << built.Errors();

  // Bytes 0 and 1 hold the word, and byte 2 + k holds the number of entries in section k.
  std::vector<uint8_t> q(39, 0);
  q[0] = 2;  // the word: the number of devices
  q[2 + 0] = 2;
  q[2 + 1] = 1;
  q[2 + 2] = 1;
  q[2 + 3] = 2;
  q[2 + 4] = 1;
  q[2 + 5] = 1;
  q[2 + 34] = 1;
  q[2 + 35] = 3;
  EXPECT_EQ(built.image.q, q);
  // Entries stand in the order of first use. Sections 0 and 2 hold pairs, so a count of 2 in
  // section 0 stands for four lines, and -40 with 85 is entry 1 while 0 with 70 is entry 2. The
  // 500 that both devices have is written once.
  EXPECT_EQ(AsText(built.image.arr),
            "-40\r\n0\r\n85\r\n70\r\n"       // section 0: minima, then maxima
            "1.5\r\n"                        // 1
            "3\r\n16\r\n"                    // 2
            "8\r\n18\r\n"                    // 3
            "500\r\n"                        // 4
            "999\r\n"                        // 5
            "3-12\r\n"                       // 34
            "VDD = 5 V\r\nRS = 50 \xEA\r\n"  // 35
            "TA = 25\xF8"
            "C\r\n");
  EXPECT_EQ(AsText(built.image.copy), "LINE 1\r\nL\x8BNE 2\r\n");

  std::vector<uint8_t> first(198, 0), second(198, 0);
  const std::string name1 = "\x06HVN101", name2 = "\x06HVN102";
  std::copy(name1.begin(), name1.end(), first.begin());
  std::copy(name2.begin(), name2.end(), second.begin());
  // 152 is 128 + 24: SINGL/DUAL gives the 128, TERVALO the 24 in bits 2-4, and NO adds nothing.
  // The second device's 96 is 64 for DUAL plus 32 for YES, with JFET adding nothing.
  first[12] = 152;  // TERVALO, NO, SINGL/DUAL
  // 73 is 64 + 8 + 1. QUAD is the 1 in bits 0-1, NO and NA account for the 8 and the 64, and YES
  // adds nothing.
  first[13] = 73;   // QUAD, NO, YES, NA
  // From here on a value byte holds the number of an entry in its section, counted from 1; 0 means
  // an empty cell.
  first[14] = 1;
  first[15] = 1;
  first[16] = 1;
  first[17] = 1;
  // A condition field is a count followed by phrase numbers. This one has room for 16 numbers in
  // bytes 19 to 34, which is why the next value, VioMax25, stands at byte 35.
  first[18] = 2;  // VIO conditions: phrases 1 and 2
  first[19] = 1;
  first[20] = 2;
  first[35] = 1;
  first[37] = 1;  // alpha VIO conditions: phrase 2 again
  first[38] = 2;
  first[197] = 1;
  second[12] = 96;  // JFET, YES, DUAL
  second[13] = 0;   // SING, YES, YES, YES
  second[14] = 2;
  second[17] = 2;
  second[35] = 1;
  second[36] = 1;
  // Phrase numbers run through all condition columns together, so the first phrase of this column
  // is number 3, after the two that the first device brought in.
  second[61] = 1;  // IIO conditions: phrase 3
  second[62] = 3;
  std::vector<uint8_t> dat = first;
  dat.insert(dat.end(), second.begin(), second.end());
  EXPECT_EQ(built.image.dat, dat);

  // Only the size is checked here; LogoCells compares the contents.
  ASSERT_EQ(built.image.ghv.size(), 3360u);
}

// Passes a built image through files to the loader, so that the compiler and the loader are held
// to the same layout. A mistake that both the compiler and the expected bytes above shared would
// show here as a wrong value.
TEST(Catalogue, TheLoaderReadsWhatTheToolWrote) {
  Row a = BaseRow("HVN201");
  a["VioMax25"] = "75";
  a["IibTyp25"] = "0.0006";
  a["InputResistance"] = "1E6";
  a["VccSingleMin"] = "3";
  a["VccSingleMax"] = "32";
  a["NoiseConditions"] = "RS = 20 \xCE\xA9 | f = 10 Hz";
  Built built(CatalogueText({a}));
  ASSERT_TRUE(built.ok) << built.Errors();
  TempFolder folder;
  folder.Write("VELDRIN.Q", built.image.q);
  folder.Write("VELDRIN.ARR", built.image.arr);
  folder.Write("VELDRIN.DAT", built.image.dat);
  platform::HeadlessConsole console;
  platform::Platform p(console, platform::FileSystem(folder.dir));
  Database db;
  LoadDatabase(p, db);
  ASSERT_EQ(db.DeviceCount(), 1);
  EXPECT_EQ(DeviceName(db, 1), "HVN201");
  EXPECT_EQ(Value(db, 1, ParameterId::VioMax25), "75");
  EXPECT_EQ(Value(db, 1, ParameterId::IibTyp25), "0.0006");
  EXPECT_EQ(Value(db, 1, ParameterId::InputResistance), "1E6");
  // A cell left empty in the row must come back as an empty text and not as some other entry of
  // the section.
  EXPECT_EQ(Value(db, 1, ParameterId::AvdMin25), "");
  EXPECT_EQ(PairValue(db, 1, ParameterId::VccSingle).maximum, "32");
  EXPECT_EQ(PairValue(db, 1, ParameterId::TemperatureRange).maximum, "70");
  // The lookup returns phrase numbers; ConditionPhrase turns them into text. The one
  // NoiseConditions column serves the noise parameter asked for here.
  auto noise = Conditions(db, 1, ParameterId::Noise10kHz);
  ASSERT_EQ(noise.size(), 2u);
  // Loaded text stays in code page 437, where \xEA is the omega that the source wrote as two bytes
  // of UTF-8.
  EXPECT_EQ(ConditionPhrase(db, noise[0]), "RS = 20 \xEA");
  EXPECT_EQ(ConditionPhrase(db, noise[1]), "f = 10 Hz");
}

// One bad cell and the error that it must cause. The message may stop early, as it is searched for
// within the full text.
struct LimitCase {
  const char* what;
  const char* column;
  std::string value;
  std::string message;  // part of the error
};

TEST(Catalogue, EveryLimitIsAnErrorNamingRowAndColumn) {
  const std::string phrase51(51, 'p');
  std::string eleven, seventeen;
  // Builds "c1 | c2 | ... | c11", one condition more than the field holds; the line below does the
  // same with 17 for the VIO field.
  for (int i = 1; i <= 11; ++i) eleven += (i > 1 ? " | c" : "c") + std::to_string(i);
  for (int i = 1; i <= 17; ++i) seventeen += (i > 1 ? " | v" : "v") + std::to_string(i);
  // Most values miss their limit by as little as possible, so a limit that moves by one is
  // noticed. The last two cases rest on code page 437 giving pictures to control codes: the note
  // is code 13 and the arrow code 26, so a character that is in the code page can still be
  // refused.
  const LimitCase cases[] = {
      {"a value longer than its section", "VioMax25", "123456",
       "column 15 (VioMax25): value \"123456\" has 6 characters; at most 5 fit"},
      {"a pair half longer than 3", "TemperatureMax", "1250",
       "column 10 (TemperatureMax): value \"1250\" has 4 characters; at most 3 fit"},
      {"a name over 11 characters", "Name", "HVN12345678X",
       "column 1 (Name): name \"HVN12345678X\" has 12 characters; at most 11 fit"},
      {"an unknown packed text", "Technology", "CMOS",
       "column 2 (Technology): unknown text \"CMOS\"; it must be one of"},
      {"an unknown supply type", "SupplyType", "single",
       "column 4 (SupplyType): unknown text \"single\""},
      {"compensation has no empty text", "Compensation", "",
       "column 3 (Compensation): unknown text \"\""},
      {"a phrase over 50 characters", "IibConditions", phrase51,
       "column 50 (IibConditions): condition phrase \"" + phrase51 +
           "\" has 51 characters; at most 50 fit"},
      {"more conditions than the field holds", "AlphaVioConditions", eleven,
       "column 47 (AlphaVioConditions): 11 conditions; the field holds 10"},
      {"VIO conditions hold 16", "VioConditions", seventeen,
       "column 46 (VioConditions): 17 conditions; the field holds 16"},
      {"an empty condition", "AvdConditions", "VO = 0 |  | RL = 2 k",
       "column 52 (AvdConditions): condition 2 is empty"},
      {"a character outside code page 437", "DataBookPage", "2-45 \xE2\x82\xAC",
       "column 45 (DataBookPage): character 6 \"\xE2\x82\xAC\" (U+20AC) is not in code page "
       "437"},
      {"malformed UTF-8", "VioMaxTemp", "12\xFF",
       "column 16 (VioMaxTemp): malformed UTF-8 at character 3"},
      {"a character that would end the line", "Ios25", "4\xE2\x99\xAA",
       "column 34 (Ios25): character 2 is code 13"},
      {"a character that would end the text", "CmrrConditions", "VIC \xE2\x86\x92 0",
       "column 53 (CmrrConditions): character 5 is code 26"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Row bad = BaseRow("HVN302");
    bad[c.column] = c.value;
    Built built(CatalogueText({BaseRow("HVN301"), bad}));
    EXPECT_FALSE(built.ok);
    // Exactly one error: a refused cell must not set off further messages about the same row.
    ASSERT_EQ(built.d.errors.size(), 1u) << built.Errors();
    const Diagnostic& e = built.d.errors[0];
    EXPECT_EQ(e.file, "catalogue.tsv");
    EXPECT_EQ(e.line, 3);
    EXPECT_NE(Text(e).find(": error: " + c.message), std::string::npos) << Text(e);
  }
}

// The column of a message counts characters, as editors do, and points at
// the cell (or at the character that is wrong).
TEST(Catalogue, MessagesPointAtTheCharacter) {
  Row bad = BaseRow(
      "\xC2\xB5"
      "A\xE2\x89\xA4");  // three characters in six bytes
  bad["VioMax25"] = "123456";
  bad["VioMaxTemp"] = "12\xFF";
  const std::string text = CatalogueText({bad});
  // Drops the header, so that positions are counted from the start of the device's own line.
  const std::string line = text.substr(text.find('\n') + 1);
  // Gives the column at which a cell starts, with cells and columns both counted from 1. It steps
  // over cell - 1 tabs to find the byte position, then counts the characters before it. For cell 2
  // that is 7 bytes but only 4 characters, the name's three and a tab, so the result is 5.
  auto columnOfCell = [&](int cell) {
    size_t at = 0;
    for (int c = 1; c < cell; ++c) at = line.find('\t', at) + 1;
    int column = 1;
    // UTF-8 continuation bytes have the form 10xxxxxx, so leaving them out counts a character once
    // however many bytes it takes.
    for (size_t i = 0; i < at; ++i) column += (static_cast<uint8_t>(line[i]) & 0xC0) != 0x80;
    return column;
  };
  Built built(text);
  ASSERT_EQ(built.d.errors.size(), 2u) << built.Errors();
  // The text is read before its limits are checked.
  EXPECT_EQ(built.d.errors[1].line, 2);
  // A value that is too long is reported at the start of its cell, while malformed text is
  // reported at the character itself: the third of "12\xFF", hence the + 2 below.
  EXPECT_EQ(built.d.errors[1].column, columnOfCell(15));
  EXPECT_EQ(built.d.errors[0].column, columnOfCell(16) + 2);
  EXPECT_EQ(Text(built.d.errors[0]), "catalogue.tsv:2:" + std::to_string(columnOfCell(16) + 2) +
                                         ": error: column 16 (VioMaxTemp): malformed UTF-8 at "
                                         "character 3 (byte 0xFF)");
}

// The counterpart of the limit cases above: texts and lists of exactly the greatest length must
// pass, and their counts must arrive in the record unchanged.
TEST(Catalogue, TheFieldsHoldTheirLimitExactly) {
  Row full = BaseRow("HVN12345678");  // 11 characters
  std::string sixteen, ten;
  for (int i = 1; i <= 16; ++i) sixteen += (i > 1 ? " | v" : "v") + std::to_string(i);
  for (int i = 1; i <= 10; ++i) ten += (i > 1 ? " | a" : "a") + std::to_string(i);
  full["VioConditions"] = sixteen;
  full["AlphaVioConditions"] = ten;
  full["IibConditions"] = std::string(50, 'p');
  full["DataBookPage"] = std::string(20, 'd');
  full["IibTyp25"] = "0.0001";
  full["Technology"] = "";  // code 111 has no text
  full["AmplifiersPerPackage"] = "";
  Built built(CatalogueText({full}));
  ASSERT_TRUE(built.ok) << built.Errors();
  // With a single device its record starts at byte 0 of the file, so these indices are positions
  // within the record.
  EXPECT_EQ(built.image.dat[18], 16);
  EXPECT_EQ(built.image.dat[37], 10);
  EXPECT_EQ(built.image.dat[0], 11);
  EXPECT_EQ(built.image.dat[12], 0x1C | 0x20 | 0x40);  // no technology: bits 2-4; YES, DUAL
  // The YES texts for short circuit and offset add no bits, so the byte is 0x13.
  EXPECT_EQ(built.image.dat[13], 0x03 | 0x10);         // no count: bits 0-1; latch-up NA
}

// A count or an entry number is one byte and 0 stands for no entry, which leaves 1 to 255. The
// first loop fills a value section, the second the phrases.
TEST(Catalogue, DistinctValuesAndPhrasesAreLimitedTo255) {
  for (int count : {255, 256}) {
    SCOPED_TRACE(count);
    std::vector<Row> rows;
    for (int i = 1; i <= count; ++i) {
      Row r = BaseRow("D" + std::to_string(i));
      // The numbers have at most three digits, so the limit of five characters cannot be what
      // fails.
      r["VioMax25"] = std::to_string(i);
      rows.push_back(r);
    }
    Built built(CatalogueText(rows));
    EXPECT_EQ(built.ok, count == 255) << built.Errors();
    if (count == 256) {
      ASSERT_EQ(built.d.errors.size(), 1u);
      EXPECT_EQ(built.d.errors[0].line, 257);
      EXPECT_EQ(built.d.errors[0].text,
                "column 15 (VioMax25): more than 255 distinct values in section 4");
    } else {
      EXPECT_EQ(built.image.q[2 + 4], 255);
    }
  }
  for (int count : {255, 256}) {
    SCOPED_TRACE(count);
    std::vector<Row> rows;
    for (int p = 0; p < count; p += 16) {
      Row r = BaseRow("P" + std::to_string(p));
      std::string list;
      for (int i = p; i < std::min(p + 16, count); ++i)
        list += (i > p ? " | p" : "p") + std::to_string(i);
      r["VioConditions"] = list;
      rows.push_back(r);
    }
    Built built(CatalogueText(rows));
    EXPECT_EQ(built.ok, count == 255) << built.Errors();
    if (count == 256) {
      ASSERT_EQ(built.d.errors.size(), 1u);
      EXPECT_EQ(built.d.errors[0].line, 17);
      EXPECT_EQ(built.d.errors[0].text,
                "column 46 (VioConditions): more than 255 distinct condition phrases");
    }
  }
}

TEST(Catalogue, AtMost1000Devices) {
  for (int count : {1000, 1001}) {
    SCOPED_TRACE(count);
    // The rows are identical, so the number of devices is the only limit in play. It follows that
    // a build accepts repeated names.
    std::vector<Row> rows(count, BaseRow());
    Built built(CatalogueText(rows));
    EXPECT_EQ(built.ok, count == 1000) << built.Errors();
    if (count == 1001) {
      ASSERT_EQ(built.d.errors.size(), 1u);
      // The line is 1002 because the header comes before the 1001 devices. The message concerns
      // the table and not a cell, so it gives no column.
      EXPECT_EQ(Text(built.d.errors[0]),
                "catalogue.tsv:1002: error: more than 1000 devices; the device table holds 1000");
    } else {
      EXPECT_EQ(built.image.dat.size(), 1000u * 198);
    }
  }
}

TEST(Catalogue, TheShapeOfTheTable) {
  std::string good = CatalogueText({BaseRow()});
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  };
  // The first match is the header's own cell, as the header is the first line. It is plain ASCII,
  // so the byte position + 1 used in the expected message is also the column.
  std::string wrongHeader = good;
  wrongHeader.replace(wrongHeader.find("VioMax25"), 8, "VioMax");
  // Takes off the line end, then cuts from the last tab on. The last cell is empty, so only the
  // count of cells changes, from 58 to 57.
  std::string shortRow = good.substr(0, good.size() - 1);
  shortRow = shortRow.substr(0, shortRow.rfind('\t')) + "\n";
  // A line with nothing in it counts as one empty cell, which explains the "1 columns" of the last
  // case. Blank lines are accepted only at the end of the text.
  const Case cases[] = {
      {"an empty file", "", "catalogue.tsv: error: empty; the first row names the columns"},
      {"blank lines alone", "\n\r\n",
       "catalogue.tsv: error: empty; the first row names the columns"},
      {"a header that is not the format's", wrongHeader,
       "catalogue.tsv:1:" + std::to_string(good.find("VioMax25") + 1) +
           ": error: column 15 of the header is \"VioMax\"; expected \"VioMax25\""},
      {"a row with a cell too few", shortRow,
       "catalogue.tsv:2: error: has 57 columns; the header has 58"},
      {"an empty line between rows", good + "\n" + good.substr(good.find('\n') + 1),
       "catalogue.tsv:3: error: has 1 columns; the header has 58"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Built built(c.text);
    EXPECT_FALSE(built.ok);
    // Only the first message is compared, so a build may add others after it.
    ASSERT_FALSE(built.d.errors.empty());
    EXPECT_EQ(Text(built.d.errors[0]), c.message);
  }
  // Windows line ends, a byte order mark and blank lines at the end are
  // accepted.
  std::string windows;
  // Puts a carriage return before each line feed. The device records must then equal those of the
  // plain text, which shows that no carriage return ends up in the last cell.
  for (char ch : good) windows += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  Built crlf("\xEF\xBB\xBF" + windows);
  EXPECT_TRUE(crlf.ok) << crlf.Errors();
  EXPECT_EQ(crlf.image.dat, Built(good).image.dat);
  Built trailing(good + "\n\r\n\n");
  EXPECT_TRUE(trailing.ok) << trailing.Errors();
  EXPECT_EQ(trailing.image.dat, Built(good).image.dat);
}

TEST(Catalogue, NoticeLimits) {
  std::string lines22, lines23;
  // The first 22 lines go to one string and the 23rd to the other; joining them below gives the
  // text that is one line too long.
  for (int i = 1; i <= 23; ++i) (i <= 22 ? lines22 : lines23) += "line\n";
  lines23 = lines22 + lines23;
  const std::string good = CatalogueText({BaseRow()});
  struct Case {
    std::string notice;
    std::string message;  // empty: accepted
  };
  // Lengths and columns count characters, and a byte order mark is not one of them, so 78
  // characters after a mark still fit. In the last case the bad byte follows six bytes but only
  // four characters, so it is reported at 5.
  const Case cases[] = {
      {lines22, ""},
      {lines23, "notice.txt:23: error: the notice frame holds 22 lines; the text has 23"},
      {std::string(78, 'x') + "\n", ""},
      {"\xEF\xBB\xBF" + std::string(78, 'x') + "\n", ""},
      {"ok\n" + std::string(79, 'x') + "\n",
       "notice.txt:2:79: error: has 79 characters; the notice frame holds 78"},
      {"a \xE2\x86\x92 b\n",
       "notice.txt:1:3: error: character 3 is code 26, which would end the text in COPY"},
      {"\xE2\x98\x83\n",
       "notice.txt:1:1: error: character 1 \"\xE2\x98\x83\" (U+2603) is not in code page 437"},
      {"\xC3\xA9t\xC3\xA9 \xC0\xA0\n",
       "notice.txt:1:5: error: malformed UTF-8 at character 5 (byte 0xC0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notice);
    Built built(good, c.notice);
    EXPECT_EQ(built.ok, c.message.empty());
    if (!c.message.empty()) {
      ASSERT_EQ(built.d.errors.size(), 1u) << built.Errors();
      EXPECT_EQ(Text(built.d.errors[0]), c.message);
    }
  }
}

TEST(Catalogue, LogoCells) {
  std::string logo = Logo();
  logo[2 * 66 + 3] = '#';  // row 2, column 3 (from 0)
  logo[44 * 66 + 64] = '2';
  Built built(CatalogueText({BaseRow()}), "n\n", logo);
  ASSERT_TRUE(built.ok) << built.Errors();
  // The image is stored column by column: 2 bytes, then 46 for a column of 45 rows. Row 2, column
  // 3 lands at 2 + 46 * 3 + 2 = 142. Ink is stored as 1 and a digit as its own value.
  std::vector<uint8_t> ghv(3360, 0);
  ghv[2 + 46 * 3 + 2] = 1;
  ghv[2 + 46 * 64 + 44] = 2;
  EXPECT_EQ(built.image.ghv, ghv);

  struct Case {
    std::string logo;
    std::string message;
  };
  // These copies are changed at row * 66 + column counted from 0, while messages count from 1: row
  // 5, column 10 is reported as 6:11.
  std::string badCell = Logo();
  badCell[5 * 66 + 10] = 'x';
  std::string shortRow = Logo();
  // Removes one cell and keeps the line end, so the logo still has 45 rows and just this one is
  // short.
  shortRow.erase(7 * 66, 1);
  std::string wideCell = Logo();
  wideCell.replace(1 * 66 + 3, 1, "\xC3\xA9");
  std::string badUtf8 = Logo();
  // Three cells give way to three bytes, so the length of the line in bytes does not change and
  // the encoding alone is at fault.
  badUtf8.replace(2 * 66 + 1, 3, "\xE0\x80\xAE");  // an overlong "."
  const Case cases[] = {
      {Logo().substr(66), "logo.txt: error: has 44 rows; the logo has 45"},
      {badCell, "logo.txt:6:11: error: a logo cell is \".\" (blank), \"#\" (ink) or a digit 2-9"},
      {shortRow, "logo.txt:8: error: has 64 columns; the logo has 65"},
      // Columns are characters: a two-byte character is one (wrong) cell.
      {wideCell, "logo.txt:2:4: error: a logo cell is \".\" (blank), \"#\" (ink) or a digit 2-9"},
      {badUtf8, "logo.txt:3:2: error: malformed UTF-8 at character 2 (byte 0xE0)"},
  };
  for (const auto& c : cases) {
    Built bad(CatalogueText({BaseRow()}), "n\n", c.logo);
    EXPECT_FALSE(bad.ok);
    ASSERT_EQ(bad.d.errors.size(), 1u) << bad.Errors();
    EXPECT_EQ(Text(bad.d.errors[0]), c.message);
  }
  // A byte order mark is no cell.
  Built marked(CatalogueText({BaseRow()}), "n\n", "\xEF\xBB\xBF" + logo);
  // The mark must not shift the first row, so the image has to match the one built without it.
  ASSERT_TRUE(marked.ok) << marked.Errors();
  EXPECT_EQ(marked.image.ghv, ghv);
}

// One build with faults in three sources. It must go on after the first error to report the rest,
// yet leave the image empty so that no half-built files can be written from it.
TEST(Catalogue, ErrorsAreAllReportedAndNothingIsBuilt) {
  Row a = BaseRow("HVN-TOO-LONG-NAME");
  a["VioMax25"] = "1234567";
  Row b = BaseRow();
  b["Technology"] = "GaAs";
  Built built(CatalogueText({a, b}), std::string(80, 'n') + "\n", "");
  EXPECT_FALSE(built.ok);
  // The five are the long name, the long VioMax25, the unknown technology, the notice line of 80
  // characters and the empty logo.
  EXPECT_EQ(built.d.errors.size(), 5u) << built.Errors();
  EXPECT_TRUE(built.image.dat.empty());
  EXPECT_TRUE(built.image.arr.empty());
}

// Dump: the text form of files that the tool did not write.
TEST(Dump, ForeignFilesTellWhatTheTextCannotKeep) {
  // The image is put together by hand, because a build would not produce these oddities. The dump
  // must report them as warnings and still write a text that builds.
  DatabaseImage image;
  image.q.assign(39, 0);
  image.q[2 + 4] = 2;   // two VIO values, only the second used
  image.q[2 + 35] = 2;  // two phrases
  // The lines belong to sections in the order of their counts. Only sections 4 and 35 have any, so
  // the first two lines are VIO values and the last two are phrases.
  const std::string arr = "100\r\n200\r\nA|B\r\n\tTAB\r\n";
  image.arr.assign(arr.begin(), arr.end());
  std::vector<uint8_t> r(198, 0);
  r[0] = 15;  // a name length beyond 11
  for (int i = 1; i <= 11; ++i) r[i] = static_cast<uint8_t>('A' + i - 1);
  r[12] = 0x03;  // unused bits set
  // Points at the second VIO value, which leaves "100" as the entry that no device uses.
  r[35] = 2;
  r[18] = 3;  // phrases 1, 2 and 9 (9 has no text)
  r[19] = 1;
  r[20] = 2;
  r[21] = 9;
  image.dat = r;
  // One whole record and 20 bytes more; the remainder is too short to be a device and is only
  // reported.
  image.dat.resize(198 + 20);  // a trailing piece
  // The second line has no line end, yet the dumped notice must end it like the first.
  const std::string copy = "FIRST\r\nSECOND";
  image.copy.assign(copy.begin(), copy.end());
  image.ghv.assign(100, 0);
  CatalogueSources sources;
  Diagnostics d;
  DumpDatabaseImage(image, sources, d);
  EXPECT_TRUE(d.errors.empty());
  std::string warnings;
  for (const auto& w : d.warnings) warnings += FormatDiagnostic(w, "warning") + "\n";
  for (const char* expected :
       {"device 1: bits 0-1 of the process byte are set", "device 1: name length 15 read as 11",
        "device 1: VioConditions names condition 9, which has no text; left out",
        "section 4: 1 of its entries are used by no device",
        "VELDRIN.DAT: warning: a trailing piece of 20 bytes", "GHV.BIN: warning: 100 bytes"})
    EXPECT_NE(warnings.find(expected), std::string::npos) << expected << "\n" << warnings;
  auto lines = SplitLines(sources.catalogue);
  // The header and one device: the trailing piece must not turn into a row.
  ASSERT_EQ(lines.size(), 2u);
  std::string row(lines[1]);
  EXPECT_EQ(row.substr(0, 12), "ABCDEFGHIJK\t");
  // The bar inside a phrase is written as a broken bar, the tab as its glyph.
  EXPECT_NE(row.find("\tA\xC2\xA6"
                     "B | \xE2\x97\x8BTAB\t"),
            std::string::npos)
      << row;
  EXPECT_EQ(sources.notice, "FIRST\nSECOND\n");

  // Built again, the phrases come back as they were.
  Built again(sources.catalogue, sources.notice, sources.logo);
  ASSERT_TRUE(again.ok) << again.Errors();
  // The broken bar and the tab's glyph exist only in the text form. The bar had to be replaced
  // there because a plain one separates conditions; the build must turn both back into the
  // original bytes.
  EXPECT_NE(AsText(again.image.arr).find("A|B\r\n\tTAB\r\n"), std::string::npos);
}

// What a build would refuse is cut by the dump, with a warning, so that the
// dump of anything the program loads builds again, and its dump is the same.
TEST(Dump, WritesOnlyWhatABuildTakes) {
  // Starts from a valid image, so that the changes below are the only things for the dump to cut.
  Built base(CatalogueText({BaseRow()}));
  ASSERT_TRUE(base.ok) << base.Errors();
  DatabaseImage image = base.image;
  std::string copy;
  // 25 lines, three more than the notice frame holds, the second of them 90 characters long where
  // 78 fit.
  for (int i = 1; i <= 25; ++i) copy += (i == 2 ? std::string(90, 'w') : "line") + "\r\n";
  image.copy.assign(copy.begin(), copy.end());
  // Two phrases, the last section of VELDRIN.ARR: one of blanks alone and
  // one with code 0 at its end.
  ASSERT_EQ(base.image.q[2 + 35], 0);
  std::string arr(image.arr.begin(), image.arr.end());
  arr += "   \r\nRL = 2 k";
  // The zeros are added as a counted string, because a literal would end at the first of them.
  arr += std::string(2, '\0') + "\r\n";
  image.arr.assign(arr.begin(), arr.end());
  // The count must match the two lines appended above, or the loader's view of the sections would
  // not include them.
  image.q[2 + 35] = 2;
  image.dat[18] = 2;  // VioConditions: phrases 1 and 2
  image.dat[19] = 1;
  image.dat[20] = 2;

  CatalogueSources sources;
  Diagnostics d;
  DumpDatabaseImage(image, sources, d);
  std::string warnings;
  for (const auto& w : d.warnings) warnings += FormatDiagnostic(w, "warning") + "\n";
  for (const char* expected : {"COPY: warning: 25 lines; those after line 22 are left out",
                               "COPY:2:79: warning: the characters after column 78 are left out",
                               "VioConditions: a condition of blanks alone is left out",
                               "VioConditions: code 0 is written as a blank"})
    EXPECT_NE(warnings.find(expected), std::string::npos) << expected << "\n" << warnings;
  // Both cuts keep the beginning: the first 22 lines, and the first 78 characters of the long one.
  EXPECT_EQ(SplitLines(sources.notice).size(), 22u);
  EXPECT_EQ(SplitLines(sources.notice)[1], std::string(78, 'w'));

  Built again(sources.catalogue, sources.notice, sources.logo);
  ASSERT_TRUE(again.ok) << again.Errors();
  // The second dump must equal the first and raise no warning, which shows that the first one had
  // already removed whatever a build cannot keep.
  CatalogueSources twice;
  Diagnostics quiet;
  DumpDatabaseImage(again.image, twice, quiet);
  EXPECT_EQ(twice.catalogue, sources.catalogue);
  EXPECT_EQ(twice.notice, sources.notice);
  // The message is put together only when the check fails, so front() is called only when there is
  // a warning to take.
  EXPECT_TRUE(quiet.warnings.empty()) << FormatDiagnostic(quiet.warnings.front(), "warning");
}

}  // namespace
}  // namespace tessavar::database
