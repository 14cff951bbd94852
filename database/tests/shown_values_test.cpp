// Which stored values the screens show as figures, and the ends of a range.
#include "database/shown_values.h"

#include <gtest/gtest.h>

#include "database/packed_fields.h"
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

// A catalogue database's device: the classic record, and its facts.
// The facts' texts, kept in the database's store when the device is added.
struct FactTextsOf {
  std::string_view technology, maker, partNumber;
};
struct CatalogueFixture : testing::DeviceFixture {
  int Add(std::string_view name, DeviceFacts facts = {}, FactTextsOf texts = {}) {
    db.format = DatabaseFormat::Catalogue;
    int d = AddDevice(name);
    facts.technology = db.factTexts.Shared(texts.technology);
    facts.maker = db.factTexts.Shared(texts.maker);
    facts.partNumber = db.factTexts.Add(texts.partNumber);
    db.facts.resize(d);
    db.facts[d - 1] = facts;
    return d;
  }
};

TEST(ShownSupplyType, ACatalogueDeviceWithoutRangesHasNone) {
  CatalogueFixture f;
  int none = f.Add("NONE");
  int dual = f.Add("DUAL");
  f.SetSupplyType(dual, "DUAL");
  f.SetPair(dual, ParameterId::VccDual, "", "18");
  int single = f.Add("SINGLE");
  f.SetPair(single, ParameterId::VccSingle, "2.7", "");
  EXPECT_EQ(ShownSupplyType(f.db, none), "");
  EXPECT_EQ(ShownSupplyType(f.db, dual), "DUAL");
  EXPECT_EQ(ShownSupplyType(f.db, single), "SINGLE");
  // The classic files always have their supply type.
  f.db.format = DatabaseFormat::Classic;
  EXPECT_EQ(ShownSupplyType(f.db, none), "SINGLE");
}

TEST(CarriesFacts, OnlyWhatTheClassicSheetsCannotShow) {
  auto amplifiers = [](int n) {
    DeviceFacts f;
    f.amplifiers = n;
    return f;
  };
  DeviceFacts railToRail;
  railToRail.railToRailOutput = 0;
  DeviceFacts noise;
  noise.noise1kHz = ValueNumber::OfNumber(4.5);
  const struct {
    DeviceFacts facts;
    FactTextsOf texts;
    std::string_view classicTechnology;  // the text of the process byte
    bool carries;
  } cases[] = {
      {{}, {}, "", false},
      {{}, {"BIPOLAR", "", ""}, "BIPOLAR", false},  // the classic sheets show it
      {{}, {"CMOS", "", ""}, "", true},             // no classic text for it
      {amplifiers(2), {}, "", false},
      {amplifiers(8), {}, "", true},
      {railToRail, {}, "", true},
      {noise, {}, "", true},
      {{}, {"", "M", ""}, "", true},
  };
  for (const auto& c : cases) {
    CatalogueFixture f;
    int d = f.Add("X", c.facts, c.texts);
    f.SetProcessByte(d, EncodeProcessByte(c.classicTechnology, "NO", "SINGLE"));
    EXPECT_EQ(CarriesFacts(f.db), c.carries) << c.texts.technology << " " << c.facts.amplifiers;
    f.db.format = DatabaseFormat::Classic;
    EXPECT_FALSE(CarriesFacts(f.db));
  }
  // A part number longer than its shown name.
  CatalogueFixture f;
  int d = f.Add("LONGPART-1\xAF", {}, {"", "", "LONGPART-12345"});
  EXPECT_TRUE(CarriesFacts(f.db));
  EXPECT_EQ(FactText(f.db, d, FactId::PartNumber), "LONGPART-12345");
}

}  // namespace
}  // namespace tessavar::database
