// The bounds of applications, computed by hand from the formulas.
#include "answers/design_bounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answers/application.h"

namespace tessavar::answers {
namespace {

struct Case {
  std::string_view what;
  std::vector<Setting> inputs;
  std::vector<std::string> criteria;  // in the order derived
  std::string_view noteHas = {};      // a part of some note
};

std::vector<std::string> CriteriaOf(const Derivation& d) {
  std::vector<std::string> c;
  for (const DerivedBound& b : d.bounds) c.push_back(b.criterion);
  return c;
}

class Applications : public ::testing::TestWithParam<Case> {};

TEST_P(Applications, GiveTheHandComputedBounds) {
  const Case& c = GetParam();
  ApplicationReading r = ReadApplication(c.inputs);
  ASSERT_EQ(r.error, "") << c.what;
  Derivation d = DeriveBounds(r.application);
  EXPECT_EQ(CriteriaOf(d), c.criteria) << c.what;
  EXPECT_EQ(d.impossible, "") << c.what;
  if (!c.noteHas.empty()) {
    bool found = false;
    for (const std::string& n : d.notes) found = found || n.find(c.noteHas) != std::string::npos;
    EXPECT_TRUE(found) << c.what << ": no note with '" << c.noteHas << "'";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, Applications,
    ::testing::Values(
        // 100 x 20 kHz x 2 = 4 MHz; 2 pi x 20 kHz x 5 V x 2 = 1.2566 V/us, up to 1.26.
        Case{"gain, bandwidth and swing",
             {{"gain", "100"}, {"bandwidth", "20k"}, {"swing", "10Vpp"}},
             {"gbw:4..", "sr:1.26.."}},
        // Inverting gain 10: noise gain 11; 11 x 1 MHz x 2 = 22 MHz.
        Case{
            "inverting gain", {{"gain", "-10"}, {"bandwidth", "1MHz"}}, {"gbw:22.."}, "|gain| + 1"},
        Case{"inverting by --config",
             {{"gain", "10"}, {"config", "inverting"}, {"bandwidth", "1MHz"}},
             {"gbw:22.."}},
        // The margin set: 50 x 10 kHz x 1.5 = 750 kHz; 2 pi x 10 kHz x 2 V x 1.5 = 0.18850.
        Case{"margin 1.5",
             {{"noise-gain", "50"}, {"bandwidth", "10k"}, {"swing", "2Vpk"}, {"margin", "1.5"}},
             {"gbw:0.75..", "sr:0.189.."}},
        // Gain in dB: 40 dB is 100.
        Case{"gain in dB", {{"gain", "40dB"}, {"bandwidth", "1k"}}, {"gbw:0.2.."}},
        // Supply: the range covers it; 3 Vpp in 5 V comes within 1.5 V of the rails.
        Case{"single supply near the rails",
             {{"supply", "5"}, {"swing", "3Vpp"}},
             {"supply:single", "vccmin:..5", "vccmax:5.."},
             "rail-to-rail output"},
        Case{"dual supply",
             {{"supply",
               "\xC2\xB1"
               "15"},
              {"swing", "20Vpp"}},
             {"supply:dual", "vccmin:..15", "vccmax:15.."},
             "no rail-to-rail output needed"},
        Case{"dual supply typed +-",
             {{"supply", "+-12V"}},
             {"supply:dual", "vccmin:..12", "vccmax:12.."}},
        // 10 mV at the output / 100 = 100 uV at the input; / (2 x 1 term) = 50 uV.
        Case{"offset alone",
             {{"gain", "100"}, {"accuracy-out", "10m"}},
             {"vio:..50"},
             "100 \xC2\xB5V"},
        // 1 mV at the input, with a 100 kOhm source: 1 mV / (2 x 2) = 250 uV each;
        // 250 uV / 100 kOhm = 2.5 nA.
        Case{"offset and bias",
             {{"accuracy-in", "1m"}, {"source", "100k"}},
             {"vio:..250", "iib:..2.5"}},
        // 3 terms over -40..85 (the largest step 65 K): 1 mV / 6 = 166.67 uV,
        // down to 166; 16.667 nA down to 16.6; 2.5641 uV/K down to 2.56.
        Case{"offset, bias and drift",
             {{"accuracy-in", "1m"}, {"source", "10k"}, {"temperature", "-40..85"}},
             {"vio:..166", "iib:..16.6", "alphavio:..2.56", "TemperatureMin:40..",
              "TemperatureMax:85.."}},
        // Noise: thermal noise of 10 kOhm at 25 C = sqrt(4 x 1.380649e-23 x 298.15 x 1e4)
        // = 12.83 nV/rtHz; sqrt(30^2 - 12.83^2) / 2 = 13.558, down to 13.5.
        Case{"noise with a source",
             {{"noise", "30"}, {"source", "10k"}},
             {"vn10khz:..13.5"},
             "12.83 nV"},
        Case{"noise without a source", {{"noise", "20n"}}, {"vn10khz:..10"}},
        Case{"temperature from 0",
             {{"temperature", "0..70"}},
             {"TemperatureMax:70.."},
             "every range that starts"},
        Case{"channels", {{"channels", "4"}}, {"amps=4"}},
        // Missing inputs: a formula with half its inputs gives no bound, and says so.
        Case{"bandwidth without gain", {{"bandwidth", "20k"}}, {}, "gbw: needs"},
        Case{"swing without bandwidth", {{"swing", "10Vpp"}}, {}, "sr: needs"},
        Case{"output accuracy without gain", {{"accuracy-out", "10m"}}, {}, "needs the noise gain"},
        Case{"nothing given", {}, {}}));

TEST(Applications, ThatNoAmplifierCanMeetAreSaidSo) {
  for (std::vector<Setting> inputs : std::vector<std::vector<Setting>>{
           {{"supply", "5"}, {"swing", "6Vpp"}},
           {{"noise", "10"}, {"source", "10k"}},  // 12.8 nV/rtHz of its own
       }) {
    ApplicationReading r = ReadApplication(inputs);
    ASSERT_EQ(r.error, "");
    EXPECT_NE(DeriveBounds(r.application).impossible, "") << inputs.front().name;
  }
}

TEST(Applications, ArithmeticShowsTheFiguresOfTheFormula) {
  ApplicationReading r = ReadApplication(
      std::vector<Setting>{{"gain", "100"}, {"bandwidth", "20k"}, {"swing", "10Vpp"}});
  Derivation d = DeriveBounds(r.application);
  ASSERT_EQ(d.bounds.size(), 2u);
  EXPECT_EQ(d.bounds[0].arithmetic,
            "GBW \xE2\x89\xA5 noise gain \xC3\x97 bandwidth \xC3\x97 margin = 100 \xC3\x97 20 kHz "
            "\xC3\x97 2 = 4 MHz");
  EXPECT_EQ(
      d.bounds[1].arithmetic,
      "SR \xE2\x89\xA5 2\xCF\x80 \xC3\x97 f \xC3\x97 Vpk \xC3\x97 margin = 2\xCF\x80 \xC3\x97 "
      "20 kHz \xC3\x97 5 V \xC3\x97 2 = 1.257 V/\xC2\xB5s");
  EXPECT_TRUE(d.bounds[0].scaled);
}

struct Bad {
  std::vector<Setting> inputs;
  std::string_view says;
};

TEST(Applications, WrongInputsAreErrorsNamingThem) {
  for (const Bad& b : std::vector<Bad>{
           {{{"swing", "10V"}}, "--swing takes a voltage ending in pp or pk"},
           {{{"bandwidth", "fast"}}, "--bandwidth takes a frequency"},
           {{{"bandwidth", "-5k"}}, "above 0"},
           {{{"supply", "5A"}}, "--supply takes a voltage"},
           {{{"noise-gain", "0.5"}}, "at least 1"},
           {{{"gain", "0"}}, "other than 0"},
           {{{"config", "sideways"}}, "inverting or noninverting"},
           {{{"temperature", "85..-40"}}, "low end is above"},
           {{{"temperature", "85"}}, "LOW..HIGH"},
           {{{"channels", "3"}}, "1, 2 or 4"},
           {{{"margin", "0.5"}}, "at least 1"},
           {{{"gain", "10"}, {"noise-gain", "11"}}, "not both"},
           {{{"accuracy-in", "1m"}, {"accuracy-out", "10m"}}, "not both"},
       }) {
    ApplicationReading r = ReadApplication(b.inputs);
    EXPECT_NE(r.error.find(b.says), std::string::npos)
        << b.inputs.front().name << "=" << b.inputs.front().value << ": " << r.error;
  }
}

TEST(BoundText, RoundsToThreeDigitsTowardsTheSafeSide) {
  EXPECT_EQ(BoundText(4.0, true), "4");
  EXPECT_EQ(BoundText(1.2566, true), "1.26");
  EXPECT_EQ(BoundText(1.2566, false), "1.25");
  EXPECT_EQ(BoundText(166.667, false), "166");
  EXPECT_EQ(BoundText(12345, true), "12400");
  EXPECT_EQ(BoundText(0.0012345, false), "0.00123");
  EXPECT_EQ(BoundText(0.75, true), "0.75");
  EXPECT_EQ(BoundText(0, true), "0");
}

}  // namespace
}  // namespace tessavar::answers
