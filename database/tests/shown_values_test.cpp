// Which stored values the screens show as figures, and the ends of a range.
#include "database/shown_values.h"

#include <gtest/gtest.h>

#include "testing/device_fixture.h"

namespace tessavar::database {
namespace {

TEST(IsKnown, NotAvailableAndEmptyAreNoFigures) {
  for (std::string_view text : {"999", "", " ", "   "}) EXPECT_FALSE(IsKnown(text)) << text;
  // Only the exact three digits mark a figure as not available.
  for (std::string_view text : {"0", "9999", "99", "999 ", " 999", "-999", "NA", "1-123"})
    EXPECT_TRUE(IsKnown(text)) << text;
}

TEST(ShownEnds, EachEndIsJudgedByItself) {
  testing::DeviceFixture f;
  int d = f.AddDevice("X");
  f.SetPair(d, ParameterId::TemperatureRange, "999", " 85");
  f.SetPair(d, ParameterId::VccDual, " 5 ", "999");
  f.SetPair(d, ParameterId::VccSingle, "999 ", "  ");
  ShownRange temperature = ShownEnds(f.db, d, ParameterId::TemperatureRange);
  EXPECT_EQ(temperature.minimum, "");
  EXPECT_EQ(temperature.maximum, " 85");  // as stored
  ShownRange dual = ShownEnds(f.db, d, ParameterId::VccDual);
  EXPECT_EQ(dual.minimum, "5");  // the supply values compacted
  EXPECT_EQ(dual.maximum, "");
  ShownRange single = ShownEnds(f.db, d, ParameterId::VccSingle);
  EXPECT_EQ(single.minimum, "");
  EXPECT_EQ(single.maximum, "");
  ShownRange other = ShownEnds(f.db, d, ParameterId::VioMax25);
  EXPECT_EQ(other.minimum, "");
  EXPECT_EQ(other.maximum, "");
}

}  // namespace
}  // namespace tessavar::database
