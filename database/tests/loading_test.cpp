// The loader against files written byte by byte from their format.
#include "database/loading.h"

#include <gtest/gtest.h>

#include "testing/field_bytes.h"

#include <string>
#include <vector>

#include "database/lookups.h"
#include "database/tests/temp_folder.h"
#include "platform/console/headless_console.h"
#include "testing/page_probe.h"

namespace tessavar::database {
namespace {

using testing::TempFolder;

// VELDRIN.Q: the word (low byte first), 36 counts, one reserved byte.
std::string SectionCountsFile(const std::array<uint8_t, 36>& counts, uint16_t word = 0) {
  // The file comes to 2 + 36 + 1 = 39 bytes, with the count of section k at byte 2 + k; a test
  // that patches the returned string relies on that.
  std::string q;
  q += static_cast<char>(word & 0xFF);
  q += static_cast<char>(word >> 8);
  for (uint8_t c : counts) q += static_cast<char>(c);
  q += '\0';
  return q;
}

// Loads the folder's files as the object is built, so a test must write them before it makes a
// Loaded. Later changes to the folder reach db only through another LoadDatabase call.
struct Loaded {
  explicit Loaded(const TempFolder& folder) : platform(console, platform::FileSystem(folder.dir)) {
    LoadDatabase(platform, db);
  }
  // Members are built in the order they are declared, whatever the initialiser list says, and
  // platform is built from console. Keep console first.
  platform::HeadlessConsole console;
  platform::Platform platform;
  Database db;
};

// Byte 0 is the length and bytes 1 to 11 the name; further characters are dropped. The length is
// passed apart from the name so that the two can disagree, and fill shows in every byte the name
// leaves over.
std::string Record(std::string_view name, uint8_t nameLength, uint8_t fill = 0) {
  std::string r(198, static_cast<char>(fill));
  r[0] = static_cast<char>(nameLength);
  for (size_t i = 0; i < name.size() && i < 11; ++i) r[1 + i] = name[i];
  return r;
}

TEST(LoadDatabase, EverySectionInOrderWithItsCount) {
  // Section k holds k % 4 entries, "A1", "A2", ... with the letter of the
  // section; the pair sections have a second pass in lower case.
  std::array<uint8_t, 36> counts{};
  // Counts run 0, 1, 2, 3 and repeat, so section 0 adds no line and section 2 adds C1, C2, c1, c2:
  // only section 2 shows the second pass. Letters start over after 26, so section 27 writes B1 to
  // B3.
  std::string arr;
  for (int k = 0; k < 36; ++k) {
    counts[k] = static_cast<uint8_t>(k % 4);
    for (int i = 1; i <= counts[k]; ++i)
      arr += std::string(1, char('A' + k % 26)) + std::to_string(i) + "\r\n";
    if (k == 0 || k == 2)
      for (int i = 1; i <= counts[k]; ++i)
        arr += std::string(1, char('a' + k)) + std::to_string(i) + "\r\n";
  }
  // One line more than the counts ask for. If the loader stored it, the sweep over entries 1 to
  // 255 would find a text too many.
  arr += "never read\r\n";
  TempFolder folder;
  folder.Write("VELDRIN.Q", SectionCountsFile(counts, 0x1234));
  folder.Write("VELDRIN.ARR", arr);
  folder.Write("VELDRIN.DAT", "");
  Loaded l(folder);
  EXPECT_EQ(l.db.qWord, 0x1234);
  EXPECT_TRUE(std::equal(counts.begin(), counts.end(), l.db.sectionCounts.begin()));
  for (int k = 0; k < 36; ++k) {
    SCOPED_TRACE(k);
    for (int i = 1; i <= 255; ++i) {
      std::string expected =
          i <= counts[k] ? std::string(1, char('A' + k % 26)) + std::to_string(i) : "";
      ASSERT_EQ(l.db.dictionaries[k][i], expected) << "entry " << i;
    }
    EXPECT_EQ(l.db.dictionaries[k][0], "");
  }
  EXPECT_EQ(l.db.MaximaOf(kTemperatureSection)[1], "");  // section 0 has count 0
  EXPECT_EQ(l.db.MaximaOf(kSingleSupplySection)[1], "c1");
  EXPECT_EQ(l.db.MaximaOf(kSingleSupplySection)[2], "c2");
  EXPECT_EQ(l.db.MaximaOf(kSingleSupplySection)[3], "");
  EXPECT_EQ(l.db.DeviceCount(), 0);
}

// Every text's number is read beside it, the pair maxima's too; entries
// beyond the count, and entry 0, are no number.
TEST(LoadDatabase, ReadsTheNumberOfEveryText) {
  std::array<uint8_t, 36> counts{};
  // Section 2 takes four lines: minima 3 and -4, then maxima 36 and 999. Section 4 takes the next
  // four, so its entry 3 is 1E3 with a blank before it.
  counts[2] = 2;  // VccSingle pairs
  counts[4] = 4;
  std::string arr =
      "3\r\n-4\r\n"
      "36\r\n999\r\n"
      "500\r\n999\r\n 1E3\r\nNA\r\n";
  TempFolder folder;
  folder.Write("VELDRIN.Q", SectionCountsFile(counts));
  folder.Write("VELDRIN.ARR", arr);
  Loaded l(folder);
  // Compares each stored number with one read afresh from the stored text, empty entries included,
  // so texts and numbers cannot drift apart by an index.
  for (int k = 0; k < 36; ++k)
    for (int i = 0; i <= 255; ++i)
      ASSERT_EQ(l.db.numbers[k][i].Key(), ValueNumber::Of(l.db.dictionaries[k][i]).Key())
          << k << " " << i;
  for (int k : {kTemperatureSection, kSingleSupplySection})
    for (int i = 0; i <= 255; ++i)
      ASSERT_EQ(l.db.MaximumNumbersOf(k)[i].Key(), ValueNumber::Of(l.db.MaximaOf(k)[i]).Key());
  // Magnitude drops the sign. Below, 999 keeps its magnitude though it counts as not available,
  // and the blank before 1E3 does not stop it from reading as 1000.
  EXPECT_EQ(l.db.numbers[2][2].Magnitude(), 4);  // of "-4"
  EXPECT_TRUE(l.db.MaximumNumbersOf(kSingleSupplySection)[2].IsNotAvailable());
  EXPECT_EQ(l.db.MaximumNumbersOf(kSingleSupplySection)[2].Magnitude(), 999);
  EXPECT_EQ(l.db.numbers[4][3].Magnitude(), 1000);
  EXPECT_FALSE(l.db.numbers[4][4].IsNumber());
  EXPECT_FALSE(l.db.numbers[4][5].IsNumber());
  EXPECT_FALSE(l.db.numbers[4][0].IsNumber());
}

// Section counts for the line-reading cases: only the named sections count.
struct ArrCase {
  const char* what;
  std::vector<std::pair<int, int>> counts;  // (section, count)
  std::string arr;
  std::vector<std::tuple<int, int, std::string>> entries;  // (section, entry, value)
  std::vector<std::tuple<int, std::string>> maxima;        // (entry of section 0, value)
};

TEST(LoadDatabase, LineRules) {
  // The rest of a cut line is thrown away: section 9 keeps 4 characters, so 12345678 gives 1234
  // and the next entry is 9, not 5678. A literal is split where a hex digit follows a hex escape,
  // as the compiler would take both as one escape.
  const ArrCase cases[] = {
      {"pair section: minima pass, then maxima pass",
       {{0, 3}},
       "0\r\n-40\r\n-55\r\n70\r\n85\r\n125\r\n",
       {{0, 1, "0"}, {0, 2, "-40"}, {0, 3, "-55"}},
       {{1, "70"}, {2, "85"}, {3, "125"}}},
      {"a count of 0 reads no line",
       {{17, 1}, {18, 0}, {19, 1}},
       "5\r\n1.0E6\r\n",
       {{17, 1, "5"}, {18, 1, ""}, {19, 1, "1.0E6"}},
       {}},
      {"a value is the first N characters of its line",
       {{9, 2}},
       "12345678\r\n9\r\n",
       {{9, 1, "1234"}, {9, 2, "9"}},
       {}},
      {"CR alone ends a line, LF alone does not",
       {{34, 2}},
       "a\nb\rc\r\n",
       {{34, 1, "a\nb"}, {34, 2, "c"}},
       {}},
      {"only one LF after a CR is skipped",
       {{34, 2}},
       "a\r\n\nb\r\n",
       {{34, 1, "a"}, {34, 2, "\nb"}},
       {}},
      {"Ctrl-Z ends the readable text",
       {{34, 3}},
       "first\r\nsec\x1Aond\r\nthird\r\n",
       {{34, 1, "first"}, {34, 2, "sec"}, {34, 3, ""}},
       {}},
      {"blanks belong to the value; an empty line is an empty value",
       {{34, 3}},
       " 5 \r\n\r\n7\r\n",
       {{34, 1, " 5 "}, {34, 2, ""}, {34, 3, "7"}},
       {}},
      {"fewer lines than the count: the rest stay empty",
       {{33, 2}, {35, 2}},
       "12\r\n",
       {{33, 1, "12"}, {33, 2, ""}, {35, 1, ""}, {35, 2, ""}},
       {}},
      {"the last line needs no line end",
       {{35, 2}},
       "RL = 2 k\xEA\r\nTA = 25\xF8"
       "C",
       {{35, 1, "RL = 2 k\xEA"},
        {35, 2,
         "TA = 25\xF8"
         "C"}},
       {}},
      {"a condition phrase keeps 50 characters",
       {{35, 1}},
       std::string(60, 'x') + "\r\n",
       {{35, 1, std::string(50, 'x')}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<uint8_t, 36> counts{};
    for (auto [k, n] : c.counts) counts[k] = static_cast<uint8_t>(n);
    TempFolder folder;
    folder.Write("VELDRIN.Q", SectionCountsFile(counts));
    folder.Write("VELDRIN.ARR", c.arr);
    Loaded l(folder);
    for (const auto& [k, i, value] : c.entries)
      EXPECT_EQ(l.db.dictionaries[k][i], value) << k << "/" << i;
    for (const auto& [i, value] : c.maxima)
      EXPECT_EQ(l.db.MaximaOf(kTemperatureSection)[i], value) << i;
  }
}

TEST(LoadDatabase, ShortSectionCountsFileReadsMissingCountsAsZero) {
  TempFolder folder;
  std::string q = SectionCountsFile({}, 7);
  q[2] = 1;   // section 0
  q[4] = 1;   // section 2
  q[10] = 1;  // section 8, cut off below
  q.resize(6);
  folder.Write("VELDRIN.Q", q);
  folder.Write("VELDRIN.ARR", "0\r\n70\r\n3\r\n32\r\n0.5\r\n");
  Loaded l(folder);
  EXPECT_EQ(l.db.qWord, 7);
  EXPECT_EQ(l.db.sectionCounts[0], 1);
  EXPECT_EQ(l.db.sectionCounts[2], 1);
  EXPECT_EQ(l.db.sectionCounts[8], 0);
  EXPECT_EQ(l.db.dictionaries[0][1], "0");
  EXPECT_EQ(l.db.MaximaOf(kTemperatureSection)[1], "70");
  EXPECT_EQ(l.db.dictionaries[2][1], "3");
  EXPECT_EQ(l.db.MaximaOf(kSingleSupplySection)[1], "32");
  EXPECT_EQ(l.db.dictionaries[8][1], "");
}

struct DatCase {
  size_t bytes;
  int devices;
};

// Only whole records of 198 bytes count, and at most 1000 of them: 197 bytes give none, 3 * 198 +
// 50 = 644 give 3, and 1003 records with 7 bytes over give 1000.
TEST(LoadDatabase, DeviceRecords) {
  const DatCase cases[] = {
      {0, 0}, {197, 0}, {198, 1}, {3 * 198 + 50, 3}, {1000 * 198, 1000}, {1003 * 198 + 7, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::string dat;
    // Adds whole records until there are enough bytes; the resize below then cuts the last one to
    // size. Each record is filled with the low byte of n, which marks its last byte.
    for (size_t n = 0; dat.size() < c.bytes; ++n)
      dat +=
          Record("D" + std::to_string(n + 1),
                 static_cast<uint8_t>(1 + std::to_string(n + 1).size()), static_cast<uint8_t>(n));
    dat.resize(c.bytes);
    TempFolder folder;
    folder.Write("VELDRIN.DAT", dat);
    Loaded l(folder);
    EXPECT_EQ(l.db.DeviceCount(), c.devices);
    EXPECT_EQ(l.db.deviceTable.size(), static_cast<size_t>(c.devices));
    if (c.devices > 0) {
      EXPECT_EQ(DeviceName(l.db, 1), "D1");
      EXPECT_EQ(DeviceName(l.db, c.devices), "D" + std::to_string(c.devices));
      // The last byte shows that records do not slide against each other: for device 1000 it is
      // 999 mod 256 = 231.
      EXPECT_EQ(l.db.Device(c.devices).fields[197], static_cast<uint8_t>(c.devices - 1));
    }
  }
}

TEST(LoadDatabase, RecordsAreKeptByteForByte) {
  std::string r(198, '\0');
  // As 7 is odd, the 198 values all differ and a moved byte shows. They take in 10 at byte 1, 13
  // at byte 38 and 26 at byte 113, codes with a meaning in VELDRIN.ARR that must pass through here
  // as plain data.
  for (int i = 0; i < 198; ++i) r[i] = static_cast<char>(i * 7 + 3);
  TempFolder folder;
  folder.Write("veldrin.dat", r);  // the name's letter case does not matter
  Loaded l(folder);
  ASSERT_EQ(l.db.DeviceCount(), 1);
  for (int i = 0; i < 198; ++i)
    EXPECT_EQ(l.db.Device(1).fields[i], static_cast<uint8_t>(i * 7 + 3));
}

TEST(LoadDatabase, BadLengthBytesStayInsideTheirFields) {
  // The name's length byte claims 200, yet 11 characters come back. The 0xFF fill also puts 255,
  // the highest entry a byte can name, in the index bytes.
  std::string r = Record("ABCDEFGHIJK", 200, 0xFF);
  r[18] = static_cast<char>(40);  // VIO conditions: at most 16
  r[37] = static_cast<char>(11);  // alpha VIO conditions: at most 10
  TempFolder folder;
  folder.Write("VELDRIN.DAT", r);
  Loaded l(folder);
  EXPECT_EQ(DeviceName(l.db, 1), "ABCDEFGHIJK");
  EXPECT_EQ(tessavar::testing::FieldBytes(Conditions(l.db, 1, ParameterId::VioMax25)),
            std::string(16, '\xFF'));
  EXPECT_EQ(tessavar::testing::FieldBytes(Conditions(l.db, 1, ParameterId::AlphaVio)),
            std::string(10, '\xFF'));
  // Index 255 of an empty dictionary reads empty.
  EXPECT_EQ(Value(l.db, 1, ParameterId::VioMax25), "");
  EXPECT_EQ(ConditionPhrase(l.db, 255), "");
}

TEST(LoadDatabase, MissingFilesLoadNothingAndAReloadStartsAfresh) {
  TempFolder folder;
  {
    Loaded l(folder);
    EXPECT_EQ(l.db.DeviceCount(), 0);
    EXPECT_EQ(l.db.sectionCounts, (std::array<int, 36>{}));
  }
  std::array<uint8_t, 36> counts{};
  counts[4] = 1;
  folder.Write("VELDRIN.Q", SectionCountsFile(counts));
  folder.Write("VELDRIN.ARR", "500\r\n");
  folder.Write("VELDRIN.DAT", Record("X", 1));
  Loaded l(folder);
  EXPECT_EQ(l.db.dictionaries[4][1], "500");
  EXPECT_EQ(l.db.numbers[4][1].Magnitude(), 500);
  std::filesystem::remove(folder.dir / "VELDRIN.ARR");
  std::filesystem::remove(folder.dir / "VELDRIN.DAT");
  // Loads again into the same Database, where entry 1 of section 4 still holds 500 and its number;
  // both must go. VELDRIN.Q was left in place, so the count stays 1 though no text backs it.
  LoadDatabase(l.platform, l.db);
  EXPECT_EQ(l.db.dictionaries[4][1], "");
  EXPECT_FALSE(l.db.numbers[4][1].IsNumber());
  EXPECT_EQ(l.db.DeviceCount(), 0);
  EXPECT_EQ(l.db.sectionCounts[4], 1);
}

}  // namespace
}  // namespace tessavar::database
