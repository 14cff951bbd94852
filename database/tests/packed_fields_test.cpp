/*
 * Pins down how two packed record bytes unpack into display texts. Each byte is cut into
 * independent bit fields, and a bit pattern that has no text gives an empty string without
 * disturbing its neighbours.
 */
#include "database/packed_fields.h"

#include <gtest/gtest.h>

namespace tessavar::database {
namespace {

// The string starts with bit 0, the reverse of the usual written order: 152 = 128 + 16 + 8 has
// bits 3, 4 and 7 set and reads 00011001.
TEST(ByteToBits, LeastSignificantBitFirst) {
  EXPECT_EQ(ByteToBits(0), "00000000");
  EXPECT_EQ(ByteToBits(1), "10000000");
  EXPECT_EQ(ByteToBits(36), "00100100");
  EXPECT_EQ(ByteToBits(152), "00011001");
  EXPECT_EQ(ByteToBits(128), "00000001");
  EXPECT_EQ(ByteToBits(255), "11111111");
}

struct ProcessCase {
  uint8_t value;
  const char* technology;
  const char* compensation;
  const char* supply;
};

// Bits 2 to 4 choose the technology with bit 2 as the highest digit: 12 sets bits 2 and 3, so the
// choice is 4 + 2 = 6, AD TVALO CH. Bit 5 is the compensation, bits 6 and 7 the supply.
TEST(DecodeProcessByte, Cases) {
  const ProcessCase cases[] = {
      {0, "JFET", "NO", "SINGLE"},          {36, "ADV TERVALO", "YES", "SINGLE"},
      {152, "TERVALO", "NO", "SINGL/DUAL"}, {255, "", "YES", "DUAL/SINGL"},
      {128, "JFET", "NO", "SINGL/DUAL"},  // bit 7 alone
      {64, "JFET", "NO", "DUAL"},         // bit 6 alone
      {16, "BIPOLAR", "NO", "SINGLE"},    // bit 4 is the lowest digit
      {8, "KORVALISK", "NO", "SINGLE"},     {4, "ADV TERVALO", "NO", "SINGLE"},
      {20, "JFET ENHAN", "NO", "SINGLE"},   {12, "AD TVALO CH", "NO", "SINGLE"},
      {3, "JFET", "NO", "SINGLE"},  // bits 0-1 are not used
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.value));
    ProcessTexts t = DecodeProcessByte(c.value);
    EXPECT_EQ(t.technology, c.technology);
    EXPECT_EQ(t.compensation, c.compensation);
    EXPECT_EQ(t.supplyType, c.supply);
  }
}

struct PackageCase {
  uint8_t value;
  const char* amplifiers;
  const char* shortCircuit;
  const char* latchUp;
  const char* offsetAdjust;
};

// Four fields of two bits each. 73 = 64 + 8 + 1 sets bit 0 (QUAD), bit 3 (NO) and bit 6 (NA), and
// leaves bits 4 and 5 clear for YES. Both bits set has no text in any field.
TEST(DecodePackageByte, Cases) {
  const PackageCase cases[] = {
      {73, "QUAD", "NO", "YES", "NA"},
      {0, "SING", "YES", "YES", "YES"},
      {255, "", "", "", ""},
      {1, "QUAD", "YES", "YES", "YES"},  // bit 0 alone
      {2, "DUAL", "YES", "YES", "YES"},
      {4, "SING", "NA", "YES", "YES"},
      {8, "SING", "NO", "YES", "YES"},
      {48, "SING", "YES", "", "YES"},  // a field without a text leaves the others
      {128, "SING", "YES", "YES", "NO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.value));
    PackageTexts t = DecodePackageByte(c.value);
    EXPECT_EQ(t.amplifiersPerPackage, c.amplifiers);
    EXPECT_EQ(t.shortCircuitProtection, c.shortCircuit);
    EXPECT_EQ(t.latchUpProtection, c.latchUp);
    EXPECT_EQ(t.offsetAdjust, c.offsetAdjust);
  }
}

}  // namespace
}  // namespace tessavar::database
