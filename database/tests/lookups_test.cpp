/*
 * Checks how the index bytes of a device record turn into texts, pairs and condition phrases. The
 * fixture reads no files: it writes one record and a few dictionary entries straight into a
 * Database, and the tests query that through the lookup functions. Device numbers and entries both
 * start at 1, and index 0 means no value. Each test gets a fixture of its own, so changing the
 * record in one does not touch the others.
 */
#include "database/lookups.h"
#include "database/database_files.h"

#include <gtest/gtest.h>

#include "testing/field_bytes.h"

#include <string>

namespace tessavar::database {
namespace {

using enum ParameterId;

// A database with one device whose index bytes are set by hand.
struct LookupsTest : ::testing::Test {
  LookupsTest() {
    std::array<uint8_t, kRecordSize> r{};
    // The first character is the length byte, 5, followed by the five letters and digits it
    // counts. The escape ends at V, which is no hex digit.
    const std::string name = "\x05VX101";
    std::copy(name.begin(), name.end(), r.begin());
    r[14] = 2;   // temperature pair 2
    r[15] = 1;   // dual minimum
    r[16] = 1;   // single pair 1
    r[17] = 2;   // dual maximum
    r[35] = 0;   // VioMax25: no value
    r[36] = 3;   // VioMaxTemp: beyond the filled entries
    r[72] = 1;   // IioTyp25
    r[197] = 1;  // DataBookPage
    r[61] = 2;   // IIO conditions: phrases 2 and 1
    r[62] = 2;
    r[63] = 1;
    // The first record pushed is device 1, although it sits at position 0 of deviceTable.
    db.deviceTable.push_back(RecordFromBytes(r));
    db.ResetMatchList();
    db.dictionaries[0][1] = "0";
    db.MaximaOf(kTemperatureSection)[1] = "70";
    db.dictionaries[0][2] = "-40";
    db.MaximaOf(kTemperatureSection)[2] = "85";
    db.dictionaries[1][1] = "2";
    db.dictionaries[3][1] = "16";
    db.dictionaries[3][2] = "18";
    db.dictionaries[2][1] = "3";
    db.MaximaOf(kSingleSupplySection)[1] = "32";
    db.dictionaries[4][1] = "500";
    db.dictionaries[5][1] = "800";
    db.dictionaries[8][1] = "0.5";
    db.dictionaries[34][1] = "2-118";
    // Split because the digits 15 would otherwise be read as part of the hex escape; the same goes
    // for the C in the next phrase.
    db.dictionaries[35][1] =
        "VCC\xF1 = \xF1"
        "15 V";
    db.dictionaries[35][2] =
        "TA = 25\xF8"
        "C";
    db.matchList[1] = 1;
    db.matchCount = 1;
  }
  Database db;
};

TEST_F(LookupsTest, Values) {
  EXPECT_EQ(DeviceName(db, 1), "VX101");
  EXPECT_EQ(Value(db, 1, IioTyp25), "0.5");
  EXPECT_EQ(Value(db, 1, DataBookPage), "2-118");
  EXPECT_EQ(Value(db, 1, VioMax25), "");    // index 0, not entry 1
  EXPECT_EQ(Value(db, 1, VioMaxTemp), "");  // unfilled entry
  EXPECT_EQ(Value(db, 1, Technology), "");  // packed: not a dictionary value
  EXPECT_EQ(Value(db, 1, TemperatureRange), "-40");
  EXPECT_EQ(DeviceAt(db, 1), 1);
}

TEST_F(LookupsTest, Pairs) {
  // One index byte serves both ends of this range: byte 14 is 2, which picks -40 from the minima
  // and 85 from the maxima. VccDual differs in having an index byte for each end, 15 and 17, here
  // 1 and 2.
  ValuePair t = PairValue(db, 1, TemperatureRange);
  EXPECT_EQ(t.minimum, "-40");
  EXPECT_EQ(t.maximum, "85");
  ValuePair single = PairValue(db, 1, VccSingle);
  EXPECT_EQ(single.minimum, "3");
  EXPECT_EQ(single.maximum, "32");
  ValuePair dual = PairValue(db, 1, VccDual);  // sections 1 and 3
  EXPECT_EQ(dual.minimum, "2");
  EXPECT_EQ(dual.maximum, "18");
  EXPECT_EQ(PairValue(db, 1, VioMax25).minimum, "");
}

TEST_F(LookupsTest, ConditionsAreSharedAndOrdered) {
  // The result is phrase numbers, not texts, in the order stored: 2 before 1. Both parameters read
  // the one string that starts at byte 61.
  EXPECT_EQ(tessavar::testing::FieldBytes(Conditions(db, 1, IioTyp25)), "\x02\x01");
  EXPECT_EQ(tessavar::testing::FieldBytes(Conditions(db, 1, IioMaxTemp)), "\x02\x01");
  EXPECT_EQ(ConditionPhrase(db, 2),
            "TA = 25\xF8"
            "C");
  EXPECT_EQ(ConditionPhrase(db, 0), "");
  EXPECT_EQ(ConditionPhrase(db, 200), "");
  EXPECT_EQ(tessavar::testing::FieldBytes(Conditions(db, 1, VioMax25)), "");
  EXPECT_EQ(tessavar::testing::FieldBytes(Conditions(db, 1, ChopperFrequency)), "");
}

TEST_F(LookupsTest, ConditionStringLengthsAreClampedToTheField) {
  // A reference into the table, so the bytes written here are what the lookups then read.
  DeviceRecord& r = db.deviceTable[0];
  r.fields[18] = 16;
  for (int i = 0; i < 16; ++i) r.fields[19 + i] = static_cast<uint8_t>(i + 1);
  EXPECT_EQ(Conditions(db, 1, VioMax25).size(), 16u);
  r.fields[18] = 200;  // a bad length reads no further than the field
  EXPECT_EQ(Conditions(db, 1, VioMaxTemp).size(), 16u);
  r.fields[37] = 11;
  EXPECT_EQ(Conditions(db, 1, AlphaVio).size(), 10u);
  std::array<uint8_t, kRecordSize> bytes{};
  bytes[0] = 12;  // a name length beyond the field reads as 11
  EXPECT_EQ(RecordFromBytes(bytes).DeviceName().size(), 11u);
}

// The table holds device 1 alone, so 0, 2 and 5 fall outside it; the lookups must answer with
// empty results instead of indexing the table.
TEST_F(LookupsTest, DeviceNumbersOutsideTheTableReadEmpty) {
  EXPECT_EQ(DeviceName(db, 0), "");
  EXPECT_EQ(DeviceName(db, 2), "");
  EXPECT_EQ(Value(db, 2, IioTyp25), "");
  EXPECT_EQ(tessavar::testing::FieldBytes(Conditions(db, 0, IioTyp25)), "");
  EXPECT_EQ(PairValue(db, 5, VccDual).maximum, "");
}

}  // namespace
}  // namespace tessavar::database
