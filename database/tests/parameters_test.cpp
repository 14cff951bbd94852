/*
 * Holds the parameter catalogue to the layouts that depend on it: the bytes of a device record,
 * the order of the dictionary sections, and the cells of the book pages and sheets. Some tests
 * sweep the whole catalogue for gaps and overlaps, while others compare chosen parameters with
 * values written out by hand. A change to a parameter's offset, section or position has to agree
 * with both kinds.
 */
#include "database/parameters.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>
#include <vector>

#include "database/database.h"
#include "database/device_record.h"

namespace tessavar::database {
namespace {

// Every byte of the record belongs to exactly one field: the name, the two
// packed bytes, the index bytes and the condition strings of the catalogue.
TEST(ParameterCatalogue, FieldsCoverTheRecordExactlyOnce) {
  std::array<int, kRecordSize> owners{};
  // Counts one more owner for each byte of a field. The bound is asserted before the array is
  // touched; a failed ASSERT leaves only this lambda, so the test goes on to report the other
  // fields.
  auto claim = [&](int offset, int width) {
    for (int i = offset; i < offset + width; ++i) {
      ASSERT_LT(i, kRecordSize);
      ++owners[i];
    }
  };
  claim(kNameOffset, kNameLength + 1);
  claim(kProcessByteOffset, 1);
  claim(kPackageByteOffset, 1);
  // A set, because parameters such as VioMax25 and VioMaxTemp name the same condition string.
  // Claiming it once for each of them would count its bytes twice.
  std::set<std::pair<int, int>> conditionFields;
  for (const auto& p : ParameterCatalogue()) {
    // Several parameters are unpacked from each of these two bytes, which were claimed once above.
    if (p.source == ValueSource::ProcessByte || p.source == ValueSource::PackageByte) continue;
    claim(p.recordOffset, 1);
    if (p.source == ValueSource::DualSupply) claim(kDualMaximumOffset, 1);
    if (p.conditionMaximum > 0) conditionFields.insert({p.conditionOffset, p.conditionMaximum});
  }
  // The extra byte is the length in front of the phrases: offset 18 with maximum 16 covers bytes
  // 18 to 34, and the index byte of VioMax25 follows at 35.
  for (auto [offset, maximum] : conditionFields) claim(offset, maximum + 1);
  for (int i = 0; i < kRecordSize; ++i) EXPECT_EQ(owners[i], 1) << "byte " << i;
  EXPECT_EQ(conditionFields.size(), 13u);
}

TEST(ParameterCatalogue, SectionsFollowTheRecordOrder) {
  // Sections 0..34 in catalogue order, VccDual's maximum (3) after VccSingle.
  std::vector<int> sections;
  for (const auto& p : ParameterCatalogue()) {
    // A negative section marks a parameter that has no dictionary of its own, such as the packed
    // ones.
    if (p.section < 0) continue;
    sections.push_back(p.section);
    if (p.source == ValueSource::DualSupply) {
      EXPECT_EQ(p.section, kDualMinimumSection);
      EXPECT_EQ(p.recordOffset, kDualMinimumOffset);
    }
    if (p.source == ValueSource::Pair) {
      EXPECT_TRUE(p.section == kTemperatureSection || p.section == kSingleSupplySection);
    }
  }
  // Section 3 is left out because VccDual is listed under its minimum section, 1. Section 35 is
  // missing too: it holds the condition phrases, which belong to no single parameter.
  std::vector<int> expected = {0, 1, 2};
  for (int k = 4; k <= 34; ++k) expected.push_back(k);
  EXPECT_EQ(sections, expected);
}

TEST(ParameterCatalogue, ConditionStringsServeTheirParameters) {
  using enum ParameterId;
  struct Case {
    ParameterId id;
    int offset;
    int maximum;
  };
  // Parameters that share a string must repeat the same offset and maximum, or they would read
  // different phrases from one record. Offset 0 with maximum 0 means that there are no conditions.
  const Case cases[] = {
      {VioMax25, 18, 16},
      {VioMaxTemp, 18, 16},
      {AlphaVio, 37, 10},
      {OffsetDrift, 49, 10},
      {IioTyp25, 61, 10},
      {IioMaxTemp, 61, 10},
      {IibTyp25, 74, 10},
      {IibMaxTemp, 74, 10},
      {VicrNeg25, 87, 10},
      {VicrPosTemp, 87, 10},
      {AvdMin25, 102, 10},
      {AvdMinTemp, 102, 10},
      {CmrrMin25, 118, 10},
      {CmrrMinTemp, 118, 10},
      {Ios25, 131, 10},
      {IccMax25, 143, 10},
      {IccMaxTemp, 143, 10},
      {Bandwidth25, 156, 10},
      {BandwidthTemp, 156, 10},
      {SlewRatePos25, 169, 10},
      {SlewRateNegTemp, 169, 10},
      {Noise10Hz, 184, 10},
      {Noise10kHz, 184, 10},
      {ChopperFrequency, 0, 0},
      {InputResistance, 0, 0},
      {OutputResistance, 0, 0},
      {DataBookPage, 0, 0},
      {TemperatureRange, 0, 0},
      {VccDual, 0, 0},
      {VccSingle, 0, 0},
      {Technology, 0, 0},
      {AmplifiersPerPackage, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Parameter(c.id).name);
    EXPECT_EQ(Parameter(c.id).conditionOffset, c.offset);
    EXPECT_EQ(Parameter(c.id).conditionMaximum, c.maximum);
  }
}

TEST(ParameterCatalogue, BookCellsAreFilledLeftToRight) {
  const int columns[] = {8, 8, 6, 8, 8, 3};  // columns of pages 1..6
  std::set<int> seen;
  for (int page = 1; page <= 6; ++page) {
    // Tries all 8 columns even on the shorter pages, so page 3 must answer for columns 1 to 6 and
    // give nothing for 7 and 8.
    for (int column = 1; column <= 8; ++column) {
      auto id = ParameterAtBookCell(page, column);
      EXPECT_EQ(id.has_value(), column <= columns[page - 1]) << page << "," << column;
      if (id) {
        EXPECT_EQ(Parameter(*id).bookPage, page);
        EXPECT_EQ(Parameter(*id).bookColumn, column);
        seen.insert(static_cast<int>(*id));
      }
    }
  }
  // The set ignores repeats, so it reaches kParameterCount only if no parameter lacks a cell. The
  // pages add up to 8 + 8 + 6 + 8 + 8 + 3 = 41 cells.
  EXPECT_EQ(seen.size(), static_cast<size_t>(kParameterCount));
  EXPECT_FALSE(ParameterAtBookCell(0, 1));
  EXPECT_FALSE(ParameterAtBookCell(7, 1));
}

TEST(ParameterCatalogue, SheetCells) {
  using enum ParameterId;
  EXPECT_EQ(ParameterAtSheetCell(1, SheetSide::Left, 9), OffsetDrift);
  EXPECT_EQ(ParameterAtSheetCell(1, SheetSide::Left, 10), ChopperFrequency);
  EXPECT_EQ(ParameterAtSheetCell(1, SheetSide::Right, 11), OutputResistance);
  EXPECT_EQ(ParameterAtSheetCell(2, SheetSide::Left, 10), DataBookPage);
  EXPECT_EQ(ParameterAtSheetCell(2, SheetSide::Right, 10), SlewRateNegTemp);
  EXPECT_FALSE(ParameterAtSheetCell(1, SheetSide::Left, 11));
  EXPECT_FALSE(ParameterAtSheetCell(2, SheetSide::Right, 11));
  // Sheet 1 holds 10 + 11 cells, sheet 2 holds 10 + 10: every parameter once.
  std::set<int> seen;
  // Indexed by sheet - 1 and then by the side's numeric value, which needs Left to be 0 and Right
  // to be 1.
  const int lines[2][2] = {{10, 11}, {10, 10}};
  for (int sheet = 1; sheet <= 2; ++sheet)
    for (SheetSide side : {SheetSide::Left, SheetSide::Right})
      for (int line = 1; line <= lines[sheet - 1][static_cast<int>(side)]; ++line) {
        auto id = ParameterAtSheetCell(sheet, side, line);
        // Must be fatal, since the next line dereferences id and an empty optional has no value to
        // give.
        ASSERT_TRUE(id) << sheet << " " << static_cast<int>(side) << " " << line;
        seen.insert(static_cast<int>(*id));
      }
  EXPECT_EQ(seen.size(), static_cast<size_t>(kParameterCount));
}

TEST(ParameterCatalogue, Units) {
  using enum ParameterId;
  // Units are stored as single raw bytes for the special characters, written as hex escapes. The C
  // stands in a literal of its own because it is a hex digit and would join the escape.
  EXPECT_EQ(Parameter(TemperatureRange).unit,
            "\xF8"
            "C");
  EXPECT_EQ(Parameter(VioMax25).unit, "\xE6V");
  EXPECT_EQ(Parameter(AlphaVio).unit,
            "\xE6V/\xF8"
            "C");
  EXPECT_EQ(Parameter(OffsetDrift).unit, "\xE6V/month");
  EXPECT_EQ(Parameter(InputResistance).unit, "M\xEA");
  EXPECT_EQ(Parameter(OutputResistance).unit, "\xEA");
  EXPECT_EQ(Parameter(SlewRatePos25).unit, "V/\xE6S");
  EXPECT_EQ(Parameter(Noise10kHz).unit, "nV/\xFBHz");
  EXPECT_EQ(Parameter(DataBookPage).unit, "");
}

// Every figure with a unit has a better side, and every text or packed field
// has none: a new parameter cannot be added without saying which way is better.
TEST(ParameterCatalogue, WhichWayIsBetter) {
  using enum ParameterId;
  // Checked in both directions: a unit without a better side fails, and so does a better side
  // without a unit. ChopperFrequency is the one exception and must stay Neither.
  for (const ParameterInfo& p : ParameterCatalogue())
    EXPECT_EQ(p.better == Better::Neither, p.unit.empty() || p.id == ChopperFrequency) << p.name;
  // The loop above tells only Neither from the rest, so the direction itself is checked here, for
  // these parameters alone. The ranges take Wider, as they have two ends instead of one figure.
  const std::pair<ParameterId, Better> cases[] = {
      {VioMax25, Better::Lower},         {IibTyp25, Better::Lower},
      {IccMax25, Better::Lower},         {Noise10kHz, Better::Lower},
      {OutputResistance, Better::Lower}, {Bandwidth25, Better::Higher},
      {SlewRateNeg25, Better::Higher},   {CmrrMin25, Better::Higher},
      {AvdMin25, Better::Higher},        {InputResistance, Better::Higher},
      {Ios25, Better::Higher},           {TemperatureRange, Better::Wider},
      {VccSingle, Better::Wider},        {VccDual, Better::Wider},
      {Technology, Better::Neither},     {DataBookPage, Better::Neither},
  };
  for (auto [id, better] : cases) EXPECT_EQ(Parameter(id).better, better) << Parameter(id).name;
}

// Every value of a dictionary and every protection has its label in the
// information window; the other packed fields and the ranges have sentences
// of their own making.
TEST(ParameterCatalogue, EveryDictionaryValueHasAnInformationLabel) {
  using enum ParameterId;
  for (const ParameterInfo& p : ParameterCatalogue()) {
    // The three protections come from a packed byte, so their source does not mark them as
    // labelled and they have to be named one by one. A new packed parameter with a label must be
    // added here.
    bool labelled = p.source == ValueSource::Dictionary || p.id == ShortCircuitProtection ||
                    p.id == LatchUpProtection || p.id == OffsetAdjust;
    EXPECT_EQ(p.infoLabel.empty(), !labelled) << p.name;
    // Works one way only: this sentence kind is limited to names ending in Temp and to AlphaVio,
    // but a Temp parameter with another kind of sentence passes.
    if (p.sentence == SentenceKind::OverTemperature) {
      EXPECT_TRUE(p.name.ends_with("Temp") || p.id == ParameterId::AlphaVio) << p.name;
    }
  }
}

}  // namespace
}  // namespace tessavar::database
