/*
 * Tests the wording of the parameter sentences, the way from a cell to its parameter, and the
 * drawing of the information window. The sentence tests put raw bytes, value texts and condition
 * phrases into a DeviceFixture and compare what ParameterSentence returns, before any cut to the
 * window. The cell tests need no device and ask ParameterOfCell alone. The InfoWindow tests draw
 * on a headless screen and read characters and attributes back, including the cells around the
 * window that must stay as they were. Blanks and full stops are part of the expected texts, so a
 * change of wording has to be made here too.
 */
#include "info/parameter_info.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "database/parameters.h"
#include "testing/device_fixture.h"
#include "testing/headless_program.h"
#include "testing/page_probe.h"

namespace tessavar::info {
namespace {

using database::ParameterId;
using enum database::ParameterId;
using testing::AttrAt;
using testing::DeviceFixture;
using testing::HeadlessScreen;
using testing::RowText;

// Code page 437 pieces used below.
const std::string kDeg = "\xF8";
const std::string kMicro = "\xE6";

struct Sentence {
  std::string first;
  std::string second;
};

// Takes the lines straight from ParameterSentence, so the tests see the full text even where the
// window would cut it.
Sentence SentenceOf(const database::Database& db, int device, ParameterId id) {
  InfoLines lines = ParameterSentence(db, device, id);
  return {lines.first, lines.second};
}

// --- Families 1 to 5: the packed parameters ---

struct ProcessCase {
  // The whole byte, so the fields a row does not name hold their zero code: 0x20 sets compensation
  // and leaves technology and supply type at 0.
  uint8_t processByte;
  ParameterId id;
  std::string first;
  std::string second;
};

// The codes are read with the digits reversed. In 0x14 bits 2 and 4 are set, which is code 101 and
// the enhanced JFET text; 0x10 has bit 4 alone, code 001, BIPOLAR. In the same way 0x80 is supply
// code 01 and 0x40 is code 10.
class ProcessSentences : public ::testing::TestWithParam<ProcessCase> {};

TEST_P(ProcessSentences, FollowTheDecodedText) {
  const ProcessCase& c = GetParam();
  DeviceFixture f;
  int d = f.AddDevice("X");
  // A new device gets the byte of the row directly, so the sentence depends on the decoding and
  // not on how a catalogue would fill the record.
  f.SetProcessByte(d, c.processByte);
  Sentence s = SentenceOf(f.db, d, c.id);
  EXPECT_EQ(s.first, c.first);
  // The second line is compared for each row, also where it is empty, so that a sentence cannot
  // leave an unwanted line under a short first one.
  EXPECT_EQ(s.second, c.second);
}

// Technology code in bits 2-4 (bit 2 the most significant digit),
// compensation in bit 5, supply type in bits 6-7 (bit 6 more significant).
INSTANTIATE_TEST_SUITE_P(
    Families1To3, ProcessSentences,
    ::testing::Values(
        ProcessCase{0x04, Technology, "This device uses Halvorn Advanced Tervalo process.", ""},
        ProcessCase{0x00, Technology,
                    "This device uses low-cost, high-speed JFET input operational amplifier.", ""},
        ProcessCase{0x10, Technology, "This device uses BIPOLAR process.", ""},
        ProcessCase{0x08, Technology,
                    "This device uses Halvorn KORVALISK technology : high voltage JFET  and "
                    "BIPOLAR",
                    "transistors in a monolithic integrated circuit."},
        ProcessCase{0x18, Technology, "This device uses Tervalo process.", ""},
        ProcessCase{0x14, Technology, "This device uses high voltage JFET and BIPOLAR transistors",
                    "in a monolithic integrated circuit."},
        ProcessCase{0x0C, Technology,
                    "This device is an high precision chopper stabilized operational amplifier",
                    "using Halvorn Advanced Tervalo process."},
        ProcessCase{0x1C, Technology, "", ""},  // code 111: no technology text
        ProcessCase{0x20, Compensation, "This device is a compensated amplifier.", ""},
        ProcessCase{0x00, Compensation, "This device is a non compensated amplifier.", ""},
        ProcessCase{0x00, SupplyType, "This device can be used with SINGLE supply voltage.", ""},
        ProcessCase{0x40, SupplyType, "This device can be used with DUAL supply voltage.", ""},
        ProcessCase{0x80, SupplyType, "This device can be used with SINGLE or DUAL supply voltage.",
                    "Parameters have been tested with SINGLE supply"},
        ProcessCase{0xC0, SupplyType, "This device can be used with SINGLE or DUAL supply voltage.",
                    "Parameters have been tested with DUAL supply"}));

// Has no second line: the sentences built from the package byte fill the first line alone, and the
// test expects the other to be empty.
struct PackageCase {
  uint8_t packageByte;
  ParameterId id;
  std::string first;
};

class PackageSentences : public ::testing::TestWithParam<PackageCase> {};

// From the lowest bits up, the four fields are amplifiers, short circuit protection, latch up
// protection and offset adjust. 0x20 is the higher bit of the third field, so latch up protection
// reads "NO"; 0x02 is the higher bit of the first and gives 2 amplifiers.
TEST_P(PackageSentences, FollowTheDecodedText) {
  const PackageCase& c = GetParam();
  DeviceFixture f;
  int d = f.AddDevice("X");
  f.SetPackageByte(d, c.packageByte);
  Sentence s = SentenceOf(f.db, d, c.id);
  EXPECT_EQ(s.first, c.first);
  EXPECT_EQ(s.second, "");
}

// Each two-bit field read with its lower bit as the more significant digit:
// neither bit set gives the first row, the higher bit alone the second, the
// lower bit alone the third, both bits no text.
INSTANTIATE_TEST_SUITE_P(
    Families4And5, PackageSentences,
    ::testing::Values(
        PackageCase{0x00, AmplifiersPerPackage, "This device contains 1 operational amplifier."},
        PackageCase{0x02, AmplifiersPerPackage, "This device contains 2 operational amplifiers."},
        PackageCase{0x01, AmplifiersPerPackage, "This device contains 4 operational amplifiers."},
        // No text: the sentence says that the number is not available.
        PackageCase{0x03, AmplifiersPerPackage,
                    "Operational amplifiers per package: Not Available."},
        PackageCase{0x00, ShortCircuitProtection, "Short Circuit Protection: YES."},
        PackageCase{0x08, ShortCircuitProtection, "Short Circuit Protection: NO."},
        PackageCase{0x04, ShortCircuitProtection,
                    "Short Circuit Protection: The information is Not Available."},
        PackageCase{0x0C, ShortCircuitProtection,
                    "Short Circuit Protection: The information is Not Available."},
        PackageCase{0x20, LatchUpProtection, "Latch Up Protection: NO."},
        PackageCase{0x10, LatchUpProtection,
                    "Latch Up Protection: The information is Not Available."},
        PackageCase{0x00, OffsetAdjust, "Adjustable Offset: YES."},
        PackageCase{0x40, OffsetAdjust, "Adjustable Offset: The information is Not Available."},
        PackageCase{0xC0, OffsetAdjust, "Adjustable Offset: The information is Not Available."}));

// --- Family 6: the temperature range ---

struct TemperatureCase {
  // The two ends as they are stored, blanks and "999" included, and the whole first line they must
  // give.
  std::string minimum, maximum, sentence;
};

class TemperatureSentences : public ::testing::TestWithParam<TemperatureCase> {};

// The class comes from the minimum: 0 to 70 is commercial and -25 to 70 industrial, although the
// maximum is the same.
TEST_P(TemperatureSentences, ClassFollowsTheMinimumOnly) {
  const TemperatureCase& c = GetParam();
  DeviceFixture f;
  int d = f.AddDevice("X");
  f.SetPair(d, TemperatureRange, c.minimum, c.maximum);
  Sentence s = SentenceOf(f.db, d, TemperatureRange);
  EXPECT_EQ(s.first, c.sentence);
  EXPECT_EQ(s.second, "");
}

// The texts have two blanks before "to" when both ends are known. An end of "999", of blanks or of
// nothing counts as unknown. The blank in "0 " is kept in the sentence and makes the class
// industrial, so temperatures are not compacted as the supply values are.
INSTANTIATE_TEST_SUITE_P(
    Family6, TemperatureSentences,
    ::testing::Values(
        TemperatureCase{
            "0", "70",
            "Commercial Operating Temperature range from 0" + kDeg + "C  to 70" + kDeg + "C."},
        TemperatureCase{
            "-55", "125",
            "Military Operating Temperature range from -55" + kDeg + "C  to 125" + kDeg + "C."},
        TemperatureCase{
            "-40", "85",
            "Industrial Operating Temperature range from -40" + kDeg + "C  to 85" + kDeg + "C."},
        TemperatureCase{
            "-25", "70",
            "Industrial Operating Temperature range from -25" + kDeg + "C  to 70" + kDeg + "C."},
        // Only an exact "0" is commercial; the maximum plays no part.
        TemperatureCase{
            "0 ", "125",
            "Industrial Operating Temperature range from 0 " + kDeg + "C  to 125" + kDeg + "C."},
        // Each end is judged by itself: a known end is said, the
        // class follows a known minimum.
        TemperatureCase{"999", "70", "Operating Temperature range up to 70" + kDeg + "C."},
        TemperatureCase{"", "125", "Operating Temperature range up to 125" + kDeg + "C."},
        TemperatureCase{"0", "999", "Commercial Operating Temperature range from 0" + kDeg + "C."},
        TemperatureCase{"-40", "   ",
                        "Industrial Operating Temperature range from -40" + kDeg + "C."},
        TemperatureCase{"999", "999", "Operating Temperature Range is not available."},
        TemperatureCase{"", "", "Operating Temperature Range is not available."}));

// --- Family 7: the supply ranges ---

TEST(SupplySentences, DualAndSingleWithTheirBlanks) {
  DeviceFixture f;
  int d = f.AddDevice("X");
  f.SetPair(d, VccDual, "5", "18");
  f.SetPair(d, VccSingle, "3", "36");
  // The dual form has no blank between the minimum and its unit, unlike the single form below. The
  // literal is split after \xF1 because a hex escape would take the digits that follow as part of
  // itself.
  EXPECT_EQ(SentenceOf(f.db, d, VccDual).first,
            "Dual Supply operation from \xF1"
            "5V  to \xF1"
            "18 V.");
  EXPECT_EQ(SentenceOf(f.db, d, VccSingle).first, "Single Supply operation from 3 V  to 36 V.");
}

// A known end is said even when the other is not available or empty;
// neither known says that the operation is not available.
struct SupplyCase {
  // dual and single are the endings after the fixed words "Dual Supply operation " and "Single
  // Supply operation "; they differ in the plus-minus sign alone.
  std::string minimum, maximum, dual, single;
};

TEST(SupplySentences, EachEndIsSaidWhenItIsKnown) {
  const std::string pm = "\xF1";
  const SupplyCase cases[] = {
      {"999", "18", "up to " + pm + "18 V.", "up to 18 V."},
      {"", "18", "up to " + pm + "18 V.", "up to 18 V."},
      {"5", "999", "from " + pm + "5 V.", "from 5 V."},
      {"5", "", "from " + pm + "5 V.", "from 5 V."},
      {"999", "999", "is not available", "is not available"},
      {"", "", "is not available", "is not available"},
      {"  ", "999", "is not available", "is not available"},
      // The supply values are shown with their blanks compacted, here as on
      // the pages and the sheets.
      {"999 ", " 18", "up to " + pm + "18 V.", "up to 18 V."},
  };
  // A fresh fixture for each case keeps the texts of one case out of the next.
  for (const SupplyCase& c : cases) {
    DeviceFixture f;
    int d = f.AddDevice("A");
    // Both supplies get the same pair, so a difference between the two sentences can come from
    // their wording only.
    f.SetPair(d, VccDual, c.minimum, c.maximum);
    f.SetPair(d, VccSingle, c.minimum, c.maximum);
    // The streamed pair tells which case failed, since the loop would otherwise report the same
    // line for all of them.
    EXPECT_EQ(SentenceOf(f.db, d, VccDual).first, "Dual Supply operation " + c.dual)
        << c.minimum << "/" << c.maximum;
    EXPECT_EQ(SentenceOf(f.db, d, VccSingle).first, "Single Supply operation " + c.single)
        << c.minimum << "/" << c.maximum;
  }
}

// --- Family 8: the value sentences ---

TEST(ValueSentences, OverTemperatureInsertsTheRangeWithoutABlankAfterTheColon) {
  // The two parameters differ in where the blank stands: the temperature clause ends in a colon
  // with the value right behind it, while the label at 25 degrees ends in a colon and a blank.
  DeviceFixture f;
  int d = f.AddDevice("X");
  f.SetPair(d, TemperatureRange, "0", "70");
  f.Set(d, VioMaxTemp, "3000");
  f.Set(d, VioMax25, "500");
  EXPECT_EQ(SentenceOf(f.db, d, VioMaxTemp).first, "Maximum Input Offset Voltage (over 0" + kDeg +
                                                       "C to 70" + kDeg + "C):3000 " + kMicro +
                                                       "V.");
  EXPECT_EQ(SentenceOf(f.db, d, VioMax25).first,
            "Maximum Input Offset Voltage at 25" + kDeg + "C: 500 " + kMicro + "V.");
}

TEST(ValueSentences, NotAvailableReplacesValueRangeAndConditions) {
  DeviceFixture f;
  int d = f.AddDevice("X");
  f.SetPair(d, TemperatureRange, "0", "70");
  // "999" is the stored mark for a value that is not available; it must not come out as a figure.
  f.Set(d, VioMaxTemp, "999");
  f.Set(d, VioMax25, "999");
  // The value is unknown but its conditions are present, so the empty second line shows that they
  // are dropped together with the value.
  f.SetConditions(d, VioMax25, {"VCC = 15 V"});
  Sentence temp = SentenceOf(f.db, d, VioMaxTemp);
  // Without a value there is no temperature range either, although the device has one from 0 to
  // 70. The blank before the colon belongs to the label.
  EXPECT_EQ(temp.first, "Maximum Input Offset Voltage : Not Available.");
  EXPECT_EQ(temp.second, "");
  Sentence at25 = SentenceOf(f.db, d, VioMax25);
  EXPECT_EQ(at25.first, "Maximum Input Offset Voltage at 25" + kDeg + "C: Not Available.");
  EXPECT_EQ(at25.second, "");
}

// The range of an over-temperature value: both ends when known, the one
// that is known, or the range in words; never a "999" or an empty figure.
TEST(ValueSentences, TheTemperatureRangeShowsOnlyWhatIsKnown) {
  // Each entry pairs the stored minimum and maximum with the clause they must give. "999" and an
  // empty end appear for the same side to show that both read as unknown.
  const std::pair<std::pair<std::string, std::string>, std::string> cases[] = {
      {{"-40", "85"}, "(over -40" + kDeg + "C to 85" + kDeg + "C):"},
      {{"999", "125"}, "(up to 125" + kDeg + "C):"},
      {{"", "125"}, "(up to 125" + kDeg + "C):"},
      {{"-55", "999"}, "(from -55" + kDeg + "C):"},
      {{"999", "999"}, "(over temperature):"},
      {{"", ""}, "(over temperature):"},
  };
  for (const auto& [range, clause] : cases) {
    DeviceFixture f;
    int d = f.AddDevice("X");
    f.SetPair(d, TemperatureRange, range.first, range.second);
    // A known value is needed, since without one the sentence ends in "Not Available." and the
    // clause is not written.
    f.Set(d, IccMaxTemp, "2.5");
    EXPECT_EQ(SentenceOf(f.db, d, IccMaxTemp).first,
              "Maximum Input Supply Current " + clause + "2.5 mA.")
        << range.first << "/" << range.second;
  }
}

// Whatever part of the range is known, an over-temperature sentence with a
// value as long as its field holds stays within the window's line.
TEST(ValueSentences, EveryTemperatureClauseFitsTheLine) {
  // One range for each form of the clause: both ends, the maximum alone, the minimum alone, and
  // the range in words.
  const std::pair<std::string, std::string> ranges[] = {
      {"-55", "125"}, {"999", "125"}, {"-55", "999"}, {"999", "999"}};
  for (const database::ParameterInfo& p : database::ParameterCatalogue()) {
    // Other sources are passed over because Set fills dictionary values. The data book reference
    // prints no value, so its length does not depend on one.
    if (p.source != database::ValueSource::Dictionary || p.id == DataBookPage) continue;
    for (const auto& [minimum, maximum] : ranges) {
      DeviceFixture f;
      int d = f.AddDevice("X");
      f.SetPair(d, TemperatureRange, minimum, maximum);
      // The longest value the section can hold, which makes the longest sentence this parameter
      // can have with the given range.
      f.Set(d, p.id, std::string(database::kSectionLength[p.section], '8'));
      // In code page 437 one byte is one character, so the size of the string is also the number
      // of columns it needs.
      EXPECT_LE(SentenceOf(f.db, d, p.id).first.size(), size_t{kInfoWidth})
          << p.name << " " << minimum << "/" << maximum;
    }
  }
}

TEST(ValueSentences, AnEmptyValueIsNotAvailable) {
  DeviceFixture f;
  int d = f.AddDevice("X");  // every index byte 0
  // Conditions without a value: they must not bring a second line of their own.
  f.SetConditions(d, Bandwidth25, {"VCC = 15 V"});
  Sentence at25 = SentenceOf(f.db, d, Bandwidth25);
  EXPECT_EQ(at25.first, "Typical Band Width at 25" + kDeg + "C: Not Available.");
  EXPECT_EQ(at25.second, "");
  // An over-temperature parameter takes its colon from the code and not from the label, so this
  // form is checked as well.
  EXPECT_EQ(SentenceOf(f.db, d, BandwidthTemp).first, "Typical Band Width : Not Available.");
  // A text of blanks alone is unknown too, just like the index 0 above.
  f.Set(d, Ios25, "   ");
  EXPECT_EQ(SentenceOf(f.db, d, Ios25).first,
            "Typical Short Circuit Output Current at 25" + kDeg + "C: Not Available.");
}

// Three phrases show the ", " between them, and the single phrase of the second device shows that
// one alone gets no comma. Both lines end in one full stop.
TEST(ValueSentences, ConditionsAreJoinedByCommaBlankAndEndWithAFullStop) {
  DeviceFixture f;
  int d = f.AddDevice("X");
  f.Set(d, SlewRatePos25, "13");
  f.SetConditions(d, SlewRatePos25,
                  {"VCC = \xF1"
                   "15 V",
                   "RL = 2 k\xEA", "CL = 100 pF"});
  int e = f.AddDevice("Y");
  f.Set(e, Ios25, "40");
  // "VO = 0" ends in a figure, so the full stop after it is the sentence's own and not part of the
  // phrase.
  f.SetConditions(e, Ios25, {"VO = 0"});
  EXPECT_EQ(SentenceOf(f.db, d, SlewRatePos25).second,
            "With Test Conditions: VCC = \xF1"
            "15 V, RL = 2 k\xEA, CL = 100 pF.");
  EXPECT_EQ(SentenceOf(f.db, e, Ios25).second, "With Test Conditions: VO = 0.");
}

TEST(ValueSentences, SharedConditionStringServesBothParameters) {
  DeviceFixture f;
  int d = f.AddDevice("X");
  f.Set(d, IioTyp25, "20");
  f.Set(d, IioMaxTemp, "300");
  // The conditions are set through the typical value alone; the maximum over temperature has to
  // show the same phrases because both read one condition string.
  f.SetConditions(d, IioTyp25, {"VCC = 15 V", "VO = 0"});
  EXPECT_EQ(SentenceOf(f.db, d, IioTyp25).second, "With Test Conditions: VCC = 15 V, VO = 0.");
  EXPECT_EQ(SentenceOf(f.db, d, IioMaxTemp).second, "With Test Conditions: VCC = 15 V, VO = 0.");
}

// Sixteen phrases test the longest list used here: none may be lost at the end, and the order must
// be the stored one. The short letters make a wrong order easy to see.
TEST(ValueSentences, SixteenVioConditionsAreAllShownInOrder) {
  DeviceFixture f;
  int d = f.AddDevice("X");
  f.Set(d, VioMax25, "5");
  f.SetConditions(d, VioMax25,
                  {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p"});
  EXPECT_EQ(SentenceOf(f.db, d, VioMax25).second,
            "With Test Conditions: a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p.");
}

// The record is changed by hand to reach phrases that SetConditions would not write. The condition
// string starts with the number of phrases, and their indices follow it.
TEST(ValueSentences, AConditionPhraseThatReadsEmptyIsLeftOut) {
  DeviceFixture f;
  int d = f.AddDevice("X");
  f.Set(d, AvdMin25, "100");
  f.SetConditions(d, AvdMin25, {"RL = 2 k\xEA"});
  // A reference, so the writes below change the device that SentenceOf reads.
  auto& record = f.Record(d);
  int offset = database::Parameter(AvdMin25).conditionOffset;
  // The count rises from 1 to 2, and the second index points at no phrase. The valid first phrase
  // must stand alone, without a comma after it.
  record.fields[offset] = 2;
  record.fields[offset + 2] = 200;  // no phrase 200
  EXPECT_EQ(SentenceOf(f.db, d, AvdMin25).second, "With Test Conditions: RL = 2 k\xEA.");
  // Now the count is 1 and the only index has no phrase. The introduction "With Test Conditions: "
  // must then disappear too, not stand before nothing.
  record.fields[offset] = 1;
  record.fields[offset + 1] = 200;  // no phrase left: no second line
  EXPECT_EQ(SentenceOf(f.db, d, AvdMin25).second, "");
}

TEST(ValueSentences, ParametersWithoutConditionsNeverHaveASecondLine) {
  DeviceFixture f;
  int d = f.AddDevice("X");
  // Whatever bytes lie around, these three have no condition string.
  for (int i = 18; i < 198; ++i) f.Record(d).fields[i] = 1;
  // Puts a real phrase into the condition section, so that an index read in error has a text to
  // show.
  f.Intern(database::kConditionSection, "VCC = 15 V");
  for (ParameterId id : {ChopperFrequency, InputResistance, OutputResistance})
    EXPECT_EQ(SentenceOf(f.db, d, id).second, "") << database::Parameter(id).name;
}

TEST(ValueSentences, DataBookReferenceNamesTheBookNotTheValue) {
  DeviceFixture f;
  int d = f.AddDevice("X");
  // Stored as "999", which for other values means not available. The sentence must still name the
  // book, because this parameter does not look at its value.
  f.Set(d, DataBookPage, "999");
  Sentence s = SentenceOf(f.db, d, DataBookPage);
  // The blank before the last full stop comes from the label; no value is put between them.
  EXPECT_EQ(s.first, "Device page reference in DataBook 1992: \" ORVANDEL (Volume1) \" .");
  EXPECT_EQ(s.second, "");
}

struct LabelCase {
  ParameterId id;
  // The label, the temperature part where the parameter has one, the value and the unit, as one
  // finished line.
  std::string first;  // with value "V1", temperatures -40 and 85
};

class ValueLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ValueLabels, LabelValueAndUnit) {
  const LabelCase& c = GetParam();
  DeviceFixture f;
  int d = f.AddDevice("X");
  // Needed by the over-temperature rows; the other sentences do not mention the range, so it does
  // no harm there.
  f.SetPair(d, TemperatureRange, "-40", "85");
  f.Set(d, c.id, "V1");
  EXPECT_EQ(SentenceOf(f.db, d, c.id).first, c.first);
}

// Ends in "V1" without a blank before it, as TemperatureClause leaves none; k25 below has one.
// Both use kDeg, which must stay above them, since these strings are initialised in the order in
// which they stand.
const std::string kOver = "(over -40" + kDeg + "C to 85" + kDeg + "C):V1";
const std::string k25 = " at 25" + kDeg + "C: V1";

// Most rows join a label, kOver or k25, and a unit with its blank and full stop. OffsetDrift has
// no temperature, and the two noise rows write the label out because the frequency stands before
// the temperature.
INSTANTIATE_TEST_SUITE_P(
    Family8, ValueLabels,
    ::testing::Values(
        LabelCase{VioMax25, "Maximum Input Offset Voltage" + k25 + " " + kMicro + "V."},
        LabelCase{VioMaxTemp, "Maximum Input Offset Voltage " + kOver + " " + kMicro + "V."},
        LabelCase{AlphaVio, "Typ. Average temperature coefficient of VIO " + kOver + " " + kMicro +
                                "V/" + kDeg + "C."},
        LabelCase{OffsetDrift,
                  "Typical Average time coefficient of VIO : V1 " + kMicro + "V/month."},
        LabelCase{IioTyp25, "Typical Input Offset Current" + k25 + " nA."},
        LabelCase{IioMaxTemp, "Maximum Input Offset Current " + kOver + " nA."},
        LabelCase{IibTyp25, "Typical Input Bias Current" + k25 + " nA."},
        LabelCase{IibMaxTemp, "Maximum Input Bias Current " + kOver + " nA."},
        LabelCase{VicrNeg25, "Negative Common Mode Input Voltage Range" + k25 + " V."},
        LabelCase{VicrPos25, "Positive Common Mode Input Voltage" + k25 + " V."},
        LabelCase{VicrNegTemp, "Negative Common Mode Input Voltage " + kOver + " V."},
        LabelCase{VicrPosTemp, "Positive Common Mode Input Voltage " + kOver + " V."},
        LabelCase{AvdMin25, "Minimum differential voltage amplification" + k25 + " V/mV."},
        LabelCase{AvdMinTemp, "Minimum differential voltage amplification " + kOver + " V/mV."},
        LabelCase{ChopperFrequency, "Typical Chopper Frequency" + k25 + " Hz."},
        LabelCase{InputResistance, "Minimum Input Resistance" + k25 + " M\xEA."},
        LabelCase{OutputResistance, "Maximum Output Resistance" + k25 + " \xEA."},
        LabelCase{CmrrMin25, "Minimum Common Mode Rejection Ratio" + k25 + " dB."},
        LabelCase{CmrrMinTemp, "Minimum Common Mode Rejection Ratio " + kOver + " dB."},
        LabelCase{Ios25, "Typical Short Circuit Output Current" + k25 + " mA."},
        LabelCase{IccMax25, "Maximum Input Supply Current" + k25 + " mA."},
        LabelCase{IccMaxTemp, "Maximum Input Supply Current " + kOver + " mA."},
        LabelCase{Bandwidth25, "Typical Band Width" + k25 + " MHz."},
        LabelCase{BandwidthTemp, "Typical Band Width " + kOver + " MHz."},
        LabelCase{SlewRatePos25, "Typical Positive Slew Rate" + k25 + " V/" + kMicro + "S."},
        LabelCase{SlewRatePosTemp, "Minimum Positive Slew Rate " + kOver + " V/" + kMicro + "S."},
        LabelCase{SlewRateNeg25, "Typical Negative Slew Rate" + k25 + " V/" + kMicro + "S."},
        LabelCase{SlewRateNegTemp, "Minimum Negative Slew Rate " + kOver + " V/" + kMicro + "S."},
        LabelCase{Noise10Hz, "Maximum Equivalent Input Noise Voltage at 10 Hz and 25" + kDeg +
                                 "C: V1 nV/\xFBHz."},
        LabelCase{Noise10kHz, "Maximum Equivalent Input Noise Voltage at 10 KHz and 25" + kDeg +
                                  "C: V1 nV/\xFBHz."}));

// Runs over the catalogue itself, so a parameter added there is tested without a new row here. The
// labels are left to the rows above; this test looks at the end of the sentence.
TEST(ValueLabels, EveryUnitIsTheCatalogueUnitBetweenBlankAndFullStop) {
  DeviceFixture f;
  int d = f.AddDevice("X");
  for (const database::ParameterInfo& p : database::ParameterCatalogue()) {
    if (p.source != database::ValueSource::Dictionary || p.id == DataBookPage) continue;
    // No temperature range is set, so the over-temperature sentences use the range in words. That
    // does not matter, since the comparison starts at the value.
    f.Set(d, p.id, "V");
    std::string first = SentenceOf(f.db, d, p.id).first;
    // With the unit "dB" the tail is "V dB.". An empty unit would leave two blanks here and fail,
    // so each of these parameters must have a unit.
    std::string tail = "V " + std::string(p.unit) + ".";
    // Stops the test before the subtraction below, which would wrap round for a shorter sentence
    // and make substr throw.
    ASSERT_GE(first.size(), tail.size()) << p.name;
    EXPECT_EQ(first.substr(first.size() - tail.size()), tail) << p.name;
  }
}

// With one device in the table its number is 1, so 0 lies just below the table and 2 just above.
// Both must give empty lines instead of reading a record.
TEST(ParameterSentence, ADeviceOutsideTheTableGivesNothing) {
  DeviceFixture f;
  f.AddDevice("X");
  EXPECT_EQ(SentenceOf(f.db, 0, Technology).first, "");
  EXPECT_EQ(SentenceOf(f.db, 2, VioMax25).first, "");
}

// --- Cells ---

struct CellCase {
  // bookColumn not 0 means a cell of a data book page, and then sheetRow and leftSide play no
  // part. For a sheet line bookColumn is 0.
  int page, bookColumn, sheetRow;
  bool leftSide;
  std::optional<ParameterId> id;
};

class CellParameters : public ::testing::TestWithParam<CellCase> {};

// No fixture is set up, because the parameter of a cell depends on its position alone and not on a
// device.
TEST_P(CellParameters, ComeFromTheCatalogue) {
  const CellCase& c = GetParam();
  EXPECT_EQ(ParameterOfCell(c.page, c.bookColumn, c.sheetRow, c.leftSide), c.id);
}

INSTANTIATE_TEST_SUITE_P(
    BookAndSheetCells, CellParameters,
    ::testing::Values(
        CellCase{6, 3, 0, false, DataBookPage}, CellCase{2, 0, 10, true, DataBookPage},
        CellCase{1, 0, 9, true, OffsetDrift}, CellCase{1, 0, 10, true, ChopperFrequency},
        CellCase{1, 0, 10, false, InputResistance}, CellCase{1, 0, 11, false, OutputResistance},
        CellCase{1, 8, 0, false, TemperatureRange}, CellCase{2, 1, 0, false, VccDual},
        CellCase{5, 8, 0, false, SlewRateNegTemp}, CellCase{6, 4, 0, false, std::nullopt},
        CellCase{2, 0, 11, false, std::nullopt}, CellCase{1, 0, 0, true, std::nullopt}));

// --- The window on the screen ---

class InfoWindow : public ::testing::Test {
 protected:
  // Selecting all after the device is added puts it at position 1 of the match list, which the
  // tests pass to ShowParameterInfo.
  void SetUp() override {
    device = f.AddDevice("X");
    f.SelectAll();
    // The surroundings the browser leaves: a frame on rows 20 and 23 and
    // columns 1 and 80, the status line on row 24.
    h.screen.Colours(platform::TextColour::White, platform::TextColour::Red);
    // Fills rows 21 and 22 as well, so the tests see whether the window is really cleared, not
    // merely left blank from the start.
    for (int row = 20; row <= 24; ++row) h.screen.WriteAt(1, row, std::string(80, '#'));
  }
  // Looks at the background of each cell, blanks included, because a wrong colour behind a blank
  // does not show in the text of the row.
  bool OnMenuBackground(int row) {
    for (int column = 2; column <= 79; ++column)
      if (testing::Background(AttrAt(h.page(), column, row)) !=
          platform::ColourNumber(h.screen.scheme.menuBackground))
        return false;
    return true;
  }
  // The attribute a written character must have, taken from the scheme so that it follows a change
  // of colours.
  uint8_t MenuAttr() const {
    return testing::Attr(h.screen.scheme.menuItemColour, h.screen.scheme.menuBackground);
  }

  HeadlessScreen h;
  DeviceFixture f;
  int device = 0;
};

TEST_F(InfoWindow, WritesBothLinesFromColumn2InMenuColours) {
  // Chosen because this supply type fills both lines, so one call tests both rows.
  f.SetProcessByte(device, 0x80);
  // Column 3 of page 1 is the supply type; sheetRow is 0, the device is at position 1, and
  // leftSide has no effect for a book page.
  ShowParameterInfo(h.screen, f.db, 1, 3, 0, 1, false);
  const auto& page = h.page();
  // The sentence has 59 characters and the window 78 columns, so 19 blanks must follow; a '#'
  // among them would mean that the row was not cleared.
  EXPECT_EQ(RowText(page, 21, 2, 79),
            "This device can be used with SINGLE or DUAL supply voltage." + std::string(19, ' '));
  EXPECT_EQ(RowText(page, 22, 2, 47), "Parameters have been tested with SINGLE supply");
  // Text in menuItemColour; every cell of the two lines on menuBackground.
  EXPECT_TRUE(testing::RowHasAttr(page, 21, 2, 60, MenuAttr()));
  // The second line has 46 characters, columns 2 to 47. The cells after it are checked for their
  // background only.
  EXPECT_TRUE(testing::RowHasAttr(page, 22, 2, 47, MenuAttr()));
  EXPECT_TRUE(OnMenuBackground(21) && OnMenuBackground(22));
  // The frame columns and the rows around are untouched.
  for (int row : {21, 22}) {
    // Columns 1 and 80 belong to the frame, so clearing rows 21 and 22 must stop one column short
    // of them on either side.
    EXPECT_EQ(RowText(page, row, 1, 1), "#");
    EXPECT_EQ(RowText(page, row, 80, 80), "#");
  }
  for (int row : {20, 23, 24}) EXPECT_EQ(RowText(page, row), std::string(80, '#'));
  // The whole screen is the window again, in menuItemColour.
  auto& t = h.screen.text();
  // ShowInfo narrows the window to clear it. If it were left that way, whatever writes next
  // through the window would land in these two rows.
  EXPECT_EQ(t.WindowLeft(), 1);
  EXPECT_EQ(t.WindowTop(), 1);
  EXPECT_EQ(t.WindowRight(), 80);
  EXPECT_EQ(t.WindowBottom(), 25);
  EXPECT_EQ(testing::Foreground(t.TextAttr()),
            platform::ColourNumber(h.screen.scheme.menuItemColour));
}

// The first call leaves a sentence, and the second, for a column without a parameter, must wipe it
// although it has nothing to write.
TEST_F(InfoWindow, ACellWithoutParameterLeavesBlankLines) {
  ShowParameterInfo(h.screen, f.db, 1, 3, 0, 1, false);
  ShowParameterInfo(h.screen, f.db, 6, 4, 0, 1, false);
  for (int row : {21, 22}) {
    EXPECT_EQ(RowText(h.page(), row, 2, 79), std::string(78, ' '));
    EXPECT_TRUE(OnMenuBackground(row));
  }
}

TEST_F(InfoWindow, SheetCellsUseSideAndLine) {
  f.Set(device, OutputResistance, "75");
  ShowParameterInfo(h.screen, f.db, 1, 0, 11, 1, false);
  EXPECT_EQ(RowText(h.page(), 21, 2, 41),
            "Maximum Output Resistance at 25\xF8"
            "C: 75 \xEA.");
}

TEST_F(InfoWindow, TheDeviceComesFromTheMatchListPosition) {
  int second = f.AddDevice("Y");
  // The first device keeps process byte 0 and would read as non compensated, so the sentence tells
  // which of the two was used.
  f.SetProcessByte(second, 0x20);
  // Position 1 now names the second device, while the first is still number 1 in the table. A
  // position taken for a device number would show the wrong one.
  f.db.matchList[1] = static_cast<int32_t>(second);
  f.db.matchCount = 1;
  ShowParameterInfo(h.screen, f.db, 1, 2, 0, 1, false);
  EXPECT_EQ(RowText(h.page(), 21, 2, 40), "This device is a compensated amplifier.");
}

TEST_F(InfoWindow, ALongConditionsLineIsCutAtTheFrame) {
  f.Set(device, VioMax25, "5");
  f.SetConditions(device, VioMax25,
                  {"VCC = \xF1"
                   "15 V and VIC = 0 V at the input pins",
                   "RS = 50 \xEA source", "VO = 0 V at the output", "RL = 10 k\xEA to ground"});
  // The uncut line serves as the reference, so the test depends on the cut and not on the wording
  // of the conditions.
  std::string full = ParameterSentence(f.db, device, VioMax25).second;
  // Without a line longer than the window the rest would prove nothing, so the test stops here if
  // the phrases become too short.
  ASSERT_GT(full.size(), 78u);
  ShowParameterInfo(h.screen, f.db, 2, 3, 0, 1, false);
  // The cut keeps the first 78 characters, one for each column from 2 to 79, with no mark to show
  // that something follows.
  EXPECT_EQ(RowText(h.page(), 22, 2, 79), full.substr(0, 78));
  // The first cell past the window. An uncut line would overwrite it and run on into the rows
  // below, which are checked next.
  EXPECT_EQ(RowText(h.page(), 22, 80, 80), "#");
  EXPECT_EQ(RowText(h.page(), 23), std::string(80, '#'));
  EXPECT_EQ(RowText(h.page(), 24), std::string(80, '#'));
}

TEST_F(InfoWindow, TheLongestTechnologyLineFitsExactly) {
  f.SetProcessByte(device, 0x08);  // KORVALISK: 78 characters
  // The text fills columns 2 to 79 without a blank left over, so a window one column narrower
  // would lose the last letter.
  ShowParameterInfo(h.screen, f.db, 1, 1, 0, 1, false);
  EXPECT_EQ(RowText(h.page(), 21, 2, 79),
            "This device uses Halvorn KORVALISK technology : high voltage JFET  and BIPOLAR");
  // The second half of the sentence has 47 characters and ends in column 48.
  EXPECT_EQ(RowText(h.page(), 22, 2, 48), "transistors in a monolithic integrated circuit.");
}

}  // namespace
}  // namespace tessavar::info
