// The loader on files that are not what they should be: empty or one byte
// long, far too large, one endless line, counts that ask for lines that are
// not there, binary garbage. Loading never fails: it keeps what it can read,
// within the limits of the device table and the dictionaries.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "database/database_files.h"
#include "database/loading.h"
#include "database/lookups.h"
#include "database/tests/temp_folder.h"
#include "platform/console/headless_console.h"

namespace tessavar::database {
namespace {

using testing::TempFolder;

struct Loaded {
  explicit Loaded(const TempFolder& folder) : platform(console, platform::FileSystem(folder.dir)) {
    LoadDatabase(platform, db);
  }
  platform::HeadlessConsole console;
  platform::Platform platform;
  Database db;
};

// VELDRIN.Q with every count the same.
std::string AllCounts(uint8_t count) {
  std::string q(39, static_cast<char>(count));
  q[0] = q[1] = q[38] = '\0';
  return q;
}

std::string Record(const std::string& name) {
  std::string r(198, '\0');
  r[0] = static_cast<char>(name.size());
  r.replace(1, name.size(), name);
  return r;
}

// Every value of every dictionary, minima and maxima.
template <typename Visit>
void ForEachValue(const Database& db, Visit visit) {
  for (int k = 0; k < kSectionCount; ++k)
    for (int i = 0; i <= kDictionaryEntries; ++i) visit(k, i, db.dictionaries[k][i]);
  for (int k : {kTemperatureSection, kSingleSupplySection})
    for (int i = 0; i <= kDictionaryEntries; ++i) visit(k, i, db.MaximaOf(k)[i]);
}

size_t FilledValues(const Database& db) {
  size_t filled = 0;
  ForEachValue(db, [&](int, int, const std::string& v) { filled += !v.empty(); });
  return filled;
}

struct TinyCase {
  const char* name;
  std::string q, arr, dat;
  uint16_t word;
  uint8_t count0;
  const char* firstMinimum;  // section 0, entry 1
  int devices;
};

TEST(BadFiles, EmptyAndOneByteFilesLoadWhatTheyHold) {
  const TinyCase cases[] = {
      {"all empty", "", "", "", 0, 0, "", 0},
      {"one byte each", "\x07", "5", "x", 7, 0, "", 0},
      {"a count without its lines", std::string("\x34\x12\x02", 3), "7", "", 0x1234, 2, "7", 0},
      {"one byte short of a record", "", "", std::string(197, 'r'), 0, 0, "", 0},
      {"one record and one byte", "", "", Record("A1") + "z", 0, 0, "", 1},
  };
  for (const TinyCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.Write("VELDRIN.Q", c.q);
    folder.Write("VELDRIN.ARR", c.arr);
    folder.Write("VELDRIN.DAT", c.dat);
    Loaded l(folder);
    EXPECT_EQ(l.db.qWord, c.word);
    EXPECT_EQ(l.db.sectionCounts[0], c.count0);
    EXPECT_EQ(l.db.dictionaries[0][1], c.firstMinimum);
    EXPECT_EQ(l.db.DeviceCount(), c.devices);
    EXPECT_EQ(FilledValues(l.db), std::string(c.firstMinimum).empty() ? 0u : 1u);
  }
}

TEST(BadFiles, AHugeDeviceFileKeepsItsFirstThousandDevices) {
  TempFolder folder;
  std::string dat;
  for (int n = 1; n <= 5000; ++n) dat += Record("D" + std::to_string(n));
  folder.Write("VELDRIN.DAT", dat);
  Loaded l(folder);
  ASSERT_EQ(l.db.DeviceCount(), kMaxDevices);
  EXPECT_EQ(l.db.deviceTable.size(), size_t{kMaxDevices});
  EXPECT_EQ(DeviceName(l.db, 1), "D1");
  EXPECT_EQ(DeviceName(l.db, 1000), "D1000");
  EXPECT_EQ(DeviceName(l.db, 1001), "");
}

TEST(BadFiles, AValueFileOfOneEndlessLineFillsOneValue) {
  TempFolder folder;
  folder.Write("VELDRIN.Q", AllCounts(255));
  // Longer than the loader ever reads, and no line end anywhere.
  folder.Write("VELDRIN.ARR", std::string(kValueFileLimit + (size_t{4} << 20), 'A'));
  Loaded l(folder);
  EXPECT_EQ(l.db.dictionaries[0][1], "AAA");
  EXPECT_EQ(FilledValues(l.db), 1u);
}

TEST(BadFiles, CountsAskingForMoreLinesThanThereAreLeaveTheRestEmpty) {
  TempFolder folder;
  folder.Write("VELDRIN.Q", AllCounts(255));
  folder.Write("VELDRIN.ARR", "1\r\n22\r\n333\r\n");
  Loaded l(folder);
  EXPECT_EQ(l.db.dictionaries[0][1], "1");
  EXPECT_EQ(l.db.dictionaries[0][2], "22");
  EXPECT_EQ(l.db.dictionaries[0][3], "333");
  EXPECT_EQ(FilledValues(l.db), 3u);
}

TEST(BadFiles, ControlAndHighBytesInAValueAreKeptAsCharacters) {
  TempFolder folder;
  std::string q = AllCounts(0);
  q[2 + 35] = 2;  // the condition phrases, 50 characters
  folder.Write("VELDRIN.Q", q);
  std::string first = std::string("\x00\x01\x07\x08\x09\x0A\x0C\x1B\x7F\x80\xB3\xFF", 12);
  folder.Write("VELDRIN.ARR", first + "\r" + "\x0A\x0A" + "\r");
  Loaded l(folder);
  EXPECT_EQ(l.db.dictionaries[35][1], first);
  // A line feed right after the carriage return belongs to the line end;
  // the next one is the value's.
  EXPECT_EQ(l.db.dictionaries[35][2], "\x0A");
}

TEST(BadFiles, GarbageFilesLoadWithinTheLimits) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    auto garbage = [&](size_t size) {
      std::string bytes(size, '\0');
      for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
      return bytes;
    };
    TempFolder folder;
    folder.Write("VELDRIN.Q", garbage(random() % 64));
    folder.Write("VELDRIN.ARR", garbage(random() % 20000));
    folder.Write("VELDRIN.DAT", garbage(random() % 5000));
    Loaded l(folder);
    EXPECT_LE(l.db.DeviceCount(), 25);
    ForEachValue(l.db, [&](int k, int i, const std::string& v) {
      EXPECT_LE(v.size(), kSectionLength[k]) << k << "/" << i;
      EXPECT_EQ(v.find('\r'), std::string::npos) << k << "/" << i;
      EXPECT_EQ(v.find('\x1A'), std::string::npos) << k << "/" << i;
      if (i == 0 || i > l.db.sectionCounts[k]) {
        EXPECT_EQ(v, "") << k << "/" << i;
      }
    });
    // Every lookup stays inside what was loaded.
    for (int device = 0; device <= l.db.DeviceCount() + 1; ++device)
      for (const ParameterInfo& p : ParameterCatalogue()) {
        EXPECT_LE(Value(l.db, device, p.id).size(), 50u);
        EXPECT_LE(Conditions(l.db, device, p.id).size(), p.conditionMaximum);
      }
  }
}

}  // namespace
}  // namespace tessavar::database
