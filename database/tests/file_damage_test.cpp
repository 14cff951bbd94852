// Files that disagree: each is refused with its name and what is wrong, and
// what the format allows (an empty database, extra lines, a Ctrl-Z after the
// last line, a counts file without its reserved byte) still opens.
#include "database/file_damage.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "database/database_files.h"
#include "database/lookups.h"
#include "database/pc_text.h"
#include "database/tests/temp_folder.h"
#include "testing/device_fixture.h"

namespace tessavar::database {
namespace {

using testing::TempFolder;
using enum ParameterId;

std::string Text(const std::vector<uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// The three files of two devices with values, ranges and conditions.
struct Files {
  std::string q, arr, dat;
};

Files ValidFiles() {
  tessavar::testing::DeviceFixture f;
  int a = f.AddDevice("OPA1", "DUAL");
  f.Set(a, VioMax25, "500");
  f.SetPair(a, VccDual, "2", "18");
  f.SetConditions(a, VioMax25, {"RS=50", "VO=0"});
  int b = f.AddDevice("OPB22", "SINGLE");
  f.Set(b, VioMax25, "25");
  f.SetPair(b, VccSingle, "3", "36");
  f.Set(b, Noise10kHz, "9");
  f.SetConditions(b, Noise10kHz, {"RS=20"});
  return {Text(WriteSectionCounts(f.db)), Text(WriteValueDictionaries(f.db)),
          Text(WriteDeviceRecords(f.db))};
}

constexpr size_t kRecord = kRecordSize;

std::vector<std::string> Damage(const Files& files) {
  TempFolder folder;
  folder.Write("VELDRIN.Q", files.q);
  folder.Write("VELDRIN.ARR", files.arr);
  folder.Write("VELDRIN.DAT", files.dat);
  std::vector<std::string> texts;
  for (const FileDamage& d : FindDamage(platform::FileSystem(folder.dir)))
    texts.push_back(DamageText(d));
  return texts;
}

// The files with one change made.
template <typename Change>
Files Changed(Change change) {
  Files files = ValidFiles();
  change(files);
  return files;
}

// The number of lines the valid files' counts ask for.
size_t ValidLines() {
  Files files = ValidFiles();
  size_t lines = 0;
  for (char c : files.arr) lines += c == '\r';
  return lines;
}

std::string CutLines(std::string arr, size_t lines) {
  size_t at = 0;
  for (size_t i = 0; i < lines; ++i) at = arr.find("\r\n", at) + 2;
  return arr.substr(0, at);
}

struct DamageCase {
  const char* name;
  Files files;
  std::vector<std::string> found;
};

TEST(FileDamage, EachDisagreementIsNamedWithItsFile) {
  const size_t lines = ValidLines();
  const std::string all = std::to_string(lines);
  const DamageCase cases[] = {
      {"valid", ValidFiles(), {}},
      {"all three empty", {"", "", ""}, {}},
      {"extra lines after the last section",
       Changed([](Files& f) { f.arr += "spare\r\nlines\r\n"; }),
       {}},
      {"a Ctrl-Z after the last line", Changed([](Files& f) { f.arr += '\x1A'; }), {}},
      {"counts without the reserved byte", Changed([](Files& f) { f.q.pop_back(); }), {}},
      {"a last line without its line end",
       Changed([](Files& f) { f.arr.resize(f.arr.size() - 2); }),
       {}},
      {"device file truncated",
       Changed([](Files& f) { f.dat.resize(2 * kRecord - 6); }),
       {"VELDRIN.DAT: 390 bytes, not whole records of 198"}},
      {"device file one byte long",
       Changed([](Files& f) { f.dat += 'x'; }),
       {"VELDRIN.DAT: 397 bytes, not whole records of 198"}},
      {"more records than the table holds",
       Changed([](Files& f) { f.dat = std::string(1001 * kRecord, '\0'); }),
       {"VELDRIN.DAT: 1001 records, at most 1000"}},
      {"a thousand empty records",
       Changed([](Files& f) { f.dat = std::string(1000 * kRecord, '\0'); }),
       {}},
      {"an index past its dictionary",
       Changed([](Files& f) { f.dat[kRecord + Parameter(VioMax25).recordOffset] = 3; }),
       {"VELDRIN.DAT: device 2: VioMax25 index 3 past 2 values"}},
      {"the dual maximum past its dictionary",
       Changed([](Files& f) { f.dat[kDualMaximumOffset] = 9; }),
       {"VELDRIN.DAT: device 1: VccDual index 9 past 1 values"}},
      {"a name longer than eleven",
       Changed([](Files& f) { f.dat[kRecord + kNameOffset] = 12; }),
       {"VELDRIN.DAT: device 2: a name of 12 characters, at most 11"}},
      {"seventeen VIO conditions",
       Changed([](Files& f) { f.dat[Parameter(VioMax25).conditionOffset] = 17; }),
       {"VELDRIN.DAT: device 1: 17 VioMax25 conditions, at most 16"}},
      {"eleven noise conditions",
       Changed([](Files& f) { f.dat[kRecord + Parameter(Noise10Hz).conditionOffset] = 11; }),
       {"VELDRIN.DAT: device 2: 11 Noise10Hz conditions, at most 10"}},
      {"a condition past the phrases",
       Changed([](Files& f) { f.dat[Parameter(VioMax25).conditionOffset + 2] = 4; }),
       {"VELDRIN.DAT: device 1: VioMax25 condition 4 past 3 phrases"}},
      {"dictionaries cut short by a line",
       Changed([&](Files& f) { f.arr = CutLines(f.arr, lines - 1); }),
       {"VELDRIN.ARR: cut short: " + std::to_string(lines - 1) + " lines, VELDRIN.Q counts " +
        all}},
      {"a Ctrl-Z before the last line",
       Changed([&](Files& f) {
         f.arr = CutLines(f.arr, 2) + "\x1A" + f.arr.substr(CutLines(f.arr, 2).size());
       }),
       {"VELDRIN.ARR: cut short: 2 lines, VELDRIN.Q counts " + all}},
      {"counts cut short",
       Changed([](Files& f) { f.q.resize(20); }),
       {"VELDRIN.Q: 20 bytes, its counts need 38",
        // The counts from byte 20 on read as 0: the records point past them.
        "VELDRIN.DAT: device 1: VioMax25 condition 1 past 0 phrases"}},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Damage(c.files), c.found);
  }
}

// Garbage in any one file is noticed, whatever the bytes are.
TEST(FileDamage, GarbageInAnyFileIsRefused) {
  std::mt19937 random(1992);
  auto garbage = [&](size_t size) {
    std::string bytes(size, '\0');
    // Counts and indexes from the top half: more than two devices' files hold.
    for (char& c : bytes) c = static_cast<char>(128 + random() % 128);
    return bytes;
  };
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    EXPECT_FALSE(Damage(Changed([&](Files& f) { f.q = garbage(39); })).empty());
    EXPECT_FALSE(Damage(Changed([&](Files& f) { f.dat = garbage(2 * kRecord); })).empty());
    // Lines of garbage without a carriage return are one line at most.
    EXPECT_FALSE(Damage(Changed([&](Files& f) { f.arr = garbage(f.arr.size()); })).empty());
  }
}

// A file that cannot be opened is not judged here: the opening check names
// it.
TEST(FileDamage, MissingFilesAreLeftToTheOpeningCheck) {
  TempFolder folder;
  EXPECT_TRUE(FindDamage(platform::FileSystem(folder.dir)).empty());
}

}  // namespace
}  // namespace tessavar::database

namespace tessavar::database {
namespace {

// The check counts lines as the loader reads them, on any mix of line ends,
// line feeds alone and Ctrl-Z: counts that ask for exactly the lines read
// pass, one more is refused.
TEST(FileDamage, CountsLinesAsTheLoaderReadsThem) {
  std::mt19937 random(437);
  const char pieces[] = {'\r', '\n', '\x1A', 'a', ' '};
  for (int round = 0; round < 200; ++round) {
    std::string arr;
    for (int n = random() % 40; n > 0; --n) arr += pieces[random() % std::size(pieces)];
    const std::vector<uint8_t> bytes(arr.begin(), arr.end());
    const size_t lines = PcTextLines(bytes).size();
    for (size_t asked : {lines, lines + 1}) {
      SCOPED_TRACE(::testing::Message() << "round " << round << ", asked " << asked);
      std::string q(39, '\0');
      q[2 + kConditionSection] = static_cast<char>(asked);
      TempFolder folder;
      folder.Write("VELDRIN.Q", q);
      folder.Write("VELDRIN.ARR", arr);
      folder.Write("VELDRIN.DAT", "");
      EXPECT_EQ(FindDamage(platform::FileSystem(folder.dir)).empty(), asked == lines);
    }
  }
}

}  // namespace
}  // namespace tessavar::database
