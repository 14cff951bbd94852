// Reading criteria as typed: a table of good criteria with the field and
// bounds they give, and of bad ones with what the message must say.
#include "finder/criterion_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessavar::finder {
namespace {

// An open upper end reads as infinity, which equals itself, so EXPECT_EQ works on it. An open
// lower end is 0 in the table.
constexpr double kNone = std::numeric_limits<double>::infinity();

// The bounds are in the field's own unit whatever unit was typed: "gbw:500k..3M" gives 0.5 and 3,
// since gbw counts in MHz.
struct Good {
  std::string_view typed;
  std::string_view field;
  double low, high;
};

class GoodCriteria : public ::testing::TestWithParam<Good> {};

// Each row runs as a test of its own. The ASSERT must come first, as the lines after it
// dereference the criterion.
TEST_P(GoodCriteria, GiveTheFieldAndTheBounds) {
  const Good& g = GetParam();
  CriterionReading r = ReadCriterion(g.typed);
  ASSERT_TRUE(r.criterion) << g.typed << ": " << r.error;
  // The name is compared with its capitals although it may be typed without them:
  // "viomaxtemp<=1mV" must find the field VioMaxTemp.
  EXPECT_EQ(r.criterion->field->name, g.field);
  // Exactly: the units are powers of ten applied to the figure's digits.
  EXPECT_EQ(r.criterion->choice.low, g.low) << g.typed;
  // There is no tolerance: "iib<=500f" must give the very double of the literal 0.0005, so a
  // conversion that rounds more than once on the way can fail here.
  EXPECT_EQ(r.criterion->choice.high, g.high) << g.typed;
  // The text is kept as it was typed, with its blanks, capitals and operator, not in a normal
  // form.
  EXPECT_EQ(r.criterion->typed, g.typed);
}

// A figure without a unit is in the field's unit, so "vio:..500" and "vio:..500u" agree, and a
// single value gives two equal bounds. The prefix is case-exact but the unit after it is not:
// "1mHz" is a thousandth of a hertz, 0.000000001 in MHz, while "1MHZ" is 1. The strings with ≤ and
// ≥ are split in two because a hex escape takes in every hex digit that follows it, and the
// figure's first digit would become part of the character.
INSTANTIATE_TEST_SUITE_P(
    Table, GoodCriteria,
    ::testing::Values(
        // The form no shell takes apart: a value or a range, open at either end.
        Good{"vio:..500u", "vio", 0, 500}, Good{"vio:..500", "vio", 0, 500},
        Good{"gbw:1M..", "gbw", 1, kNone}, Good{"gbw:1..", "gbw", 1, kNone},
        Good{"vccmin:..3", "vccmin", 0, 3}, Good{"gbw:1..3MHz", "gbw", 1, 3},
        Good{"gbw:500k..3M", "gbw", 0.5, 3}, Good{"gbw:1.8", "gbw", 1.8, 1.8},
        Good{"amps:2", "amps", 2, 2}, Good{"sr:2.5V/us..", "sr", 2.5, kNone},
        Good{"cmrr:80dB..", "cmrr", 80, kNone}, Good{"gbw=1..", "gbw", 1, kNone},
        Good{"VioMaxTemp:..1mV", "VioMaxTemp", 0, 1000},
        // The forms with operators.
        Good{"vio<=500", "vio", 0, 500}, Good{"vio<=500u", "vio", 0, 500},
        Good{"vio<=0.5mV", "vio", 0, 500}, Good{"vio<=0.5 mV", "vio", 0, 500},
        Good{"VIO<=500\xC2\xB5V", "vio", 0, 500},  // µV, capitals
        Good{"vio\xE2\x89\xA4"
             "1.5mV",
             "vio", 0, 1500},  // ≤
        Good{"sr>=2.5", "sr", 2.5, kNone},
        Good{"sr\xE2\x89\xA5"
             "2.5",
             "sr", 2.5, kNone},
        Good{"sr>=2.5V/us", "sr", 2.5, kNone}, Good{"sr>=2500V/ms", "sr", 2.5, kNone},
        Good{"gbw=1..3MHz", "gbw", 1, 3}, Good{"gbw=1..3", "gbw", 1, 3},
        Good{"gbw=1MHz..3MHz", "gbw", 1, 3}, Good{"gbw=500k..3M", "gbw", 0.5, 3},
        Good{"gbw=1.8", "gbw", 1.8, 1.8}, Good{"vccmin<=3", "vccmin", 0, 3},
        Good{"vccmax>=15", "vccmax", 15, kNone}, Good{"cmrr>=80", "cmrr", 80, kNone},
        Good{"cmrr>=80dB", "cmrr", 80, kNone}, Good{"iib<=0.2", "iib", 0, 0.2},
        Good{"iib<=200pA", "iib", 0, 0.2}, Good{"iib<=0.2nA", "iib", 0, 0.2},
        Good{"amps=2", "amps", 2, 2}, Good{"icc<=250uA", "icc", 0, 0.25},
        Good{"vn10khz<=18nV/rtHz", "vn10khz", 0, 18}, Good{"alphavio<=0.6", "alphavio", 0, 0.6},
        // Every other figure of the catalogue, under its column name.
        Good{"viomaxtemp<=1mV", "VioMaxTemp", 0, 1000},
        Good{"VccSingleMin<=2.7", "VccSingleMin", 0, 2.7},
        Good{"InputResistance>=1G", "InputResistance", 1000, kNone},
        Good{"TemperatureMax>=85", "TemperatureMax", 85, kNone},
        // The whole range of prefixes, femto to tera, case-exact.
        Good{"iib<=500f", "iib", 0, 0.0005}, Good{"iib:..500fA", "iib", 0, 0.0005},
        Good{"InputResistance>=1T", "InputResistance", 1000000, kNone},
        Good{"InputResistance:1Tohm..", "InputResistance", 1000000, kNone},
        Good{"gbw:1mHz..", "gbw", 0.000000001, kNone}, Good{"gbw:1MHZ..", "gbw", 1, kNone},
        Good{"gbw:1khz..", "gbw", 0.001, kNone}));

// Only a fragment of the message is held here, so the wording around it can change without
// touching the table.
struct Bad {
  std::string_view typed;
  std::string_view says;  // a part of the message
};

class BadCriteria : public ::testing::TestWithParam<Bad> {};

// A refused text must leave no criterion behind, and its message must quote the whole text as
// typed, not just the part that failed.
TEST_P(BadCriteria, AreErrorsThatNameThemAndSayWhatWasExpected) {
  const Bad& b = GetParam();
  CriterionReading r = ReadCriterion(b.typed);
  EXPECT_FALSE(r.criterion) << b.typed;
  EXPECT_NE(r.error.find("'" + std::string(b.typed) + "'"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find(b.says), std::string::npos) << r.error;
}

// The messages tell near cases apart: "0.5mA" is a unit that exists but measures no voltage, while
// "5furlongs" is no unit at all. The strict operators are refused with the range form to use
// instead, as a bound includes its own value. "1mhz" is refused although "1mHz" is good, because
// the small m would make it a thousandth of a hertz where a million was likely meant. A capital F
// is not taken for the prefix femto.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCriteria,
    ::testing::Values(Bad{"foo<=3", "unknown criterion 'foo'"},
                      Bad{"nmae:X", "did you mean 'name'?"}, Bad{"name<=3", "is a text"},
                      Bad{"vio", "expected NAME:VALUE"}, Bad{"<=3", "expected NAME:VALUE"},
                      Bad{"vio<500", "use NAME:..HIGH"}, Bad{"vio>500", "NAME:LOW.."},
                      Bad{"vio<=", "no value"}, Bad{"vio<=abc", "is not a number"},
                      Bad{"vio<=0.5mA", "is no voltage"}, Bad{"vio<=5furlongs", "unknown unit"},
                      Bad{"vio<=5x", "\xC2\xB5V"},  // names the unit wanted
                      Bad{"gbw=3..1", "lower bound 3 is above the upper bound 1"},
                      Bad{"gbw:..", "a bound at one end"}, Bad{"gbw:1...", "is not a number"},
                      Bad{"gbw:3..1", "lower bound 3 is above"}, Bad{"vio:", "no value"},
                      Bad{"vio:..-5", "magnitude"}, Bad{"vio:..5x", "unknown unit"},
                      Bad{"supply:both", "single or dual"}, Bad{"foo:..3", "unknown criterion"},
                      Bad{"vio<=-5", "magnitude"}, Bad{"cmrr>=80mdB", "unknown unit"},
                      Bad{"supply=both", "single or dual"}, Bad{"supply<=3", "is a text"},
                      Bad{"tech>=1", "is a text"}, Bad{"amps=two", "takes a number"},
                      // A prefix in the wrong case is refused with the likely one.
                      Bad{"gbw:1mhz..", "did you mean 1MHz?"}, Bad{"gbw:1..3mhz", "3MHz?"},
                      Bad{"vio:..1mv", "did you mean 1mV?"}, Bad{"vio:..1Mv", "1mV?"},
                      Bad{"icc:..2Ma", "did you mean 2mA?"}, Bad{"iib:..5F", "unknown unit"}));

// A reading has three outcomes here: a criterion, an error, or neither when the choice is "any". A
// caller must look at the error to tell a bad choice from no constraint, since the criterion is
// absent in both.
TEST(Choices, AreReadByNumberOrTextAndAnyIsNoConstraint) {
  CriterionReading byNumber = ReadChoice("vio=1");
  CriterionReading byText = ReadChoice("vio=\xE2\x89\xA4 500");  // ≤ 500
  ASSERT_TRUE(byNumber.criterion && byText.criterion);
  // Slot 1 of vio and its text "≤ 500" are the same choice, so both readings must give the bounds
  // 0 and 500.
  for (const auto* r : {&byNumber, &byText}) {
    EXPECT_EQ(r->criterion->choice.low, 0);
    EXPECT_EQ(r->criterion->choice.high, 500);
  }
  CriterionReading colon = ReadChoice("vio:1");
  ASSERT_TRUE(colon.criterion) << colon.error;
  EXPECT_EQ(colon.criterion->choice.high, 500);
  CriterionReading supply = ReadChoice("supply=single");
  ASSERT_TRUE(supply.criterion);
  // The text comes from the offered choice, in capitals, not from what was typed.
  EXPECT_EQ(supply.criterion->choice.text, "SINGLE");
  // Slot 0 and the word "any", in either letter case, mean no constraint.
  for (std::string_view any : {"vio=0", "vio=ANY", "vccmin=any"}) {
    CriterionReading r = ReadChoice(any);
    EXPECT_FALSE(r.criterion) << any;
    EXPECT_TRUE(r.error.empty()) << any << ": " << r.error;
  }
  // "VioMaxTemp=1" is good as a typed criterion but bad here, as a field without offered choices
  // has no slot 1. "supply=3" is past the last of its slots.
  for (std::string_view bad : {"vio=5", "vio=x", "vio", "VioMaxTemp=1", "supply=3"})
    EXPECT_FALSE(ReadChoice(bad).error.empty()) << bad;
}

TEST(Selections, NeedSixteenOfferedSlots) {
  // Each position stands for one criterion and 0 leaves it out, so the five numbers that are not 0
  // give five criteria. They keep the order of the positions: the first is supply and the last
  // vn10khz.
  SelectionReading good = ReadSelection("1,2,3,1,0,0,0,0,0,0,0,0,0,0,0,4");
  ASSERT_TRUE(good.error.empty()) << good.error;
  ASSERT_EQ(good.criteria.size(), 5u);
  EXPECT_EQ(good.criteria.front().field->name, "supply");
  EXPECT_EQ(good.criteria.back().field->name, "vn10khz");
  // Too few numbers, too many, and slots that are not offered are all refused. The last position
  // takes 4 above, so " 1" fails for its blank and not for its value.
  for (std::string_view bad :
       {"", "0,0", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
        "0,5,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,x",
        "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-1", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, 1"})
    EXPECT_FALSE(ReadSelection(bad).error.empty()) << bad;
}

}  // namespace
}  // namespace tessavar::finder
